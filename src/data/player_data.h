// The player's results: the best lap count of each of the four tracks, the
// legacy single score and the flag not to offer rating again. Scores are held
// only as masked words; the save file carries the same words together with
// check values and a checksum that reveal changes made outside the game.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/notification.h"
#include "data/nrbf/member_read_list.h"
#include "data/nrbf/member_write_list.h"

namespace lapswap {

class PlayerData : public nrbf::Serializable {
 public:
  static constexpr std::string_view kClassName = "PlayerData";
  static constexpr std::int32_t playerDataVersion = 2;
  static constexpr std::int32_t kTrackCount = 4;

  /// Raised after any per-track best is raised; shared by all records.
  static inline thread_local Notification OnTotalChanged;

  /// All bests and the legacy score 0; not valid (it was not read).
  PlayerData();
  /// Reads the record by its version and checks its values (see the .cpp).
  explicit PlayerData(const nrbf::MemberReadList& list);

  std::int32_t GetTrackScore(std::int32_t trackNum) const;
  /// Stores `score` only when it beats the track's best, then notifies.
  bool SetTrackScore(std::int32_t trackNum, std::int32_t score);
  std::int32_t TotalScore() const;
  void InitTrackScore(std::int32_t trackNum);

  std::int32_t Score() const;
  /// Stores `c` only when it beats the legacy score.
  void SetScore(std::int32_t c);
  void InitScore();
  /// Stores `c` as the legacy score whatever it was; the save tool builds
  /// records with it.
  void StoreScore(std::int32_t c);

  bool DontRateAgain() const { return _dontRateAgain; }
  void SetDontRateAgain(bool val) { _dontRateAgain = val; }

  /// Sum of the checksum terms of the first `count` stored words (count <= 4).
  std::int32_t CalcScoreSC(std::int32_t count) const;

  bool Valid() const { return _valid; }
  std::int32_t FileVersion() const { return _fileVersion; }
  /// False only for a record whose read stopped before its per-track table
  /// was made; CompleteTrackTable() gives it four bests of 0.
  bool HasTrackTable() const { return _trackScores.size() == kTrackCount; }
  void CompleteTrackTable();

  std::string_view ClassName() const override { return kClassName; }
  void WriteMembers(nrbf::MemberWriteList& list) override;

 private:
  bool ReadFrom(const nrbf::MemberReadList& list);
  void ResetTrackTable();
  bool IsTrack(std::int32_t trackNum) const {
    return trackNum >= 0 && trackNum < static_cast<std::int32_t>(_trackScores.size());
  }

  std::int32_t _fileVersion = 0;
  bool _valid = false;
  bool _dontRateAgain = false;
  std::int32_t _score;
  /// Four stored words, or none while a read has not reached the table.
  std::vector<std::int32_t> _trackScores;
  std::int32_t _check1 = 0;
  std::int32_t _check2 = 0;
};

}  // namespace lapswap
