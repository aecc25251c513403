// Cost of our own art and sound: the library as a start makes it (sized
// pictures, synthesised effects), and each part painted or rendered as a
// window shows or plays it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "content/content.h"
#include "content/music.h"
#include "content/palette.h"
#include "content/sfx.h"
#include "content/track_art.h"
#include "content/ui_art.h"
#include "content/world_art.h"
#include "race/track_data.h"

namespace {
/// Paints a sprite or renders a clip, as a backend does when it first shows or plays it.
void Paint(const lapswap::SpritePtr& s) { benchmark::DoNotOptimize(s->Pixels().data()); }
void Render(const lapswap::AudioClipPtr& c) { benchmark::DoNotOptimize(c->Samples().data()); }
}  // namespace

namespace lapswap {
namespace {

TrackPath Oval() {
  std::vector<Vec3> points;
  for (int i = 0; i < 12; ++i) {
    float a = i * 6.2831853f / 12;
    points.push_back({2.0f * std::cos(a), 3.2f * std::sin(a)});
  }
  return *TrackPath::Build(points);
}

/// The library as the game builds it at first use, measured once: every
/// sprite and sound sized; pictures, effects and music come later.
void BM_ContentFirstUse(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(&Content::Get());
}
BENCHMARK(BM_ContentFirstUse)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The four game tracks' bands at the scene's 128 pixels per unit and their pictures.
void BM_GameTrackArt(benchmark::State& state) {
  std::vector<TrackData> tracks;
  for (int i = 1; i <= 4; ++i) {
    Result<TrackData> r = LoadTrackData(TrackFilePath(LAPSWAP_ASSET_DIR, i));
    if (!r) {
      state.SkipWithError(r.ErrorMessage().c_str());
      return;
    }
    tracks.push_back(*r);
  }
  for (auto _ : state) {
    for (int i = 0; i < 4; ++i) {
      Paint(Content::TrackBand(*tracks[i].path, tracks[i].lineChangeDistance, i, 128));
      Paint(Content::TrackPicture(*tracks[i].path, i));
    }
  }
}
BENCHMARK(BM_GameTrackArt)->Unit(benchmark::kMillisecond);

void BM_WorldSprites(benchmark::State& state) {
  for (auto _ : state) {
    Paint(art::DrawBody(art::kSun, false, "runner"));
    for (Color c : art::kOpponentColours) Paint(art::DrawBody(c, true, "opponent"));
    Paint(art::DrawCrashBurst());
    Paint(art::DrawAddBurst());
    Paint(art::DrawStartLine());
    Paint(art::DrawLapBadge());
  }
}
BENCHMARK(BM_WorldSprites)->Unit(benchmark::kMillisecond);

void BM_UiSprites(benchmark::State& state) {
  for (auto _ : state) {
    Paint(art::DrawBackground());
    Paint(art::DrawMenuCard());
    Paint(art::DrawDialogPanel());
    for (auto look : {art::ButtonLook::kNormal, art::ButtonLook::kPressed, art::ButtonLook::kDisabled}) {
      Paint(art::DrawButton(look));
    }
    Paint(art::DrawPlayButton());
    for (int i = 0; i < 5; ++i) Paint(art::DrawIcon(static_cast<art::Icon>(i)));
    Paint(art::DrawArrow(true));
    Paint(art::DrawArrow(false));
    Paint(art::DrawLight(true));
    Paint(art::DrawLight(false));
    Paint(art::DrawTapHint());
    for (int i = 0; i < 4; ++i) Paint(art::DrawCountdown(i));
  }
}
BENCHMARK(BM_UiSprites)->Unit(benchmark::kMillisecond);

void BM_DialogPanel(benchmark::State& state) {
  for (auto _ : state) Paint(art::DrawDialogPanel());
}
BENCHMARK(BM_DialogPanel)->Unit(benchmark::kMillisecond);

/// One track band at 100 pixels per unit (about 640 x 900 pixels) and its picture.
void BM_TrackBandAndPicture(benchmark::State& state) {
  TrackPath path = Oval();
  for (auto _ : state) {
    Paint(art::DrawTrackBand(path, 0.3f, 0, 100));
    Paint(art::DrawTrackPicture(path, 0));
  }
}
BENCHMARK(BM_TrackBandAndPicture)->Unit(benchmark::kMillisecond);

/// Every effect rendered, as each is when first played.
void BM_Effects(benchmark::State& state) {
  for (auto _ : state) {
    Render(sfx::MakeSwap());
    Render(sfx::MakeRound());
    Render(sfx::MakeCrash());
    for (const AudioClipPtr& c : sfx::MakeCries()) Render(c);
    for (const AudioClipPtr& c : sfx::MakeFunny()) Render(c);
    Render(sfx::MakeAddOpponent());
    Render(sfx::MakeButton());
    Render(sfx::MakeDialogSlide());
    Render(sfx::MakeNewBest());
    for (const AudioClipPtr& c : sfx::MakeCountdown()) Render(c);
  }
}
BENCHMARK(BM_Effects)->Unit(benchmark::kMillisecond);

/// The longest effect's first play: the most a first play adds to its frame.
void BM_LongestEffectFirstPlay(benchmark::State& state) {
  for (auto _ : state) Render(sfx::MakeNewBest());
}
BENCHMARK(BM_LongestEffectFirstPlay)->Unit(benchmark::kMicrosecond);

void BM_MusicLoops(benchmark::State& state) {
  for (auto _ : state) {
    Render(music::RenderLoop(music::MenuSong()));
    Render(music::RenderLoop(music::PlaySong()));
  }
}
BENCHMARK(BM_MusicLoops)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lapswap

BENCHMARK_MAIN();
