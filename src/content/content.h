// The game's own pictures and sounds, drawn and synthesised by code the first
// time they are asked for. Nothing here is loaded from disk.
//
// World sprites are sized in world units at transform scale 1 (a scene scales
// them to its track). UI sprites are sized in canvas units, i.e. reference
// pixels of the 1080x1920 canvas, drawn at 1.5 pixels per unit so they stay
// crisp on high-DPI screens (the smooth panels at 1, the backdrop at 0.5); a
// sprite's worldSize() is its size in those units. Every pivot is the
// picture's centre unless noted.
//
// Runner and opponent bodies look towards -y of their own picture (down). A
// body rotated (90°, 180°, 0) under a PathFollower, or (90°, 90°, 0) with the
// picture on a child turned (0, 0, -90°), turns picture -y to the direction of
// travel, so the face leads and a lean about the parent's y axis tilts it.
#pragma once

#include <array>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/sprite.h"
#include "engine/tween/track_path.h"

namespace lapswap {

class Content {
 public:
  static constexpr int kTrackCount = 4;
  static constexpr int kOpponentColours = 6;

  /// The one library, built on the first call (see bench/content_bench.cpp for its cost); the
  /// returned reference lives until the program ends. Main thread only.
  static const Content& Get();

  /// The band of one track, drawn from `path`'s polyline on the x-y plane with
  /// d = `laneDistance`: two lanes 2d wide centred at d either side of the
  /// path, a dashed divider on it, striped kerbs 0.2d wide at both edges (so
  /// the band is 4.4d across), a soft shadow 0.6d beyond, and a checkered start
  /// line across the band at distance 0. Colours come from `trackIndex` (0 to
  /// 3, clamped). The pivot is where world (0, 0) falls, so the sprite placed
  /// at the world origin lies exactly over the path (the pivot may be outside
  /// [0, 1] when the path does not surround the origin). `pixelsPerUnit` is
  /// lowered when needed to keep the picture within 4096 pixels a side. Each
  /// call draws anew (about 50 to 100 ms at 128 pixels per unit for a track
  /// 12 units tall); callers keep the result.
  static SpritePtr TrackBand(const TrackPath& path, float laneDistance, int trackIndex, float pixelsPerUnit);

  /// The track-select picture of one track: a 480 x 480 card (canvas units)
  /// with `path`'s shape fitted inside in the colours of `trackIndex` (0 to 3,
  /// i.e. SelectedTrack - 1) and a white dot at the start. Drawn anew per call.
  static SpritePtr TrackPicture(const TrackPath& path, int trackIndex);

  // --- World sprites (world units at scale 1) ---
  /// The player's round runner: 1 x 1, face looking towards picture -y.
  SpritePtr runnerBody;
  /// Opponents: same 1 x 1 shape and facing as the runner, six distinct colours.
  std::array<SpritePtr, kOpponentColours> opponentBodies;
  /// Star-shaped crash burst, 2.4 x 2.4.
  SpritePtr crashBurst;
  /// Soft ring with sparkles where an opponent enters, 1.6 x 1.6.
  SpritePtr addBurst;
  /// Checkered start strip, 1 x 0.25: its long side (picture x) goes across the band.
  SpritePtr startLine;
  /// Rounded backdrop of the big lap count, 2.4 x 1.4.
  SpritePtr lapBadge;
  /// Ring in the runner's colour drawn under the player's body, 1.6 x 1.6.
  SpritePtr runnerMarker;

  // --- UI sprites (canvas units, reference pixels) ---
  /// Full-screen backdrop, 1080 x 1920: vertical gradient with soft dots.
  SpritePtr background;
  /// The menu's card with a title strip 150 high and a drop shadow, 960 x 600.
  SpritePtr menuCard;
  /// The run result's panel with a title strip 110 high, 760 x 470.
  SpritePtr resultPanel;
  /// Dialog panel with a title strip 190 high and a drop shadow, 960 x 1280.
  SpritePtr dialogPanel;
  /// Wide button, 560 x 160: normal, pressed (darker, sunk, no shadow) and disabled (grey).
  SpritePtr button, buttonPressed, buttonDisabled;
  /// Round play button with a triangle, 360 x 360; pulses well when scaled about its centre.
  SpritePtr playButton;
  /// Round icon buttons, 160 x 160.
  SpritePtr iconLeaderboard, iconAchievements, iconSettings, iconCredits, iconBack;
  /// Left and right arrows for the track-select dialog, 120 x 160.
  SpritePtr arrowLeft, arrowRight;
  /// Dots of the track-select lights, 40 x 40: lit and unlit.
  SpritePtr lightOn, lightOff;
  /// Tap hint shown with the help text, 200 x 200: a finger over ripples.
  SpritePtr tapHint;
  /// Countdown pictures 3, 2, 1, GO, 400 x 400 each, drawn in that order.
  std::array<SpritePtr, 4> countdown;
  /// Golden rays and confetti behind "NEW BEST!", 720 x 720.
  SpritePtr newBestBurst;

  // --- Sound effects (stereo, 44.1 kHz, each peaking at -3 dBFS; music peaks at -9 dBFS),
  // each rendered when it is first played ---
  /// Lane change: quick rising blip, 0.12 s.
  AudioClipPtr acSwap;
  /// Lap completed: two-note chime, 0.35 s.
  AudioClipPtr acRound;
  /// Crash: noise thump with a falling tone, 0.6 s.
  AudioClipPtr acCrash;
  /// Cries after a crash, three different voices, 0.35 to 0.5 s.
  std::vector<AudioClipPtr> acCries;
  /// Opponents' funny sounds, four wobbling voices, 0.25 to 0.45 s.
  std::vector<AudioClipPtr> acFunnySounds;
  /// An opponent entering: sparkling upward sweep, 0.4 s.
  AudioClipPtr acAddAudio;
  /// Button press: short click-pop, 0.07 s.
  AudioClipPtr acButton;
  /// Dialog slide: filtered noise swish, 0.3 s.
  AudioClipPtr acSlide;
  /// A new best: rising arpeggio with a sparkle, 0.7 s.
  AudioClipPtr acNewBest;
  /// Countdown sounds for 3, 2, 1 (beeps, 0.2 s) and GO (higher, 0.5 s).
  std::array<AudioClipPtr, 4> acCounts;

  // --- Music loops (whole bars; the last sample joins the first) ---
  /// Relaxed menu loop, 8 bars at 120 bpm (16 s).
  AudioClipPtr acMenu;
  /// Driving in-run loop, 8 bars at 140 bpm (about 13.7 s).
  AudioClipPtr acPlay;

  /// The sprites a start shows within its first seconds, in the order it
  /// shows them: the terms dialog, then the home screen and its runners.
  std::vector<SpritePtr> ShownFirst() const;
  /// The sprites of a start's first screen: the backdrop, under the terms
  /// dialog when the player has not agreed to the terms yet.
  std::vector<SpritePtr> FirstScreen(bool terms) const;
  /// Every sound effect, those a start plays first first.
  std::vector<AudioClipPtr> Effects() const;

 private:
  Content();
};

}  // namespace lapswap
