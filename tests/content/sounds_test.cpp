/*
 * Checks sound effects and music loops through their 16-bit samples, which hold two interleaved
 * channels. Effects and songs can be rendered on demand, so a call to Samples() may do the
 * rendering as well as the reading. Peak, Measure and Fingerprint reduce a clip to numbers that
 * can be compared. The later tests build one-bar songs of their own, so that one rule at a time
 * shows, such as a tail wrapping round the loop or a render split into steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/content.h"
#include "content/music.h"
#include "content/sfx.h"

namespace lapswap {
namespace {

// Loudest sample of either channel, 0 for a clip without samples. Widening to int first lets
// -32768 become 32768, which 16 bits cannot hold.
int Peak(const AudioClip& c) {
  int peak = 0;
  for (int16_t s : c.Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// What an effect should measure: its length, and its peak as a fraction of the full scale 32767.
struct ClipCase {
  AudioClipPtr clip;
  float seconds;
  float peak;
};

TEST(SoundsTest, EveryEffectHasItsLengthThePeakOfItsGroupAndQuietEnds) {
  const Content& c = Content::Get();
  std::vector<ClipCase> cases = {{c.acSwap, 0.12f, sfx::kSwapPeak},   {c.acRound, 0.35f, sfx::kRunnerPeak},
                                 {c.acCrash, 0.6f, sfx::kRunnerPeak}, {c.acAddAudio, 0.4f, sfx::kOpponentPeak},
                                 {c.acButton, 0.07f, sfx::kUiPeak},   {c.acSlide, 0.3f, sfx::kUiPeak},
                                 {c.acCounts[0], 0.2f, sfx::kUiPeak}, {c.acCounts[1], 0.2f, sfx::kUiPeak},
                                 {c.acCounts[2], 0.2f, sfx::kUiPeak}, {c.acCounts[3], 0.5f, sfx::kUiPeak}};
  // Lengths in the order of the clips in Content. The counts are asserted before the loops below
  // index both lists.
  const float cries[] = {0.35f, 0.45f, 0.5f}, funny[] = {0.38f, 0.25f, 0.42f, 0.45f};
  ASSERT_EQ(c.acCries.size(), 3u);
  ASSERT_EQ(c.acFunnySounds.size(), 4u);
  for (int i = 0; i < 3; ++i) cases.push_back({c.acCries[i], cries[i], sfx::kRunnerPeak});
  for (int i = 0; i < 4; ++i) cases.push_back({c.acFunnySounds[i], funny[i], sfx::kOpponentPeak});
  for (const ClipCase& k : cases) {
    const AudioClip& clip = *k.clip;
    EXPECT_NEAR(clip.length, k.seconds, 0.001f) << clip.name;
    const std::vector<int16_t>& samples = clip.Samples();
    EXPECT_EQ(samples.size(), static_cast<size_t>(std::lround(clip.length * AudioClip::kSampleRate)) * 2) << clip.name;
    // The tolerance of 2 is in sample steps and leaves room for rounding.
    EXPECT_NEAR(Peak(clip), k.peak * 32767, 2) << clip.name;
    // Starts and ends near silence, so playing it never clicks.
    EXPECT_LT(std::abs(samples.front()), 3000) << clip.name;
    // The end is held to about 1% of full scale, ten times tighter than the start, where an effect
    // may set in quickly.
    EXPECT_LT(std::abs(samples.back()), 300) << clip.name;
  }
}

TEST(SoundsTest, AnEffectIsMeasuredAtOnceAndRenderedTheSameWhenFirstPlayed) {
  // Newly made clips are used because those in Content may already have been rendered by another
  // test.
  for (const AudioClipPtr& clip : {sfx::MakeSwap(), sfx::MakeCrash()}) {
    EXPECT_TRUE(clip->awaitingRender()) << clip->name;
    EXPECT_TRUE(clip->rendersQuickly) << clip->name;
    // The length is read before any samples exist, and the rendered size then has to agree with
    // it.
    const auto frames = static_cast<size_t>(std::lround(clip->length * AudioClip::kSampleRate));
    EXPECT_EQ(clip->Samples().size(), frames * 2) << clip->name;
    // Samples() has filled the clip by now; a second, separate render must repeat it exactly.
    EXPECT_EQ(clip->render(), clip->samples) << clip->name;
  }
}

TEST(SoundsTest, TheSwapPeaksSixDecibelsOverEveryOpponentSound) {
  // Six decibels is a ratio of about 1.995, so the swap has to peak at roughly twice each opponent
  // sound.
  const Content& c = Content::Get();
  std::vector<AudioClipPtr> opponents = c.acFunnySounds;
  opponents.push_back(c.acAddAudio);
  for (const AudioClipPtr& o : opponents)
    EXPECT_GE(20 * std::log10(static_cast<double>(Peak(*c.acSwap)) / Peak(*o)), 6.0) << o->name;
}

TEST(SoundsTest, MusicSitsBelowTheEffects) {
  const Content& c = Content::Get();
  for (const AudioClipPtr& loop : {c.acMenu, c.acPlay}) {
    EXPECT_NEAR(Peak(*loop), music::kMusicPeak * 32767, 2) << loop->name;
    EXPECT_LT(Peak(*loop), Peak(*c.acSwap) / 2) << loop->name;
  }
}

/// Largest change between neighbouring samples of one channel, and the change across the loop point.
struct Steps {
  int largest = 0, seam = 0;
};
// Sample `channel` of frame i is at 2 * i + channel, so neighbours in one channel are two entries
// apart. The clip must hold at least one frame, as the seam reads the first and the last.
Steps Measure(const AudioClip& c, int channel) {
  Steps s;
  const std::vector<int16_t>& samples = c.Samples();
  size_t frames = samples.size() / 2;
  for (size_t i = 1; i < frames; ++i) {
    s.largest = std::max(s.largest, std::abs(samples[2 * i + channel] - samples[2 * i - 2 + channel]));
  }
  s.seam = std::abs(samples[channel] - samples[2 * (frames - 1) + channel]);
  return s;
}

TEST(SoundsTest, MusicLoopsAreWholeBarsAndJoinWithoutAJump) {
  for (const music::Song& song : {music::MenuSong(), music::PlaySong()}) {
    // A pattern has to span the whole song, neither short of the last bar nor past it.
    for (const music::Part& part : song.parts)
      EXPECT_EQ(music::CountSteps(part.steps), song.bars * music::kStepsPerBar);
    AudioClipPtr loop = music::RenderLoop(song);
    EXPECT_EQ(loop->Samples().size(), static_cast<size_t>(music::SamplesPerBar(song) * song.bars) * 2) << song.name;
    EXPECT_GE(loop->length, 8.0f);
    EXPECT_LE(loop->length, 16.0f);
    for (int channel = 0; channel < 2; ++channel) {
      Steps s = Measure(*loop, channel);
      // A seam no larger than a step already found inside the music does not stand out; the fixed
      // limit also guards a loop whose own steps are large.
      EXPECT_LE(s.seam, s.largest) << song.name;
      EXPECT_LT(s.seam, 2000) << song.name;
    }
  }
}

TEST(SoundsTest, ANoteHeldOverTheEndOfTheLoopSoundsAtItsStart) {
  music::Song song;
  song.name = "tail";
  song.bars = 1;
  // Twelve rests, then a note held through the last of the 16 steps, which leaves no room for its
  // release inside the bar.
  song.parts.push_back({music::Instrument::kPad, 1, 0, ". . . . . . . . . . . . C4 - - -"});
  AudioClipPtr loop = music::RenderLoop(song);
  // The pad's release runs past the bar line and is wrapped into the first samples.
  int early = 0;
  // These 2000 frames of the first channel fall where the pattern has rests, so what sounds here
  // can only be the wrapped tail.
  for (size_t i = 0; i < 2000; ++i) early = std::max(early, std::abs(static_cast<int>(loop->Samples()[2 * i])));
  EXPECT_GT(early, 100);
  Steps s = Measure(*loop, 0);
  EXPECT_LE(s.seam, s.largest);
}

TEST(SoundsTest, UnknownTokensAreRestsAndALongPatternIsCutAtTheLastBar) {
  music::Song song;
  song.name = "odd";
  song.bars = 1;
  // Three unreadable tokens, a rest and 17 notes make 21 steps for a bar of 16, so the last five
  // must be cut. The long run of spaces must not count as steps.
  song.parts.push_back({music::Instrument::kLead, 1, 0,
                        "Q9 H2 C#x . " + std::string(40, ' ') + "C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4"});
  AudioClipPtr loop = music::RenderLoop(song);
  EXPECT_EQ(loop->Samples().size(), static_cast<size_t>(music::SamplesPerBar(song)) * 2);
  // ASSERT stops at the first bad sample instead of reporting thousands.
  for (int16_t v : loop->Samples()) ASSERT_LE(std::abs(static_cast<int>(v)), 32767);
}

/// FNV-1a over the samples: one number that changes with any sample.
uint64_t Fingerprint(const std::vector<int16_t>& samples) {
  uint64_t h = 14695981039346656037ull;
  for (int16_t v : samples) {
    for (int byte = 0; byte < 2; ++byte) {
      // The low byte goes in first by shifting, so the result does not depend on the machine's
      // byte order. The unsigned cast keeps a negative sample from spreading its sign bits.
      h ^= (static_cast<uint16_t>(v) >> (8 * byte)) & 0xFF;
      h *= 1099511628211ull;
    }
  }
  return h;
}

TEST(SoundsTest, SongsAreRenderedToTheSampleAsTheyAlwaysWere) {
  music::Song tail;
  tail.name = "tail";
  tail.bars = 1;
  tail.parts.push_back({music::Instrument::kPad, 1, 0, ". . . . . . . . . . . . C4 - - -"});
  // A hit on the very last step brings a second instrument up against the loop point.
  tail.parts.push_back({music::Instrument::kSnare, 1, 0.5f, ". . . . . . . . . . . . . . . x"});
  const struct {
    music::Song song;
    uint64_t fingerprint;
  } cases[] = {{music::MenuSong(), 8690143845847471610ull},
               {music::PlaySong(), 4312131210747612472ull},
               {tail, 2857335360578022870ull}};
  // A deliberate change to a song or to the rendering changes these numbers, and new ones have to
  // be recorded with it.
  for (const auto& c : cases)
    EXPECT_EQ(Fingerprint(music::RenderLoop(c.song)->Samples()), c.fingerprint) << c.song.name;
}

TEST(SoundsTest, ASongMadeInStepsIsTheSongMadeAtOnceSpreadOverSeveralSteps) {
  music::Song song;
  song.name = "steps";
  song.bars = 1;
  song.parts.push_back({music::Instrument::kLead, 1, 0, "C4 . E4 . G4 . C5 . C4 - - - . . . ."});
  song.parts.push_back({music::Instrument::kKick, 1, 0.5f, "x . . . x . . . x . . . x . . ."});
  // The reference comes from a clip of its own, so the loop tested below starts without anything
  // learned from it.
  const std::vector<int16_t> atOnce = music::RenderLoop(song)->render();
  AudioClipPtr loop = music::RenderLoop(song);
  ASSERT_TRUE(loop->renderSteps);
  // The first time through it finds its loudest sample; the second knows it.
  for (const char* pass : {"loudest sample still unknown", "loudest sample known"}) {
    std::unique_ptr<ClipRenderSteps> render = loop->renderSteps();
    // Starts at 1 because the call that finishes the render returns true and is not counted by the
    // loop.
    int steps = 1;
    while (!render->Step()) ++steps;
    EXPECT_GT(steps, 2) << pass;
    EXPECT_TRUE(render->Step()) << pass << ": a finished render stays finished";
    EXPECT_EQ(render->TakeSamples(), atOnce) << pass;
  }
}

TEST(SoundsTest, ASongLetGoIsRenderedAgainTheSameAndSetSamplesStay) {
  music::Song song;
  song.name = "again";
  song.bars = 1;
  song.parts.push_back({music::Instrument::kLead, 1, 0, "C4 . E4 . G4 . C5 . C4 - - - . . . ."});
  AudioClipPtr loop = music::RenderLoop(song);
  // This has to be a copy: releasing the samples would empty a reference along with the clip.
  const std::vector<int16_t> first = loop->Samples();
  ASSERT_FALSE(first.empty());
  loop->ReleaseSamples();
  EXPECT_TRUE(loop->awaitingRender());
  EXPECT_EQ(loop->Samples(), first) << "rendered again, sample for sample";

  AudioClip setAtOnce;
  setAtOnce.samples = {1, -1, 2, -2};
  setAtOnce.ReleaseSamples();
  EXPECT_EQ(setAtOnce.samples.size(), 4u) << "samples set at once have nothing to make them again";
}

}  // namespace
}  // namespace lapswap
