#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/easy_serializer.h"
#include "data/sc_util.h"
#include "data/score_mask.h"

namespace lapswap {
namespace {

// The expected stream is spelled out byte by byte from the format's record
// layouts, independently of the writer and of the tests' stream builder.
class Expected {
 public:
  Expected& U8(std::initializer_list<int> bytes) {
    for (int b : bytes) mBytes.push_back(static_cast<std::uint8_t>(b));
    return *this;
  }
  Expected& I32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    return U8({static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF),
               static_cast<int>(u >> 24)});
  }
  // All strings here are shorter than 128 bytes: one length byte.
  Expected& Str(const std::string& s) {
    mBytes.push_back(static_cast<std::uint8_t>(s.size()));
    mBytes.insert(mBytes.end(), s.begin(), s.end());
    return *this;
  }
  std::vector<std::uint8_t> mBytes;
};

TEST(StreamWriter, GoldenBytesOfASaveGraph) {
  GamePrefs prefs;
  prefs.InitializeData();
  prefs.Settings->ToggleMusic();
  prefs.Player->SetTrackScore(0, 3);
  prefs.Player->SetTrackScore(2, 12);
  prefs.Player->SetTrackScore(3, 5);
  prefs.Player->StoreScore(6);
  prefs.Player->SetDontRateAgain(true);
  prefs.LastSelectedTrack = 2;

  const std::int32_t stored[4] = {score_mask::Mask(3, score_mask::kTrackOffset),
                                  score_mask::Mask(0, score_mask::kTrackOffset),
                                  score_mask::Mask(12, score_mask::kTrackOffset),
                                  score_mask::Mask(5, score_mask::kTrackOffset)};
  std::uint32_t checksum = 0;
  for (int i = 0; i < 4; ++i) checksum += static_cast<std::uint32_t>(ScUtil::CalcCS(stored[i], i));

  Expected e;
  // SerializedStreamHeader: root id 1, header id -1, version 1.0.
  e.U8({0x00}).I32(1).I32(-1).I32(1).I32(0);
  // BinaryLibrary id 2.
  e.U8({0x0C}).I32(2).Str(std::string(EasySerializer::kLibraryName));
  // ClassWithMembersAndTypes: GamePrefs, object 1, four members.
  e.U8({0x05}).I32(1).Str("GamePrefs").I32(4).Str("bxllk1").Str("sxtxnw1").Str("sxtxww2").Str("bxgfz1");
  e.U8({0x00, 0x04, 0x04, 0x00});                                                // Primitive, Class, Class, Primitive
  e.U8({0x08}).Str("SettingsPrefs").I32(2).Str("PlayerData").I32(2).U8({0x08});  // Int32, ClassTypeInfo x2, Int32
  e.I32(2);                                                                      // library id
  e.I32(5).U8({0x09}).I32(3).U8({0x09}).I32(4).I32(2);  // version, MemberReference 3, MemberReference 4, track
  // SettingsPrefs, object 3.
  e.U8({0x05}).I32(3).Str("SettingsPrefs").I32(6);
  e.Str("sktqa_").Str("avskge").Str("avghge").Str("aswwee").Str("a1si8e").Str("adai8f");
  e.U8({0, 0, 0, 0, 0, 0}).U8({0x08, 0x01, 0x01, 0x01, 0x01, 0x01}).I32(2);
  e.I32(2).U8({1, 0, 1, 1, 0});
  // PlayerData, object 4.
  e.U8({0x05}).I32(4).Str("PlayerData").I32(11);
  e.Str("jklsktqa").Str("sdgwel").Str("qxwf8jg").Str("cdyu3ji").Str("cdgwea").Str("cqgyyl");
  e.Str("cqgyx0").Str("cqgyx1").Str("cqgyx2").Str("cqgyx3").Str("cwgyygf");
  e.U8({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  e.U8({0x08, 0x08, 0x01, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08}).I32(2);
  e.I32(2).I32(score_mask::CheckValue(6, score_mask::kCheck1Offset, score_mask::kCheck1Mask)).U8({1});
  e.I32(score_mask::Mask(6, score_mask::kLegacyOffset));
  e.I32(score_mask::CheckValue(6, score_mask::kCheck2Offset, score_mask::kCheck2Mask)).I32(4);
  for (std::int32_t s : stored) e.I32(s);
  e.I32(static_cast<std::int32_t>(checksum));
  // MessageEnd.
  e.U8({0x0B});

  EXPECT_EQ(EasySerializer::SerializeObject(prefs), e.mBytes);
}

TEST(StreamWriter, MissingNestedRecordIsWrittenAsNull) {
  GamePrefs prefs;
  auto bytes = EasySerializer::SerializeObject(prefs);
  // Root members: version, ObjectNull, ObjectNull, track; then the message end.
  std::vector<std::uint8_t> tail = {0x05, 0, 0, 0, 0x0A, 0x0A, 0x01, 0, 0, 0, 0x0B};
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - static_cast<std::ptrdiff_t>(tail.size())));
}

}  // namespace
}  // namespace lapswap
