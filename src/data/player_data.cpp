/*
 * Holds scores as masked words and unmasks them through score_mask when a plain number is wanted.
 * SetTrackScore and SetScore only let a best rise, while the Init methods put back a stored zero.
 * WriteMembers derives the check values and the checksum from the current state, and ReadFrom
 * derives them again to decide which of the values it read may stay. A read that stops early can
 * leave the track table empty, which IsTrack and CompleteTrackTable allow for.
 */
#include "data/player_data.h"

#include <string>

#include "data/save_member_names.h"
#include "data/sc_util.h"
#include "data/score_mask.h"
#include "engine/log.h"

namespace lapswap {
namespace {

// Zero is stored in masked form too, so a reset has to write this word and not a raw 0, which
// would be unmasked like any other word.
std::int32_t StoredTrackZero() { return score_mask::Mask(0, score_mask::kTrackOffset); }
std::int32_t StoredLegacyZero() { return score_mask::Mask(0, score_mask::kLegacyOffset); }
std::int32_t Check1(std::int32_t score) {
  return score_mask::CheckValue(score, score_mask::kCheck1Offset, score_mask::kCheck1Mask);
}
std::int32_t Check2(std::int32_t score) {
  return score_mask::CheckValue(score, score_mask::kCheck2Offset, score_mask::kCheck2Mask);
}

}  // namespace

PlayerData::PlayerData() : _score(StoredLegacyZero()) { ResetTrackTable(); }

PlayerData::PlayerData(const nrbf::MemberReadList& list) : _score(StoredLegacyZero()) {
  if (!ReadFrom(list)) _valid = false;
}

void PlayerData::ResetTrackTable() { _trackScores.assign(kTrackCount, StoredTrackZero()); }

void PlayerData::CompleteTrackTable() {
  if (!HasTrackTable()) ResetTrackTable();
}

std::int32_t PlayerData::GetTrackScore(std::int32_t trackNum) const {
  // With an empty table IsTrack refuses every number, so each track reads as 0.
  if (!IsTrack(trackNum)) return 0;
  return score_mask::Unmask(_trackScores[static_cast<std::size_t>(trackNum)], score_mask::kTrackOffset);
}

bool PlayerData::SetTrackScore(std::int32_t trackNum, std::int32_t score) {
  if (!IsTrack(trackNum) || GetTrackScore(trackNum) >= score) return false;
  _trackScores[static_cast<std::size_t>(trackNum)] = score_mask::Mask(score, score_mask::kTrackOffset);
  OnTotalChanged.Raise();
  return true;
}

std::int32_t PlayerData::TotalScore() const {
  // Summed as unsigned, where overflow wraps instead of being undefined.
  std::uint32_t total = 0;
  for (std::int32_t i = 0; i < kTrackCount; ++i) total += static_cast<std::uint32_t>(GetTrackScore(i));
  return static_cast<std::int32_t>(total);
}

void PlayerData::InitTrackScore(std::int32_t trackNum) {
  if (IsTrack(trackNum)) _trackScores[static_cast<std::size_t>(trackNum)] = StoredTrackZero();
}

std::int32_t PlayerData::Score() const { return score_mask::Unmask(_score, score_mask::kLegacyOffset); }

void PlayerData::SetScore(std::int32_t c) {
  if (c > Score()) StoreScore(c);
}

void PlayerData::InitScore() { _score = StoredLegacyZero(); }

void PlayerData::StoreScore(std::int32_t c) { _score = score_mask::Mask(c, score_mask::kLegacyOffset); }

// Feeds the masked words, not the scores, to CalcCS along with their index. It stops at the end of
// the table, so an empty table gives 0.
std::int32_t PlayerData::CalcScoreSC(std::int32_t count) const {
  std::uint32_t sum = 0;
  for (std::int32_t i = 0; i < count && IsTrack(i); ++i) {
    sum += static_cast<std::uint32_t>(ScUtil::CalcCS(_trackScores[static_cast<std::size_t>(i)], i));
  }
  return static_cast<std::int32_t>(sum);
}

void PlayerData::WriteMembers(nrbf::MemberWriteList& list) {
  using namespace save_members;
  // The loop below indexes four words, so a table left empty by a stopped read must be filled
  // first.
  CompleteTrackTable();
  list.AddInt32(kPlayerDataVersion, playerDataVersion);
  // The check values come from the unmasked score, whereas kScore carries the masked word.
  _check1 = Check1(Score());
  list.AddInt32(kCheck1, _check1);
  list.AddBoolean(kDontRateAgain, _dontRateAgain);
  list.AddInt32(kScore, _score);
  _check2 = Check2(Score());
  list.AddInt32(kCheck2, _check2);
  list.AddInt32(kTrackEntryCount, kTrackCount);
  for (std::int32_t i = 0; i < kTrackCount; ++i) {
    list.AddInt32(std::string(kTrackEntryPrefix) + std::to_string(i), _trackScores[static_cast<std::size_t>(i)]);
  }
  list.AddInt32(kTrackChecksum, CalcScoreSC(kTrackCount));
}

// Reading keeps every value as soon as it is read, so a record whose read
// stops part-way holds what came before the failure.
bool PlayerData::ReadFrom(const nrbf::MemberReadList& list) {
  using namespace save_members;
  auto version = list.GetInt32(kPlayerDataVersion);
  if (!version) return false;
  _fileVersion = *version;
  Log("Fileversion: " + std::to_string(_fileVersion));

  auto check1 = list.GetInt32(kCheck1);
  if (!check1) return false;
  _check1 = *check1;
  auto dontRateAgain = list.GetBoolean(kDontRateAgain);
  if (!dontRateAgain) return false;
  _dontRateAgain = *dontRateAgain;
  auto score = list.GetInt32(kScore);
  if (!score) return false;
  _score = *score;
  auto check2 = list.GetInt32(kCheck2);
  if (!check2) return false;
  _check2 = *check2;
  // Set before the tracks are read; if a later step returns false, the constructor clears it
  // again.
  _valid = true;

  // A legacy score that does not match its check values was changed outside
  // the game; it and the rating flag fall back, the record stays usable.
  if (Check1(Score()) != _check1 || Check2(Score()) != _check2) {
    InitScore();
    _dontRateAgain = false;
  }

  if (_fileVersion <= 1) {
    // Records of version 1 had only the legacy score: it becomes track 1's best.
    ResetTrackTable();
    // Only a score above 0 is stored here, and storing it raises OnTotalChanged while the record
    // is still being built.
    SetTrackScore(0, Score());
    return true;
  }

  auto count = list.GetInt32(kTrackEntryCount);
  if (!count) return false;
  ResetTrackTable();
  // Every counted entry must be present, but only the first four are kept. With a count of 6,
  // entries 4 and 5 are read and dropped; with a count of 2, tracks 2 and 3 stay at 0.
  for (std::int32_t i = 0; i < *count; ++i) {
    auto entry = list.GetInt32(std::string(kTrackEntryPrefix) + std::to_string(i));
    if (!entry) return false;
    if (i < kTrackCount) _trackScores[static_cast<std::size_t>(i)] = *entry;
  }
  auto checksum = list.GetInt32(kTrackChecksum);
  if (!checksum) return false;
  // The single sum cannot tell which word differs, so a mismatch resets all four bests, yet the
  // record still counts as read.
  if (*checksum != CalcScoreSC(kTrackCount)) ResetTrackTable();
  return true;
}

}  // namespace lapswap
