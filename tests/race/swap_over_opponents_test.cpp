// The player's lane change is heard over the opponents: in a minute of the
// bot's play on every track, every swap sound peaks at least 6 dB above all
// the opponent sounds that play during it, each at the level the mixer gives
// it and added up sample by sample. Prints the smallest margin it found:
//   build/tests/test_race --gtest_filter='*SwapOverOpponents*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/audio_source.h"
#include "engine/mix_groups.h"
#include "race/autoplay_bot.h"
#include "race_fixture.h"
#include "scenes/race_scene.h"

namespace lapswap::race_test {
namespace {

constexpr int kSeeds = 2;
constexpr int kRunFrames = 60 * 60;
constexpr int kRate = AudioClip::kSampleRate;

bool IsOpponentSound(const AudioClipPtr& clip) {
  const Content& c = Content::Get();
  const auto& funny = c.acFunnySounds;
  return clip == c.acAddAudio || std::find(funny.begin(), funny.end(), clip) != funny.end();
}

/// The bot's minute on a track: the opponents' sounds as the mixer plays them
/// (each at its group share, taken after every frame as the mixer does), and
/// the game seconds at which the player's swap sounds started.
struct Minute {
  std::vector<double> opponents;  ///< interleaved stereo, in 16-bit units
  std::vector<double> swaps;
};

Minute PlayAMinute(World& world, int track, uint64_t seed) {
  world.random.Seed(seed);
  BuildRaceScene(world, track, LoadTrack(track), ContentRaceArt(), true);
  AutoplayBot bot;
  Minute m;
  m.opponents.assign(static_cast<size_t>(std::lround((kRunFrames + 1) * kDt * kRate)) * 2, 0);
  for (int frame = 0; frame < kRunFrames; ++frame) {
    world.input = Input{};
    bot.BeforeFrame(world);
    world.Frame(kDt);
    const double now = world.time.time;
    for (const nlohmann::json& e : world.trace.recent())
      if (e["event"] == "sound" && e["clip"] == Content::Get().acSwap->name) m.swaps.push_back(now);
    world.trace.ClearRecent();
    const auto shares = MixGroupShares(world);
    const long from = std::lround(now * kRate), to = std::lround((now + kDt) * kRate);
    for (SceneObject* o : world.objects()) {
      for (AudioSource* source : o->GetComponents<AudioSource>()) {
        if (!source->isPlaying() || !IsOpponentSound(source->clip)) continue;
        const AudioClip& clip = *source->clip;
        const long at = std::lround(source->playbackTime() * kRate);
        const std::vector<int16_t>& samples = clip.Samples();
        const long length = static_cast<long>(samples.size() / 2);
        const double share = ShareOf(shares, source);
        for (long i = 0; i < to - from && at + i < length; ++i)
          for (long ch = 0; ch < 2; ++ch) {
            const int16_t sample = samples[static_cast<size_t>(2 * (at + i) + ch)];
            m.opponents[static_cast<size_t>(2 * (from + i) + ch)] += share * sample;
          }
      }
    }
  }
  return m;
}

int Peak(const AudioClip& clip) {
  int peak = 0;
  for (int16_t s : clip.Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(SwapOverOpponents, EverySwapPeaksSixDecibelsOverTheOpponentsSoundingWithIt) {
  const std::string dir = (std::filesystem::temp_directory_path() / "lapswap_swap_over_opponents").string();
  const AudioClip& swap = *Content::Get().acSwap;
  const size_t swapSamples = swap.Samples().size();
  double smallest = 1e9;
  int swaps = 0, shared = 0;
  for (int track = 1; track <= 4; ++track) {
    for (int seed = 1; seed <= kSeeds; ++seed) {
      std::filesystem::remove_all(dir);
      std::filesystem::create_directories(dir);
      World world;
      world.app.dataDir = dir;
      Minute m = PlayAMinute(world, track, static_cast<uint64_t>(seed));
      for (double at : m.swaps) {
        ++swaps;
        const size_t first = static_cast<size_t>(std::lround(at * kRate)) * 2;
        double others = 0;
        for (size_t i = first; i < std::min(first + swapSamples, m.opponents.size()); ++i)
          others = std::max(others, std::fabs(m.opponents[i]));
        if (others < 1) continue;
        ++shared;
        double margin = 20 * std::log10(Peak(swap) / others);
        smallest = std::min(smallest, margin);
        EXPECT_GE(margin, 6.0) << "track " << track << " seed " << seed << " swap at " << at << " s";
      }
    }
  }
  std::filesystem::remove_all(dir);
  EXPECT_GT(shared, 0) << "no swap met an opponent sound; the check measured nothing";
  std::printf("%d swaps, %d with opponent sounds; smallest margin %.1f dB\n", swaps, shared, smallest);
}

}  // namespace
}  // namespace lapswap::race_test
