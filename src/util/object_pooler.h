// A pool of copies of one template object, kept as children of the pooler's
// own object. A copy is free while its own active flag is clear: a user takes
// one with GetPooledObject, activates it, and gives it back by deactivating it.
// The pool is filled when the component is created (Awake).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace lapswap {

class SceneObject;

class ObjectPooler : public ComponentOf<ObjectPooler> {
 public:
  /// Identifier for the pool's users; the pool itself does not read it.
  int32_t id = 0;
  /// The object that is copied (owned by the scene); once it is destroyed no copy is made.
  Handle<SceneObject> pooledObject;
  /// Copies made when the pool is (re)built.
  int32_t pooledAmount = 10;
  /// A request with no free copy makes one more.
  bool willGrow = true;
  /// Most copies the pool has held.
  int32_t maxCount = 0;
  /// The copies in creation order; absent until the component is created.
  /// A copy destroyed by someone else stays listed but resolves to nothing,
  /// so the pool never mistakes a newer object for it.
  std::optional<std::vector<Handle<SceneObject>>> pooledObjects;
  /// Scan positions of GetPooledObject and DisableAll.
  int32_t i1 = 0;
  int32_t i2 = 0;

  ObjectPooler() = default;
  /// A copied pooler has no copies of its own until it is created.
  ObjectPooler(const ObjectPooler& other);

  void Awake() override;

  /// Appends pooledAmount copies, each a child of the pooler and deactivated.
  void CreatePool();
  /// Destroys (at the end of the frame) every copy that still exists and empties the list.
  void ClearPool();
  /// Rebuilds the pool as `startCount` copies of `go`.
  void InitPool(SceneObject* go, int32_t startCount);
  /// The first copy whose own active flag is clear, else (with willGrow) a new
  /// copy in the state the template had, else nullptr. The caller activates it.
  SceneObject* GetPooledObject();
  /// Deactivates every active copy.
  void DisableAll();

 private:
  SceneObject* MakeCopy();
  void NoteCount();
};

}  // namespace lapswap
