// The world's table behind Handle: one slot per live object (or component),
// each with a generation that moves on when its target is destroyed. Freed
// slots are reused last-freed first, so the same run numbers its objects the
// same way every time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/handle.h"

namespace lapswap {

template <class T>
class SlotTable {
 public:
  /// A slot for `target` (a freed one if there is any).
  HandleId Issue(T* target) {
    uint32_t index;
    if (free_.empty()) {
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    } else {
      index = free_.back();
      free_.pop_back();
    }
    slots_[index].target = target;
    return {index, slots_[index].generation};
  }

  /// Ends `id`: it resolves to nothing from now on. Stale ids are ignored.
  void Retire(HandleId id) {
    if (!Resolve(id)) return;
    Slot& slot = slots_[id.index];
    slot.target = nullptr;
    // A slot whose generations ran out is never issued again, so no old id can match it.
    if (++slot.generation != 0) free_.push_back(id.index);
  }

  /// The target `id` was issued for, or nullptr once it was retired.
  T* Resolve(HandleId id) const {
    if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return nullptr;
    return slots_[id.index].target;
  }

 private:
  struct Slot {
    T* target = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace lapswap
