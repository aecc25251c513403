/*
 * Exercises the in-memory records of a player's progress and settings, together with the masking
 * and checksum arithmetic under the scores. PlayerData keeps scores as masked words, raises a best
 * only when the new value is higher, and announces changes through a notification shared by all
 * its instances. Several tests therefore subscribe a TotalWatcher first and count the calls.
 * GamePrefs owns the other two records, which exist only after InitializeData.
 */
#include <gtest/gtest.h>

#include <climits>

#include "data/game_prefs.h"
#include "data/player_data.h"
#include "data/sc_util.h"
#include "data/score_mask.h"
#include "data/settings_prefs.h"

namespace lapswap {
namespace {

// Counts OnTotalChanged while alive and reads the total the callback sees.
class TotalWatcher {
 public:
  // The callback captures `this`, and `player` when given, so both must stay alive as long as
  // changes can be announced.
  explicit TotalWatcher(const PlayerData* player = nullptr)
      : mHandle(PlayerData::OnTotalChanged.Add([this, player] {
          ++count;
          if (player) seenTotal = player->TotalScore();
        })) {}
  // OnTotalChanged outlives the watcher; without the removal, a score set in a later test would
  // call into a dead object.
  ~TotalWatcher() { PlayerData::OnTotalChanged.Remove(mHandle); }
  int count = 0;
  std::int32_t seenTotal = -1;

 private:
  Notification::Handle mHandle;
};

TEST(PlayerData, FreshRecordHoldsZeroesAndIsNotValid) {
  PlayerData p;
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p.GetTrackScore(i), 0);
  EXPECT_EQ(p.TotalScore(), 0);
  EXPECT_EQ(p.Score(), 0);
  EXPECT_FALSE(p.DontRateAgain());
  EXPECT_FALSE(p.Valid());
  EXPECT_TRUE(p.HasTrackTable());
}

TEST(PlayerData, SetTrackScoreStoresOnlyHigherValuesAndNotifiesAfterTheStore) {
  PlayerData p;
  TotalWatcher watcher(&p);
  // A fresh best is already 0, so storing 0 is no improvement: no store, no notification.
  EXPECT_FALSE(p.SetTrackScore(2, 0));
  EXPECT_EQ(watcher.count, 0);
  EXPECT_TRUE(p.SetTrackScore(2, 7));
  EXPECT_EQ(watcher.count, 1);
  // The watcher read 7 from inside the callback, which proves the score was stored before the
  // announcement.
  EXPECT_EQ(watcher.seenTotal, 7);
  EXPECT_EQ(p.GetTrackScore(2), 7);
  EXPECT_FALSE(p.SetTrackScore(2, 7));
  EXPECT_FALSE(p.SetTrackScore(2, 6));
  EXPECT_EQ(watcher.count, 1);
}

TEST(PlayerData, TrackIndicesOutsideTheTableChangeNothing) {
  PlayerData p;
  TotalWatcher watcher;
  // 4 and -1 lie just outside the table; the two extremes would expose index arithmetic that
  // overflows.
  for (int index : {4, -1, INT_MAX, INT_MIN}) {
    EXPECT_FALSE(p.SetTrackScore(index, 10));
    EXPECT_EQ(p.GetTrackScore(index), 0);
    p.InitTrackScore(index);
  }
  EXPECT_EQ(p.TotalScore(), 0);
  EXPECT_EQ(watcher.count, 0);
}

TEST(PlayerData, TotalIsTheSumOfTheFourBests) {
  PlayerData p;
  p.SetTrackScore(0, 3);
  p.SetTrackScore(2, 12);
  p.SetTrackScore(3, 5);
  EXPECT_EQ(p.TotalScore(), 20);
  // Resetting one track takes its 12 out of the sum: 20 - 12 = 8.
  p.InitTrackScore(2);
  EXPECT_EQ(p.GetTrackScore(2), 0);
  EXPECT_EQ(p.TotalScore(), 8);
}

TEST(PlayerData, UnsubscribedCallbacksAreNotCalled) {
  PlayerData p;
  int calls = 0;
  auto handle = PlayerData::OnTotalChanged.Add([&] { ++calls; });
  p.SetTrackScore(0, 1);
  EXPECT_TRUE(PlayerData::OnTotalChanged.Remove(handle));
  // A handle is good for one removal; the second attempt reports false.
  EXPECT_FALSE(PlayerData::OnTotalChanged.Remove(handle));
  p.SetTrackScore(0, 2);
  EXPECT_EQ(calls, 1);
}

TEST(ScoreMask, EveryValueComesBackExactly) {
  // The values at both ends of the range show that masking wraps around without losing a bit.
  for (std::int32_t v : {0, 1, -1, 7, -123456, INT_MAX, INT_MAX - 1, INT_MIN, INT_MIN + 1}) {
    for (std::uint32_t offset : {score_mask::kTrackOffset, score_mask::kLegacyOffset}) {
      EXPECT_EQ(score_mask::Unmask(score_mask::Mask(v, offset), offset), v);
    }
    PlayerData p;
    p.StoreScore(v);
    EXPECT_EQ(p.Score(), v);
  }
  PlayerData p;
  EXPECT_TRUE(p.SetTrackScore(1, INT_MAX));
  EXPECT_EQ(p.GetTrackScore(1), INT_MAX);
}

TEST(ScoreMask, StoredZeroIsNotTheRawWordZeroAndDiffersBetweenKinds) {
  std::int32_t trackZero = score_mask::Mask(0, score_mask::kTrackOffset);
  std::int32_t legacyZero = score_mask::Mask(0, score_mask::kLegacyOffset);
  EXPECT_NE(trackZero, 0);
  EXPECT_NE(legacyZero, 0);
  EXPECT_NE(trackZero, legacyZero);
  // A word zeroed from outside does not read as score 0, because a real zero is stored in masked
  // form.
  EXPECT_NE(score_mask::Unmask(0, score_mask::kTrackOffset), 0);
}

TEST(PlayerData, LegacyScoreOnlyRisesThroughSetScore) {
  PlayerData p;
  // A negative score is below the initial 0 and is ignored, just as 4 is after 8.
  p.SetScore(-5);
  EXPECT_EQ(p.Score(), 0);
  p.SetScore(8);
  p.SetScore(4);
  EXPECT_EQ(p.Score(), 8);
  p.InitScore();
  EXPECT_EQ(p.Score(), 0);
}

TEST(PlayerData, ChecksumCoversEachStoredWord) {
  PlayerData p;
  // A count of zero or less covers no entries and sums to 0.
  EXPECT_EQ(p.CalcScoreSC(0), 0);
  EXPECT_EQ(p.CalcScoreSC(-3), 0);
  std::int32_t previous = p.CalcScoreSC(4);
  for (int i = 0; i < 4; ++i) {
    p.SetTrackScore(i, 10 + i);
    std::int32_t now = p.CalcScoreSC(4);
    // Each pass changes a single stored word, so an entry left out of the sum would leave the
    // checksum equal to the previous one.
    EXPECT_NE(now, previous) << "entry " << i;
    previous = now;
  }
  std::int32_t expected = 0;
  PlayerData q;
  for (int i = 0; i < 4; ++i) {
    // The sum is taken unsigned because it may wrap, which is undefined for signed integers. The
    // index goes into each term, so equal words at different places need not contribute the same.
    expected = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(expected) +
        static_cast<std::uint32_t>(ScUtil::CalcCS(score_mask::Mask(0, score_mask::kTrackOffset), i)));
  }
  EXPECT_EQ(q.CalcScoreSC(4), expected);
}

TEST(ScUtil, CalcCSWrapsAndMasks) {
  std::uint32_t raw = 5u + 2u * score_mask::kChecksumMultiplier + score_mask::kChecksumAddend;
  EXPECT_EQ(ScUtil::CalcCS(5, 2), static_cast<std::int32_t>(raw ^ score_mask::kChecksumMask));
}

TEST(ScUtil, InterpolateIsClampedToTheEnds) {
  struct Case {
    // The line runs from (0, 10) to (2, 20). At x = 0.5 a quarter of the way is covered: 10 + 0.25
    // * 10 = 12.5.
    float x, expected;
  } cases[] = {{1, 15}, {0, 10}, {2, 20}, {-1, 10}, {3, 20}, {0.5f, 12.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ScUtil::Interpolate(0, 10, 2, 20, c.x), c.expected) << c.x;
}

TEST(SettingsPrefs, ConstructorSetsTheThreeAudioSwitchesAndSignsInAutomatically) {
  for (bool audio : {true, false}) {
    SettingsPrefs s(audio);
    EXPECT_EQ(s.AudioOn(), audio);
    EXPECT_EQ(s.MusicOn(), audio);
    EXPECT_EQ(s.SoundsOn(), audio);
    EXPECT_TRUE(s.AutoSignIn());
    EXPECT_FALSE(s.DontAskRate());
    EXPECT_TRUE(s.Valid());
  }
}

TEST(SettingsPrefs, TogglesAndSettersChangeOnlyTheirSwitch) {
  SettingsPrefs s(true);
  // The general audio switch does not drag the other two along: sounds stay on here until toggled
  // themselves.
  s.ToggleAudio();
  s.ToggleMusic();
  EXPECT_FALSE(s.AudioOn());
  EXPECT_FALSE(s.MusicOn());
  EXPECT_TRUE(s.SoundsOn());
  s.ToggleSounds();
  EXPECT_FALSE(s.SoundsOn());
  s.SetAudio(true);
  s.SetAutoSignIn(false);
  s.SetDontAskRate(true);
  EXPECT_TRUE(s.AudioOn());
  EXPECT_FALSE(s.AutoSignIn());
  EXPECT_TRUE(s.DontAskRate());
}

TEST(GamePrefs, PlainRecordIsEmptyUntilInitialized) {
  GamePrefs g;
  EXPECT_EQ(g.LastSelectedTrack, 1);
  EXPECT_FALSE(g.Valid());
  EXPECT_EQ(g.Settings, nullptr);
  EXPECT_EQ(g.Player, nullptr);
  g.InitializeData();
  EXPECT_TRUE(g.Valid());
  ASSERT_NE(g.Settings, nullptr);
  ASSERT_NE(g.Player, nullptr);
  EXPECT_TRUE(g.Settings->AudioOn());
  // Initializing makes the root valid, but the new player record still reports itself as not
  // valid.
  EXPECT_FALSE(g.Player->Valid());
}

}  // namespace
}  // namespace lapswap
