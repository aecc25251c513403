// Writes every picture to /tmp/lapswap_content/ for a look by eye. Disabled by
// default; run with --gtest_also_run_disabled_tests --gtest_filter=*Look*.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/content.h"
#include "png_writer.h"
#include "race/track_data.h"

namespace lapswap {
namespace {

TEST(ContentLookTest, DISABLED_WritesPictures) {
  const std::string dir = "/tmp/lapswap_content/";
  std::filesystem::create_directories(dir);
  const Content& c = Content::Get();
  std::vector<SpritePtr> all = {c.runnerBody, c.crashBurst, c.addBurst, c.startLine, c.lapBadge, c.background,
                                c.panel, c.dialogPanel, c.button, c.buttonPressed, c.buttonDisabled, c.playButton,
                                c.iconLeaderboard, c.iconAchievements, c.iconSettings, c.iconCredits, c.iconBack,
                                c.arrowLeft, c.arrowRight, c.lightOn, c.lightOff, c.tapHint};
  all.insert(all.end(), c.opponentBodies.begin(), c.opponentBodies.end());
  all.insert(all.end(), c.countdown.begin(), c.countdown.end());
  for (int i = 0; i < 4; ++i) {
    TrackDataResult track = LoadTrackData(TrackFilePath(LAPSWAP_ASSET_DIR, i + 1));
    ASSERT_TRUE(track.data) << track.error;
    all.push_back(Content::TrackBand(*track.data->path, track.data->lineChangeDistance, i, 128));
    all.push_back(Content::TrackPicture(*track.data->path, i));
  }
  for (const SpritePtr& s : all) EXPECT_TRUE(testing::WritePng(*s, dir + s->name + ".png")) << s->name;
}

}  // namespace
}  // namespace lapswap
