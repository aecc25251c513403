// Test-only pieces of save streams: the members of our three records built
// one by one with the game's masking, and a layout that assembles them the
// way our writer does, with every id and name open to change.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "data/sc_util.h"
#include "data/score_mask.h"
#include "stream_builder.h"

namespace lapswap::testing {

inline std::int32_t StoredTrack(std::int32_t v) { return score_mask::Mask(v, score_mask::kTrackOffset); }
inline std::int32_t StoredLegacy(std::int32_t v) { return score_mask::Mask(v, score_mask::kLegacyOffset); }
// Both check words are taken from the plain legacy score, not from its masked form, and differ in
// offset and mask.
inline std::int32_t Check1(std::int32_t v) {
  return score_mask::CheckValue(v, score_mask::kCheck1Offset, score_mask::kCheck1Mask);
}
inline std::int32_t Check2(std::int32_t v) {
  return score_mask::CheckValue(v, score_mask::kCheck2Offset, score_mask::kCheck2Mask);
}
// Takes the words as stored, already masked. The index goes into each term, and the sum is
// unsigned so that it wraps on overflow instead of being undefined.
inline std::int32_t Checksum(const std::array<std::int32_t, 4>& stored) {
  std::uint32_t sum = 0;
  for (int i = 0; i < 4; ++i) sum += static_cast<std::uint32_t>(ScUtil::CalcCS(stored[i], i));
  return static_cast<std::int32_t>(sum);
}

using Members = std::vector<TestMember>;

// Both references use the same library id. The two record ids must match those the nested records
// are written with, or the references lead nowhere.
inline Members GameMembers(std::int32_t version, std::int32_t lib, std::int32_t settingsId, std::int32_t playerId,
                           std::int32_t lastTrack) {
  return {Int32("bxllk1", version), Ref("sxtxnw1", "SettingsPrefs", lib, settingsId),
          Ref("sxtxww2", "PlayerData", lib, playerId), Int32("bxgfz1", lastTrack)};
}

inline Members SettingsMembers(std::int32_t version, bool audio, bool music, bool sounds, bool autoSignIn,
                               bool dontAskRate) {
  return {Int32("sktqa_", version), Bool("avskge", audio),      Bool("avghge", music),
          Bool("aswwee", sounds),   Bool("a1si8e", autoSignIn), Bool("adai8f", dontAskRate)};
}

inline Members PlayerMembers(std::int32_t version, std::int32_t legacy, bool dontRateAgain,
                             std::array<std::int32_t, 4> bests) {
  Members m{Int32("jklsktqa", version), Int32("sdgwel", Check1(legacy)), Bool("qxwf8jg", dontRateAgain),
            Int32("cdyu3ji", StoredLegacy(legacy)), Int32("cdgwea", Check2(legacy))};
  // Version 1 ends here with five members, and the bests passed in are ignored.
  if (version <= 1) return m;
  std::array<std::int32_t, 4> stored{};
  for (int i = 0; i < 4; ++i) stored[i] = StoredTrack(bests[i]);
  m.push_back(Int32("cqgyyl", 4));
  for (int i = 0; i < 4; ++i) m.push_back(Int32("cqgyx" + std::to_string(i), stored[i]));
  m.push_back(Int32("cwgyygf", Checksum(stored)));
  return m;
}

// Swaps the whole member, type included, so a Boolean can become an Int32. The position is kept,
// and a name that is not in the list changes nothing.
inline void Replace(Members& ms, const TestMember& m) {
  for (auto& existing : ms) {
    if (existing.name == m.name) existing = m;
  }
}

inline void Remove(Members& ms, const std::string& name) {
  ms.erase(std::remove_if(ms.begin(), ms.end(), [&](const TestMember& m) { return m.name == name; }), ms.end());
}

/// Our writer's layout with every part open to change.
struct SaveLayout {
  std::string library = "LapSwap, Version=3.0.0.0, Culture=neutral, PublicKeyToken=null";
  // The member lists below hold their own copies of these numbers. A test that changes the
  // library, settings or player id also has to rebuild the game members with it.
  std::int32_t libraryId = 2, rootId = 1, settingsId = 3, playerId = 4;
  Members game = GameMembers(5, 2, 3, 4, 3);
  Members settings = SettingsMembers(2, true, false, true, false, true);
  Members player = PlayerMembers(2, 9, true, {3, 0, 12, 5});

  // Writes the root first, so its references point forward to records that follow. The layout is
  // only read, so it can be changed and built again.
  Bytes Build() const {
    return StreamBuilder()
        .Header(rootId)
        .Library(libraryId, library)
        .Typed(rootId, "GamePrefs", libraryId, game)
        .Typed(settingsId, "SettingsPrefs", libraryId, settings)
        .Typed(playerId, "PlayerData", libraryId, player)
        .End()
        .Take();
  }
};

}  // namespace lapswap::testing
