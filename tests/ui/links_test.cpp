// The links file: our own file is complete and valid; faults give empty links.
#include <gtest/gtest.h>

#include "engine/assets.h"
#include "engine/log.h"
#include "ui/links.h"

namespace lapswap {
namespace {

// Checks the links file in two ways: the shipped file through Load, and small texts through Parse,
// which returns either the links or an error message. Load gives empty links and a log line when
// it cannot read its file, so the tests that use it clear the log first and then inspect it.
TEST(Links, OurFileHasEveryAddressAndTheStoreOnesUseTheMarketScheme) {
  ClearLog();
  Links l = Links::Load(AssetPath("links.json"));
  EXPECT_TRUE(LogLines().empty());
  // The fields are listed by hand, so a new link is checked only once it is added here.
  for (const std::string* v : {&l.MoreGames, &l.RateGame, &l.Facebook, &l.Twitter, &l.MusicProvider, &l.MusicLoop,
                               &l.MusicLicence, &l.TermsOfService, &l.PrivacyPolicy})
    EXPECT_FALSE(v->empty());
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(l.MoreGames.rfind("market://", 0), 0u);
  EXPECT_EQ(l.RateGame.rfind("market://", 0), 0u);
}

TEST(Links, FaultyFilesGiveEmptyLinksAndSayWhy) {
  // Eight of the nine values are empty, so this also shows that an empty address is accepted.
  const std::string full =
      R"({"MoreGames":"","RateGame":"","Facebook":"","Twitter":"","MusicProvider":"","MusicLoop":"",)"
      R"("MusicLicence":"","TermsOfService":"","PrivacyPolicy":"https://example.org/p"})";
  struct Case {
    std::string text;
    std::string error;  ///< empty: accepted
  };
  // Cuts from the comma before the key, so the text stays valid JSON and only the key is missing.
  std::string noPrivacy = full.substr(0, full.find(",\"PrivacyPolicy")) + "}";
  std::string badScheme = full;
  // 21 is the length of the address without its quotes; the replacement below takes 23 to remove
  // the quotes too and leave a bare number.
  badScheme.replace(badScheme.find("https://example.org/p"), 21, "javascript:alert(1)");
  std::string number = full;
  number.replace(number.find("\"https://example.org/p\""), 23, "7");
  const Case cases[] = {{full, ""},
                        {"not json", "not a JSON object"},
                        {"[1,2]", "not a JSON object"},
                        {noPrivacy, "\"PrivacyPolicy\" is missing"},
                        {badScheme, "\"PrivacyPolicy\" is not an http, https or market address"},
                        {number, "\"PrivacyPolicy\" is not a string"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Result<Links> l = Links::Parse(c.text);
    EXPECT_EQ(l ? "" : l.ErrorMessage(), c.error);
    if (l) {
      EXPECT_EQ(l->PrivacyPolicy, "https://example.org/p");
    }
  }
}

TEST(Links, MissingFileIsLoggedAndOpensNothing) {
  ClearLog();
  Links l = Links::Load("/nonexistent/links.json");
  EXPECT_TRUE(l.TermsOfService.empty());
  // Must stop the test on failure, since the next line reads the first entry.
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_NE(LogLines()[0].find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace lapswap
