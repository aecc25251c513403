// Writes every picture to /tmp/lapswap_content/ for a look by eye. Disabled by
// default; run with --gtest_also_run_disabled_tests --gtest_filter=*Look*.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/content.h"
#include "png_writer.h"
#include "test_tracks.h"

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
  std::vector<TrackPath> tracks = testing::SampleTracks();
  for (int i = 0; i < 4; ++i) {
    all.push_back(Content::TrackBand(tracks[i], 0.3f, i, 100));
    all.push_back(Content::TrackPicture(tracks[i], i));
  }
  for (const SpritePtr& s : all) EXPECT_TRUE(testing::WritePng(*s, dir + s->name + ".png")) << s->name;
}

}  // namespace
}  // namespace lapswap
