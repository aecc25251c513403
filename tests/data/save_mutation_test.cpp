#include <gtest/gtest.h>

#include <random>

#include "data/easy_serializer.h"
#include "data/save_file.h"

namespace lapswap {
namespace {

// A few thousand deterministic mutations of a file of ours: whatever the
// bytes, loading must end with a complete record and never crash.
TEST(SaveMutation, EveryMutatedFileLoadsAsACompleteRecord) {
  GamePrefs prefs;
  prefs.InitializeData();
  prefs.Player->SetTrackScore(0, 31);
  prefs.Player->SetTrackScore(2, 8);
  prefs.Player->StoreScore(6);
  prefs.LastSelectedTrack = 3;
  const std::vector<std::uint8_t> original = EasySerializer::SerializeObject(prefs);

  std::mt19937 rng(20240611u);
  auto below = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  int fromFile = 0;
  for (int round = 0; round < 4000; ++round) {
    std::vector<std::uint8_t> bytes = original;
    int edits = 1 + static_cast<int>(below(3));
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
      switch (below(4)) {
        case 0:
          bytes[below(bytes.size())] ^= static_cast<std::uint8_t>(1 + below(255));
          break;
        case 1:
          bytes.resize(below(bytes.size()));
          break;
        case 2:
          bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(below(bytes.size() + 1)),
                       static_cast<std::uint8_t>(rng()));
          break;
        default:
          // Lengths, counts and ids are the words most worth breaking.
          bytes[below(bytes.size())] = static_cast<std::uint8_t>(below(2) ? 0xFF : 0x7F);
          break;
      }
    }
    LoadResult r = LoadPrefsFromBytes(bytes);
    ASSERT_NE(r.prefs, nullptr) << "round " << round;
    ASSERT_NE(r.prefs->Settings, nullptr) << "round " << round;
    ASSERT_NE(r.prefs->Player, nullptr) << "round " << round;
    ASSERT_TRUE(r.prefs->Player->HasTrackTable()) << "round " << round;
    ASSERT_GE(r.prefs->LastSelectedTrack, 1) << "round " << round;
    ASSERT_LE(r.prefs->LastSelectedTrack, 4) << "round " << round;
    if (r.source == LoadSource::File) ++fromFile;
  }
  // Many single flips land in values, not structure, and still read.
  EXPECT_GT(fromFile, 100);
}

}  // namespace
}  // namespace lapswap
