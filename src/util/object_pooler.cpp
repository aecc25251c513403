/*
 * Keeps a list of copies of one object and hands out inactive ones for reuse. Awake starts the
 * list and CreatePool fills it; GetPooledObject searches it and, where willGrow allows, adds one
 * more when none is free. A copy goes back to the pool simply by being deactivated.
 */
#include "util/object_pooler.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/world.h"

namespace lapswap {

// The list is not copied, so the new pooler makes its own copies in Awake and its ClearPool cannot
// destroy those of the other.
ObjectPooler::ObjectPooler(const ObjectPooler& other)
    : ComponentOf<ObjectPooler>(other),
      id(other.id),
      pooledObject(other.pooledObject),
      pooledAmount(other.pooledAmount),
      willGrow(other.willGrow) {}

void ObjectPooler::Awake() {
  maxCount = 0;
  pooledObjects.emplace();
  CreatePool();
}

SceneObject* ObjectPooler::MakeCopy() {
  SceneObject* original = pooledObject.Get();
  if (!original) return nullptr;
  SceneObject* copy = world().Instantiate(*original, &gameObject());
  pooledObjects->push_back(copy);
  return copy;
}

// ClearPool does not lower this: a pool of 10 refilled with 4 still reports 10.
void ObjectPooler::NoteCount() { maxCount = std::max(maxCount, static_cast<int32_t>(pooledObjects->size())); }

// Adds to the list and does not replace it, which is why InitPool clears first.
void ObjectPooler::CreatePool() {
  if (!pooledObjects) pooledObjects.emplace();
  for (int32_t i = 0; i < pooledAmount; ++i)
    if (SceneObject* copy = MakeCopy()) copy->SetActive(false);
  NoteCount();
}

void ObjectPooler::ClearPool() {
  if (!pooledObjects) return;
  for (const Handle<SceneObject>& copy : *pooledObjects)
    if (SceneObject* o = copy.Get()) world().Destroy(o);
  pooledObjects->clear();
}

void ObjectPooler::InitPool(SceneObject* go, int32_t startCount) {
  pooledObject = go;
  pooledAmount = startCount;
  ClearPool();
  CreatePool();
}

SceneObject* ObjectPooler::GetPooledObject() {
  if (!pooledObjects) return nullptr;
  const int32_t count = static_cast<int32_t>(pooledObjects->size());
  for (i1 = 0; i1 < count; ++i1) {
    // A copy destroyed by someone else resolves to nothing and is skipped.
    SceneObject* copy = (*pooledObjects)[static_cast<size_t>(i1)].Get();
    // Returned still inactive: until the caller activates it, a further call can find the same
    // copy.
    if (copy && !copy->activeSelf()) return copy;
  }
  if (!willGrow) return nullptr;
  SceneObject* copy = MakeCopy();
  NoteCount();
  return copy;
}

void ObjectPooler::DisableAll() {
  if (!pooledObjects) return;
  const int32_t count = static_cast<int32_t>(pooledObjects->size());
  for (i2 = 0; i2 < count; ++i2) {
    SceneObject* copy = (*pooledObjects)[static_cast<size_t>(i2)].Get();
    if (copy && copy->activeSelf()) copy->SetActive(false);
  }
}

}  // namespace lapswap
