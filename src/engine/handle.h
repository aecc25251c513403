// A link to a scene object or component that the holder does not own and that
// may be destroyed while the link is kept. It names the target's slot in the
// world and the slot's generation; a slot moves to its next generation when
// its target is destroyed, before a new object or component may take it, so an
// old link never resolves to a newcomer, even one at the destroyed one's address.
#pragma once

#include <compare>
#include <cstdint>

namespace lapswap {

class World;

/// A slot in one of the world's tables and the generation it had when it was
/// issued. Generation 0 is never issued: it names nothing.
struct HandleId {
  uint32_t index = 0;
  uint32_t generation = 0;
  auto operator<=>(const HandleId&) const = default;
};

/// A link to a SceneObject or to a component of type T. Copying it copies the
/// link. Resolving it (Get, defined in engine/world.h) takes constant time and
/// is valid while the world that made the target lives.
template <class T>
class Handle {
 public:
  Handle() = default;
  /// A link to `target`, an object or component of a world; empty for nullptr.
  Handle(T* target);

  /// The target while it is not destroyed, else nullptr (always for an empty handle).
  T* Get() const;

  auto operator<=>(const Handle&) const = default;

 private:
  World* world_ = nullptr;
  HandleId id_;
};

}  // namespace lapswap
