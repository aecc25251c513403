/*
 * Builds save streams byte by byte, reads them back through EasySerializer::DeserializeObject and
 * checks what each record ends up holding. Most tests start from a SaveLayout, whose defaults give
 * a complete current save, change the member they are about, and pass the built bytes to Read. Two
 * levels of failure are kept apart: a stream that cannot be bound to the classes fails the whole
 * read, while a bad or missing member only makes its own record invalid and leaves what was read
 * before it. Log checks need ClearLog before the read, because the lines are shared between reads.
 */
#include <gtest/gtest.h>

#include "data/easy_serializer.h"
#include "data/save_file.h"
#include "engine/log.h"
#include "save_streams.h"

namespace lapswap {
namespace {

using namespace testing;

struct Bests {
  std::int32_t b[4];
};

// Goes through GetTrackScore, so the expected numbers are plain scores, not the masked words kept
// in the stream. Expectations do not stop the test, so one run reports each track that differs.
void ExpectBests(const PlayerData& p, Bests expected) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p.GetTrackScore(i), expected.b[i]) << "track index " << i;
}

// Reads a stream the way the game does, without completing it.
std::unique_ptr<GamePrefs> Read(const Bytes& bytes) {
  // A failed read is recorded as a test failure here and comes back as null. Since EXPECT does not
  // leave the calling test, a caller that goes on to use the record has to check for null itself.
  auto read = EasySerializer::DeserializeObject(bytes);
  EXPECT_TRUE(read.Ok()) << read.ErrorMessage();
  return read.Ok() ? std::move(read.Value()) : nullptr;
}

TEST(SaveReading, CurrentVersionsReadEveryMember) {
  ClearLog();
  // The default switches alternate (audio on, music off, sounds on, sign-in off, rating flag on),
  // so a value read into its neighbour's field would show.
  auto prefs = Read(SaveLayout().Build());
  ASSERT_NE(prefs, nullptr);
  EXPECT_TRUE(prefs->Valid());
  EXPECT_EQ(prefs->FileVersion(), 5);
  EXPECT_EQ(prefs->LastSelectedTrack, 3);
  const SettingsPrefs& s = *prefs->Settings;
  EXPECT_TRUE(s.Valid());
  EXPECT_EQ(s.FileVersion(), 2);
  EXPECT_TRUE(s.AudioOn());
  EXPECT_FALSE(s.MusicOn());
  EXPECT_TRUE(s.SoundsOn());
  EXPECT_FALSE(s.AutoSignIn());
  EXPECT_TRUE(s.DontAskRate());
  const PlayerData& p = *prefs->Player;
  EXPECT_TRUE(p.Valid());
  EXPECT_EQ(p.FileVersion(), 2);
  EXPECT_EQ(p.Score(), 9);
  EXPECT_TRUE(p.DontRateAgain());
  ExpectBests(p, {3, 0, 12, 5});
  // The whole list is compared, so the read may log this one line and nothing else. It carries the
  // player record's version: the root's is 5, and the version 1 player test gets "Fileversion: 1"
  // with settings still at 2.
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Fileversion: 2"});
}

// Conforming streams laid out differently from ours read the same.
TEST(SaveReading, OtherConformingLayoutsReadTheSame) {
  // Each layout must carry the same values as the default SaveLayout, because the loop at the end
  // checks all of them against one set of numbers.
  std::vector<std::pair<const char*, Bytes>> layouts;
  {
    SaveLayout l;
    l.library = "SomeOtherBuild, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
    layouts.emplace_back("other library name", l.Build());
  }
  {
    SaveLayout l;
    l.libraryId = 40;
    l.rootId = 17;
    l.settingsId = 99;
    l.playerId = 5;
    // The root's members hold the ids as values, so they are rebuilt with library 40, settings 99
    // and player 5. Changing only the id fields above would leave references to records 3 and 4,
    // which this stream does not have.
    l.game = GameMembers(5, 40, 99, 5, 3);
    layouts.emplace_back("other ids", l.Build());
  }
  {
    SaveLayout l;
    std::reverse(l.game.begin(), l.game.end());
    std::reverse(l.settings.begin(), l.settings.end());
    // The player has 11 members, so rotating by 4 puts the version at index 7, after the table
    // entries and their checksum. The reader therefore has to find members by name, not take them
    // in stream order.
    std::rotate(l.player.begin(), l.player.begin() + 4, l.player.end());
    layouts.emplace_back("other member order", l.Build());
  }
  {
    // Nested records written before the root, untyped, one of them by id.
    SaveLayout l;
    // Record 50 is here to supply the member names that record 4 reuses by id. Its values differ
    // on purpose (score 1, bests all 0): the root refers to record 4, so seeing 9 and {3, 0, 12,
    // 5} proves the right record was used.
    auto firstPlayer = PlayerMembers(2, 1, false, {0, 0, 0, 0});
    layouts.emplace_back("untyped and by id", StreamBuilder()
                                                  .Header(1)
                                                  .Library(2, "L")
                                                  .Untyped(3, "SettingsPrefs", 2, l.settings)
                                                  .Untyped(50, "PlayerData", 2, firstPlayer)
                                                  .ById(4, 50, l.player, false)
                                                  .Typed(1, "GamePrefs", 2, l.game)
                                                  .End()
                                                  .Take());
  }
  {
    SaveLayout l;
    Bytes settings = StreamBuilder().Typed(3, "SettingsPrefs", 2, l.settings).Take();
    // The library record becomes part of the member's value, ahead of the class record. Id 8 is
    // thus already named in the root's type information before the library itself has appeared in
    // the stream.
    Bytes player = StreamBuilder().Library(8, "Elsewhere").Typed(4, "PlayerData", 8, l.player).Take();
    Members game{Int32("bxllk1", 5), ClassValue("sxtxnw1", "SettingsPrefs", 2, settings),
                 ClassValue("sxtxww2", "PlayerData", 8, player), Int32("bxgfz1", 3)};
    layouts.emplace_back("inline nested records",
                         StreamBuilder().Header(1).Library(2, "L").Typed(1, "GamePrefs", 2, game).End().Take());
  }
  for (const auto& [name, bytes] : layouts) {
    SCOPED_TRACE(name);
    auto prefs = Read(bytes);
    ASSERT_NE(prefs, nullptr);
    EXPECT_TRUE(prefs->Valid());
    EXPECT_EQ(prefs->LastSelectedTrack, 3);
    EXPECT_TRUE(prefs->Settings->Valid());
    EXPECT_TRUE(prefs->Settings->DontAskRate());
    EXPECT_FALSE(prefs->Settings->MusicOn());
    EXPECT_TRUE(prefs->Player->Valid());
    EXPECT_EQ(prefs->Player->Score(), 9);
    ExpectBests(*prefs->Player, {3, 0, 12, 5});
  }
}

// The player is read from version 4 on and the last track from version 5 on; version 6 reads like
// 5. What a version does not read keeps its starting value: an empty player record and track 1.
TEST(SaveReading, RootVersionDecidesWhichMembersAreRead) {
  struct Case {
    std::int32_t version;
    bool playerFromFile;
    std::int32_t track;
  } cases[] = {{2, false, 1}, {3, false, 1}, {4, true, 1}, {5, true, 3}, {6, true, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    SaveLayout l;
    l.game = GameMembers(c.version, 2, 3, 4, 3);
    // Members the version should not look for are taken out, so a reader that asked for one anyway
    // would leave the root invalid and fail the Valid() check.
    if (c.version < 4) Remove(l.game, "sxtxww2");
    if (c.version < 5) Remove(l.game, "bxgfz1");
    auto prefs = Read(l.Build());
    ASSERT_NE(prefs, nullptr);
    EXPECT_TRUE(prefs->Valid());
    EXPECT_EQ(prefs->LastSelectedTrack, c.track);
    ASSERT_NE(prefs->Player, nullptr);
    // A version 2 or 3 root still has a player object, only one not filled from the file. That
    // differs from a failed read of the member, which leaves the pointer null.
    EXPECT_EQ(prefs->Player->Valid(), c.playerFromFile);
    ExpectBests(*prefs->Player, c.playerFromFile ? Bests{3, 0, 12, 5} : Bests{0, 0, 0, 0});
  }
}

// The root is read in the order version, settings, player, last track, and stops at the first
// member that fails. With no settings, for example, the player stays null although its reference
// is intact, and the track stays 1 although the stream says 3.
TEST(SaveReading, RootMemberFailuresKeepWhatWasReadAndTrackOne) {
  struct Case {
    const char* name;
    Members game;
    // Whether the pointer is expected to be set, not whether the nested record is valid.
    bool settings, player;
  } cases[] = {
      {"no version",
       {Ref("sxtxnw1", "SettingsPrefs", 2, 3), Ref("sxtxww2", "PlayerData", 2, 4), Int32("bxgfz1", 3)},
       false,
       false},
      {"no settings", {Int32("bxllk1", 5), Ref("sxtxww2", "PlayerData", 2, 4), Int32("bxgfz1", 3)}, false, false},
      {"settings of another class",
       {Int32("bxllk1", 5), Ref("sxtxnw1", "SettingsPrefs", 2, 4), Ref("sxtxww2", "PlayerData", 2, 4),
        Int32("bxgfz1", 3)},
       false,
       false},
      {"no player", {Int32("bxllk1", 5), Ref("sxtxnw1", "SettingsPrefs", 2, 3), Int32("bxgfz1", 3)}, true, false},
      {"no track",
       {Int32("bxllk1", 5), Ref("sxtxnw1", "SettingsPrefs", 2, 3), Ref("sxtxww2", "PlayerData", 2, 4)},
       true,
       true},
      {"track not an Int32",
       {Int32("bxllk1", 5), Ref("sxtxnw1", "SettingsPrefs", 2, 3), Ref("sxtxww2", "PlayerData", 2, 4),
        Bool("bxgfz1", true)},
       true,
       true},
      {"version not an Int32",
       {Bool("bxllk1", true), Ref("sxtxnw1", "SettingsPrefs", 2, 3), Ref("sxtxww2", "PlayerData", 2, 4),
        Int32("bxgfz1", 3)},
       false,
       false},
      {"name in other case",
       {Int32("BXLLK1", 5), Ref("sxtxnw1", "SettingsPrefs", 2, 3), Ref("sxtxww2", "PlayerData", 2, 4),
        Int32("bxgfz1", 3)},
       false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SaveLayout l;
    l.game = c.game;
    // These streams still read as a whole: even a settings reference that leads to the player's
    // record only makes the root invalid.
    auto prefs = Read(l.Build());
    ASSERT_NE(prefs, nullptr);
    EXPECT_FALSE(prefs->Valid());
    EXPECT_EQ(prefs->LastSelectedTrack, 1);
    EXPECT_EQ(prefs->Settings != nullptr, c.settings);
    EXPECT_EQ(prefs->Player != nullptr, c.player);
  }
}

// A null is an accepted value for a nested record, unlike a missing member: the root stays valid
// and reading goes on to the track. Track 2 is used because it is neither the starting value 1 nor
// the layout's usual 3.
TEST(SaveReading, NullNestedRecordReadsAsNoRecord) {
  SaveLayout l;
  l.game = {Int32("bxllk1", 5), NullClass("sxtxnw1", "SettingsPrefs", 2), NullClass("sxtxww2", "PlayerData", 2),
            Int32("bxgfz1", 2)};
  auto prefs = Read(l.Build());
  ASSERT_NE(prefs, nullptr);
  EXPECT_TRUE(prefs->Valid());
  EXPECT_EQ(prefs->Settings, nullptr);
  EXPECT_EQ(prefs->Player, nullptr);
  EXPECT_EQ(prefs->LastSelectedTrack, 2);
}

TEST(SaveReading, SettingsVersionOneHasNoRatingFlag) {
  SaveLayout l;
  // The rating flag is passed as true but its member is removed on the next line. The record must
  // stay valid without it, with the flag left at false.
  l.settings = SettingsMembers(1, true, true, false, true, true);
  Remove(l.settings, "adai8f");
  auto prefs = Read(l.Build());
  ASSERT_NE(prefs, nullptr);
  EXPECT_TRUE(prefs->Settings->Valid());
  EXPECT_EQ(prefs->Settings->FileVersion(), 1);
  EXPECT_FALSE(prefs->Settings->DontAskRate());
  EXPECT_FALSE(prefs->Settings->SoundsOn());
  EXPECT_TRUE(prefs->Settings->AutoSignIn());
}

TEST(SaveReading, SettingsFailuresKeepSwitchesReadBeforeThem) {
  {
    SaveLayout l;
    l.settings = SettingsMembers(2, true, true, true, true, true);
    // This is the automatic sign-in switch, read after the three sound switches and before the
    // rating flag. All five were stored as on, so the two that come out false are those the read
    // never reached.
    Remove(l.settings, "a1si8e");
    auto prefs = Read(l.Build());
    const SettingsPrefs& s = *prefs->Settings;
    EXPECT_FALSE(s.Valid());
    EXPECT_TRUE(s.AudioOn() && s.MusicOn() && s.SoundsOn());
    EXPECT_FALSE(s.AutoSignIn());
    EXPECT_FALSE(s.DontAskRate());
    // A broken settings record does not spread to the root, which goes on to read the last track.
    EXPECT_TRUE(prefs->Valid());
    EXPECT_EQ(prefs->LastSelectedTrack, 3);
  }
  {
    SaveLayout l;
    l.settings = SettingsMembers(2, true, true, true, true, true);
    // A number 1 in place of a Boolean is not converted; it fails the record at that member, after
    // the four switches before it were read.
    Replace(l.settings, Int32("adai8f", 1));
    auto prefs = Read(l.Build());
    EXPECT_FALSE(prefs->Settings->Valid());
    EXPECT_TRUE(prefs->Settings->AutoSignIn());
    EXPECT_FALSE(prefs->Settings->DontAskRate());
  }
}

// A version 1 player has no table, so its single score becomes the best at index 0. A score of 12
// gives {12, 0, 0, 0}; -4 gives a best of 0 while Score() still returns -4.
TEST(SaveReading, PlayerVersionOneTurnsTheLegacyScoreIntoTrackOne) {
  struct Case {
    std::int32_t legacy;
    Bests bests;
  } cases[] = {{12, {12, 0, 0, 0}}, {0, {0, 0, 0, 0}}, {-4, {0, 0, 0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.legacy);
    ClearLog();
    SaveLayout l;
    // The empty bests are not used: PlayerMembers returns before the table when the version is 1.
    l.player = PlayerMembers(1, c.legacy, true, {});
    auto prefs = Read(l.Build());
    const PlayerData& p = *prefs->Player;
    EXPECT_TRUE(p.Valid());
    EXPECT_EQ(p.Score(), c.legacy);
    EXPECT_TRUE(p.DontRateAgain());
    ExpectBests(p, c.bests);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Fileversion: 1"});
  }
}

// The checksum covers the four stored words together, so one changed entry, or a changed checksum,
// costs all four bests. The record stays valid, and the legacy score and rating flag are kept.
TEST(SaveReading, AChangedTrackWordZeroesAllBests) {
  for (const char* entry : {"cqgyx0", "cqgyx1", "cqgyx2", "cqgyx3", "cwgyygf"}) {
    SCOPED_TRACE(entry);
    SaveLayout l;
    for (auto& m : l.player) {
      // Flips the lowest bit of the stored word, whose first byte is the least significant. Only
      // the typed form is changed, as that is the one Build writes.
      if (m.name == entry) m.typedValue[0] ^= 0x01;
    }
    auto prefs = Read(l.Build());
    const PlayerData& p = *prefs->Player;
    EXPECT_TRUE(p.Valid());
    ExpectBests(p, {0, 0, 0, 0});
    EXPECT_EQ(p.Score(), 9);
    EXPECT_TRUE(p.DontRateAgain());
  }
}

// The stored legacy score has to agree with two separate check words. Changing any of the three
// gives score 0 and clears the rating flag, though it was stored as true, but does not touch the
// table, which has its own checksum.
TEST(SaveReading, AChangedLegacyWordResetsTheLegacyScoreAndRatingFlagOnly) {
  for (const char* entry : {"cdyu3ji", "sdgwel", "cdgwea"}) {
    SCOPED_TRACE(entry);
    SaveLayout l;
    for (auto& m : l.player) {
      // Bit 4 of the second byte is bit 12 of the word, so the stored number moves by 4096.
      if (m.name == entry) m.typedValue[1] ^= 0x10;
    }
    auto prefs = Read(l.Build());
    const PlayerData& p = *prefs->Player;
    EXPECT_TRUE(p.Valid());
    EXPECT_EQ(p.Score(), 0);
    EXPECT_FALSE(p.DontRateAgain());
    ExpectBests(p, {3, 0, 12, 5});
  }
}

// Entries are stored masked, so a best of 0 is written as StoredTrack(0). A raw 0 is unmasked like
// any other word and comes out as a nonzero score.
TEST(SaveReading, RawWordZeroInATableEntryIsNotABestOfZero) {
  SaveLayout l;
  std::array<std::int32_t, 4> stored{0, StoredTrack(0), StoredTrack(12), StoredTrack(5)};
  Replace(l.player, Int32("cqgyx0", 0));
  // The checksum is worked out again over the raw words. Otherwise the mismatch would zero the
  // table and hide what the entry itself reads as.
  Replace(l.player, Int32("cwgyygf", Checksum(stored)));
  auto prefs = Read(l.Build());
  EXPECT_EQ(prefs->Player->GetTrackScore(0), score_mask::Unmask(0, score_mask::kTrackOffset));
  EXPECT_NE(prefs->Player->GetTrackScore(0), 0);
}

TEST(SaveReading, EntryCountsOtherThanFour) {
  {
    // Extra entries are read and ignored; the checksum covers four.
    SaveLayout l;
    Replace(l.player, Int32("cqgyyl", 6));
    l.player.push_back(Int32("cqgyx4", 77));
    l.player.push_back(Int32("cqgyx5", 78));
    auto prefs = Read(l.Build());
    EXPECT_TRUE(prefs->Player->Valid());
    ExpectBests(*prefs->Player, {3, 0, 12, 5});
  }
  {
    // An extra entry that is missing stops the read before the checksum.
    SaveLayout l;
    Replace(l.player, Int32("cqgyyl", 5));
    auto prefs = Read(l.Build());
    EXPECT_FALSE(prefs->Player->Valid());
    // The four entries were read before the missing fifth, and they stay in the table since the
    // checksum was never compared.
    ExpectBests(*prefs->Player, {3, 0, 12, 5});
  }
  {
    // Fewer entries: the rest are 0 before the checksum test.
    SaveLayout l;
    // The rest are masked zeros, not raw ones, and the checksum has to be built from those same
    // words to match.
    std::array<std::int32_t, 4> stored{StoredTrack(3), StoredTrack(0), StoredTrack(0), StoredTrack(0)};
    Replace(l.player, Int32("cqgyyl", 1));
    // Lies beyond the count of 1, so it must not be read. The 12 stored there by default is gone
    // as well, as are the 5 at index 3 and their share of the checksum.
    Replace(l.player, Int32("cqgyx2", 999));
    Replace(l.player, Int32("cwgyygf", Checksum(stored)));
    auto prefs = Read(l.Build());
    EXPECT_TRUE(prefs->Player->Valid());
    ExpectBests(*prefs->Player, {3, 0, 0, 0});
  }
}

// The cases trace the order of the read: version, log line, first check word, second check word,
// table size, entries, checksum. Each row says how far the read gets when that member is missing.
TEST(SaveReading, PlayerFailuresKeepWhatWasRead) {
  struct Case {
    const char* missing;
    bool hasTable;
    // The score is already 9 when the second check word is missing, so a failed record can hold a
    // score whose check was not completed.
    std::int32_t score;
    bool logged;
  } cases[] = {{"jklsktqa", false, 0, false}, {"sdgwel", false, 0, true}, {"cdgwea", false, 9, true},
               {"cqgyyl", false, 9, true},    {"cqgyx1", true, 9, true},  {"cwgyygf", true, 9, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    ClearLog();
    SaveLayout l;
    Remove(l.player, c.missing);
    auto prefs = Read(l.Build());
    const PlayerData& p = *prefs->Player;
    EXPECT_FALSE(p.Valid());
    EXPECT_EQ(p.HasTrackTable(), c.hasTable);
    EXPECT_EQ(p.Score(), c.score);
    EXPECT_EQ(LogLines().size(), c.logged ? 1u : 0u);
    if (c.hasTable) {
      // Entry 0 is read before the missing entry 1, so it holds its stored 3 in both cases that
      // have a table.
      EXPECT_EQ(p.GetTrackScore(0), 3);
    }
  }
}

// Here the result itself is an error and there is no record at all. Binding covers the whole
// stream: an unknown class fails it even in record 9, which nothing refers to.
TEST(SaveReading, WholeReadFailsForUnbindableClassesAndForeignRoots) {
  SaveLayout base;
  std::vector<std::pair<const char*, Bytes>> cases;
  cases.emplace_back("not a stream", Bytes{'h', 'e', 'l', 'l', 'o'});
  cases.emplace_back("empty", Bytes{});
  cases.emplace_back("unknown class", StreamBuilder()
                                          .Header(1)
                                          .Library(2, "L")
                                          .Typed(1, "GamePrefs", 2, base.game)
                                          .Typed(3, "SettingsPrefs", 2, base.settings)
                                          .Typed(4, "PlayerData", 2, base.player)
                                          .Typed(9, "Cheat", 2, {})
                                          .End()
                                          .Take());
  // The header names record 3 as the root, so the stream is well formed but starts from settings
  // instead of a GamePrefs.
  cases.emplace_back("root of another class",
                     StreamBuilder().Header(3).Library(2, "L").Typed(3, "SettingsPrefs", 2, base.settings).End().Take());
  cases.emplace_back("root is a string", StreamBuilder().Header(1).String(1, "GamePrefs").End().Take());
  cases.emplace_back("system class root", StreamBuilder()
                                              .Header(1)
                                              .SystemTyped(1, "GamePrefs", base.game)
                                              .Library(2, "L")
                                              .Typed(3, "SettingsPrefs", 2, base.settings)
                                              .Typed(4, "PlayerData", 2, base.player)
                                              .End()
                                              .Take());
  cases.emplace_back("empty library name", [] {
    SaveLayout l;
    l.library = "";
    return l.Build();
  }());
  // The member's value is null, so no object of the class is ever needed; naming it as the
  // declared type is enough to fail the read.
  cases.emplace_back("member of an unknown class", [] {
    SaveLayout l;
    l.game.push_back(NullClass("extra", "Unknown", 2));
    return l.Build();
  }());
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // Calls the reader directly, because Read would report the expected error as a test failure.
    auto read = EasySerializer::DeserializeObject(bytes);
    EXPECT_FALSE(read.Ok());
  }
}

}  // namespace
}  // namespace lapswap
