// Values of the wrong type or out of range in the JSON files the game keeps
// for the player are damage like any other: one log line, the file kept
// aside, the documented fallback; never an exception.
#include <gtest/gtest.h>

#include "engine/stored_file.h"
#include "player_files_fixture.h"

namespace lapswap {
namespace {

using JsonDamage = PlayerFilesTest;

TEST_F(JsonDamage, ServicesProfileOfAnyVersionTypeButOneReadsAsEmpty) {
  const std::string path = PathOf(LocalGameServices::kStoreFile);
  // Only the whole number 1 counts as the known version: the text "1", the fraction 1.0 and true
  // are refused just as 2 is.
  for (const char* version : {"\"1\"", "null", "[1]", "{\"v\": 1}", "1.0", "true", "2"}) {
    SCOPED_TRACE(version);
    const std::string text = std::string("{\"version\": ") + version +
                             ", \"leaderboards\": {\"lb\": 3}, \"achievements\": {}}";
    Write(path, text);
    // The log is shared by all rounds, so it is emptied to let the count below speak for this
    // version alone.
    ClearLog();
    LocalGameServices services({world_, dir_.string()});
    services.Activate();
    EXPECT_TRUE(services.leaderboards().empty());
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find("is damaged (\"version\" is not 1); starting with an empty profile"), std::string::npos)
        << LogLines()[0];
    // The copy holds the damaged text byte for byte, so nothing the player had is lost by starting
    // empty.
    EXPECT_EQ(Read(StoredFile::DamagedCopyPath(path, 0)), text);
  }
}

TEST_F(JsonDamage, DamagedServicesEntriesAreKeptAsideAndScoresReadWithinRange) {
  struct Case {
    const char* entry;  ///< the "lb" leaderboard's value
    bool damaged;
    int64_t score;  ///< read for "lb" when not damaged
  };
  // The limits are those of a signed 64-bit number: 9223372036854775807 is still read, and one
  // more is damage. Texts, fractions and lists are damage too, even where their value looks
  // usable.
  const Case cases[] = {
      {"\"12\"", true, 0},
      {"12.5", true, 0},
      {"18446744073709551615", true, 0},  // 2^64-1
      {"9223372036854775808", true, 0},   // 2^63
      {"1e30", true, 0},
      {"[12]", true, 0},
      {"9223372036854775807", false, INT64_MAX},
      {"-9223372036854775808", false, INT64_MIN},
      {"12", false, 12},
  };
  const std::string path = PathOf(LocalGameServices::kStoreFile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // A copy left by the round before would make the check for its existence pass or fail wrongly.
    std::filesystem::remove(StoredFile::DamagedCopyPath(path, 0));
    const std::string text = std::string("{\"version\": 1, \"leaderboards\": {\"kept\": 7, \"lb\": ") + c.entry +
                             "}, \"achievements\": {\"a\": \"2024-01-01T00:00:00Z\"}}";
    Write(path, text);
    ClearLog();
    LocalGameServices services({world_, dir_.string()});
    services.Activate();
    // Damage is confined to its own entry: the neighbouring score and the achievement are read in
    // every case, including those where "lb" is dropped.
    EXPECT_EQ(services.leaderboards().at("kept"), 7);
    EXPECT_EQ(services.achievements().count("a"), 1u);
    EXPECT_EQ(services.leaderboards().count("lb"), c.damaged ? 0u : 1u);
    if (!c.damaged) {
      EXPECT_EQ(services.leaderboards().at("lb"), c.score);
    }
    EXPECT_EQ(LogLines().size(), c.damaged ? 1u : 0u);
    EXPECT_EQ(std::filesystem::exists(StoredFile::DamagedCopyPath(path, 0)), c.damaged);
    if (c.damaged) {
      EXPECT_EQ(Read(StoredFile::DamagedCopyPath(path, 0)), text);
    }
  }
}

TEST_F(JsonDamage, AnAchievementThatIsNotATextIsDamage) {
  const std::string path = PathOf(LocalGameServices::kStoreFile);
  // Any text will do for an achievement, as the short "2024" shows; the number 5 is damage and
  // costs only its own entry.
  const std::string text = R"({"version": 1, "leaderboards": {}, "achievements": {"a": 5, "b": "2024"}})";
  Write(path, text);
  LocalGameServices services({world_, dir_.string()});
  services.Activate();
  EXPECT_EQ(services.achievements().count("a"), 0u);
  EXPECT_EQ(services.achievements().at("b"), "2024");
  EXPECT_EQ(Read(StoredFile::DamagedCopyPath(path, 0)), text);
}

TEST_F(JsonDamage, PreferencesOfAnotherKindAreKeptAsideAndLeftOut) {
  struct Case {
    const char* text;
    bool tosKept;  ///< the good "TOS_Agreed" entry survives
  };
  // In the first two cases the whole document is not an object, so no entry can be saved. In the
  // others only the width is bad: 2147483648 and -2147483649 each lie one step outside a 32-bit
  // int.
  const Case cases[] = {
      {R"([1, 2])", false},
      {R"("text")", false},
      {R"({"TOS_Agreed": 1, "window.width": "wide"})", true},
      {R"({"TOS_Agreed": 1, "window.width": 1.5})", true},
      {R"({"TOS_Agreed": 1, "window.width": null})", true},
      {R"({"TOS_Agreed": 1, "window.width": 2147483648})", true},
      {R"({"TOS_Agreed": 1, "window.width": -2147483649})", true},
      {R"({"TOS_Agreed": 1, "window.width": 18446744073709551615})", true},
      {R"({"TOS_Agreed": 1, "window.width": {"w": [[[]]]}})", true},
  };
  const std::string path = PathOf("prefs.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::filesystem::remove(StoredFile::DamagedCopyPath(path, 0));
    Write(path, c.text);
    ClearLog();
    Prefs prefs;
    prefs.Open(path);
    EXPECT_EQ(prefs.HasKey("TOS_Agreed"), c.tosKept);
    EXPECT_FALSE(prefs.HasKey("window.width"));
    // A dropped entry behaves like one that was never stored, so the caller's default of 540 is
    // returned.
    EXPECT_EQ(prefs.GetInt("window.width", 540), 540);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find("copy kept as " + StoredFile::DamagedCopyPath(path, 0)), std::string::npos)
        << LogLines()[0];
    EXPECT_EQ(Read(StoredFile::DamagedCopyPath(path, 0)), c.text);
    // Saving and opening again shows that the good entry reaches the new file, and that a document
    // with nothing to keep can still be replaced.
    ASSERT_TRUE(prefs.Save());
    Prefs again;
    again.Open(path);
    EXPECT_EQ(again.HasKey("TOS_Agreed"), c.tosKept);
  }
}

// The counterpart of the out-of-range cases above: the lowest and highest int are valid, so they
// must be read exactly and leave no line in the log.
TEST_F(JsonDamage, WholeNumbersAtTheEdgesOfAnIntAreRead) {
  const std::string path = PathOf("prefs.json");
  Write(path, R"({"low": -2147483648, "high": 2147483647})");
  Prefs prefs;
  prefs.Open(path);
  EXPECT_EQ(prefs.GetInt("low"), INT32_MIN);
  EXPECT_EQ(prefs.GetInt("high"), INT32_MAX);
  EXPECT_TRUE(LogLines().empty());
}

}  // namespace
}  // namespace lapswap
