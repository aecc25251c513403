/*
 * Draws the game's sprites and synthesises its sounds in code, once, and hands them out from a
 * single shared object. The constructor fills the members in one pass, pictures first, then
 * effects, then the two music loops. ShownFirst, FirstScreen and Effects only gather those members
 * into ordered lists, while the track functions draw a new picture on each call.
 */
#include "content/content.h"

#include "content/music.h"
#include "content/palette.h"
#include "content/sfx.h"
#include "content/track_art.h"
#include "content/ui_art.h"
#include "content/world_art.h"

namespace lapswap {

const Content& Content::Get() {
  // Built on the first call, which therefore bears the whole cost of drawing and rendering; later
  // calls return the same object. The language makes this initialisation happen once even when
  // threads race for it.
  static const Content content;
  return content;
}

Content::Content() {
  runnerBody = art::DrawBody(art::kSun, false, "runnerBody");
  for (int i = 0; i < kOpponentColours; ++i) {
    // Names count from 1 while the array counts from 0, so index 0 becomes "opponentBody1".
    opponentBodies[i] = art::DrawBody(art::kOpponentColours[i], true, "opponentBody" + std::to_string(i + 1));
  }
  crashBurst = art::DrawCrashBurst();
  addBurst = art::DrawAddBurst();
  startLine = art::DrawStartLine();
  lapBadge = art::DrawLapBadge();
  runnerMarker = art::DrawRunnerMarker();

  background = art::DrawBackground();
  menuCard = art::DrawMenuCard();
  dialogPanel = art::DrawDialogPanel();
  resultPanel = art::DrawResultPanel();
  button = art::DrawButton(art::ButtonLook::kNormal);
  buttonPressed = art::DrawButton(art::ButtonLook::kPressed);
  buttonDisabled = art::DrawButton(art::ButtonLook::kDisabled);
  playButton = art::DrawPlayButton();
  iconLeaderboard = art::DrawIcon(art::Icon::kLeaderboard);
  iconAchievements = art::DrawIcon(art::Icon::kAchievements);
  iconSettings = art::DrawIcon(art::Icon::kSettings);
  iconCredits = art::DrawIcon(art::Icon::kCredits);
  iconBack = art::DrawIcon(art::Icon::kBack);
  arrowLeft = art::DrawArrow(false);
  arrowRight = art::DrawArrow(true);
  lightOn = art::DrawLight(true);
  lightOff = art::DrawLight(false);
  tapHint = art::DrawTapHint();
  // One picture for each of the values 0 to 3, stored at the index equal to its value.
  for (int i = 0; i < 4; ++i) countdown[i] = art::DrawCountdown(i);
  newBestBurst = art::DrawNewBestBurst();

  acSwap = sfx::MakeSwap();
  acRound = sfx::MakeRound();
  acCrash = sfx::MakeCrash();
  acCries = sfx::MakeCries();
  acFunnySounds = sfx::MakeFunny();
  acAddAudio = sfx::MakeAddOpponent();
  acButton = sfx::MakeButton();
  acSlide = sfx::MakeDialogSlide();
  acNewBest = sfx::MakeNewBest();
  acCounts = sfx::MakeCountdown();

  acMenu = music::RenderLoop(music::MenuSong());
  acPlay = music::RenderLoop(music::PlaySong());
}

// Leaves out pictures such as the bursts, the result panel, the tap hint and the countdown. The
// lists hold pointers to the shared sprites, so building one draws nothing.
std::vector<SpritePtr> Content::ShownFirst() const {
  std::vector<SpritePtr> sprites = {background,  dialogPanel, button,          buttonPressed,    buttonDisabled,
                                    menuCard,    playButton,  iconLeaderboard, iconAchievements, iconSettings,
                                    iconCredits, iconBack,    arrowLeft,       arrowRight,       lightOn,
                                    lightOff,    runnerBody};
  sprites.insert(sprites.end(), opponentBodies.begin(), opponentBodies.end());
  sprites.insert(sprites.end(), {runnerMarker, lapBadge, startLine});
  return sprites;
}

// Without the terms the background alone is enough; with them the dialog's panel and button are
// added.
std::vector<SpritePtr> Content::FirstScreen(bool terms) const {
  if (!terms) return {background};
  return {background, dialogPanel, button};
}

// Holds every clip made by the sfx functions but neither of the music loops; a new effect must be
// added here as well as in the constructor.
std::vector<AudioClipPtr> Content::Effects() const {
  std::vector<AudioClipPtr> clips = {acSlide, acButton};
  clips.insert(clips.end(), acCounts.begin(), acCounts.end());
  clips.insert(clips.end(), {acSwap, acRound, acAddAudio});
  clips.insert(clips.end(), acFunnySounds.begin(), acFunnySounds.end());
  clips.insert(clips.end(), {acCrash, acNewBest});
  clips.insert(clips.end(), acCries.begin(), acCries.end());
  return clips;
}

// The result depends on the path and scale passed in, so it is drawn on request and not kept here.
SpritePtr Content::TrackBand(const TrackPath& path, float laneDistance, int trackIndex, float pixelsPerUnit) {
  return art::DrawTrackBand(path, laneDistance, trackIndex, pixelsPerUnit);
}

SpritePtr Content::TrackPicture(const TrackPath& path, int trackIndex) {
  return art::DrawTrackPicture(path, trackIndex);
}

}  // namespace lapswap
