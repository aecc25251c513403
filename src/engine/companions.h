// What a game keeps beside one world rather than in its scenes: at most one
// object of each type (the game's manager, what start-up remembers), made on
// first ask and gone with the world. A fresh world starts with none, so two
// worlds, on one thread or on two, never share game state.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace lapswap {

class Companions {
 public:
  Companions() = default;
  Companions(const Companions&) = delete;
  Companions& operator=(const Companions&) = delete;
  ~Companions() { Clear(); }

  /// The T kept here, default-constructed on first ask.
  template <class T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    auto made = std::make_shared<T>();
    T& kept = *made;
    kept_.emplace_back(typeid(T), std::move(made));
    return kept;
  }
  /// The T kept here, or nullptr while none was asked for.
  template <class T>
  T* Find() const {
    for (const auto& [type, object] : kept_)
      if (type == typeid(T)) return static_cast<T*>(object.get());
    return nullptr;
  }
  /// Destroys everything kept, the last made first.
  void Clear() {
    while (!kept_.empty()) {
      // Out of the list before it goes, so its destructor finds only the living.
      std::shared_ptr<void> last = std::move(kept_.back().second);
      kept_.pop_back();
    }
  }

 private:
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> kept_;
};

}  // namespace lapswap
