// Writes every picture and sound to /tmp/lapswap_content/ to judge by eye and
// ear. Disabled by default; run with --gtest_also_run_disabled_tests --gtest_filter=*Look*.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/content.h"
#include "png_writer.h"
#include "race/track_data.h"
#include "wav_writer.h"

namespace lapswap {
namespace {

TEST(ContentLookTest, DISABLED_WritesPictures) {
  const std::string dir = "/tmp/lapswap_content/";
  // The folder has to exist first, since opening an output file does not create it. Running again
  // over an existing folder is fine.
  std::filesystem::create_directories(dir);
  const Content& c = Content::Get();
  // Files are named after the sprite, so two pictures sharing a name would overwrite each other.
  std::vector<SpritePtr> all = {c.runnerBody,     c.crashBurst, c.addBurst,        c.startLine,        c.lapBadge,
                                c.background,     c.menuCard,   c.dialogPanel,     c.button,           c.buttonPressed,
                                c.buttonDisabled, c.playButton, c.iconLeaderboard, c.iconAchievements, c.iconSettings,
                                c.iconCredits,    c.iconBack,   c.arrowLeft,       c.arrowRight,       c.lightOn,
                                c.lightOff,       c.tapHint,    c.resultPanel,     c.newBestBurst};
  all.insert(all.end(), c.opponentBodies.begin(), c.opponentBodies.end());
  all.insert(all.end(), c.countdown.begin(), c.countdown.end());
  // Track files are numbered from 1, while the band and the picture take the index from 0.
  for (int i = 0; i < 4; ++i) {
    Result<TrackData> track = LoadTrackData(TrackFilePath(LAPSWAP_ASSET_DIR, i + 1));
    // Stops before the path of a track that failed to load is dereferenced. Nothing has been
    // written by then, as the writing comes after this loop.
    ASSERT_TRUE(track) << track.ErrorMessage();
    all.push_back(Content::TrackBand(*track->path, track->lineChangeDistance, i, 128));
    all.push_back(Content::TrackPicture(*track->path, i));
  }
  // EXPECT lets the remaining pictures be written when one file fails.
  for (const SpritePtr& s : all) EXPECT_TRUE(testing::WritePng(*s, dir + s->name + ".png")) << s->name;

  std::vector<AudioClipPtr> clips = {c.acSwap,   c.acRound, c.acCrash, c.acAddAudio,
                                     c.acButton, c.acSlide, c.acMenu,  c.acPlay};
  clips.insert(clips.end(), c.acCries.begin(), c.acCries.end());
  clips.insert(clips.end(), c.acFunnySounds.begin(), c.acFunnySounds.end());
  clips.insert(clips.end(), c.acCounts.begin(), c.acCounts.end());
  // The different extension keeps a sound from replacing a picture of the same name.
  for (const AudioClipPtr& a : clips) EXPECT_TRUE(testing::WriteWav(*a, dir + a->name + ".wav")) << a->name;
}

}  // namespace
}  // namespace lapswap
