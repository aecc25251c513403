#include "util/object_pooler.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/world.h"

namespace lapswap {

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

ObjectPooler::LiveObjects ObjectPooler::Live() const {
  const std::vector<SceneObject*> objects = world().objects();
  return LiveObjects(objects.begin(), objects.end());
}

bool ObjectPooler::Exists(const LiveObjects& live, const SceneObject* copy) {
  return copy && live.count(copy) != 0 && !copy->destroyed();
}

SceneObject* ObjectPooler::MakeCopy() {
  if (!pooledObject) return nullptr;
  SceneObject* copy = world().Instantiate(*pooledObject, &gameObject());
  pooledObjects->push_back(copy);
  return copy;
}

void ObjectPooler::NoteCount() { maxCount = std::max(maxCount, static_cast<int32_t>(pooledObjects->size())); }

void ObjectPooler::CreatePool() {
  if (!pooledObjects) pooledObjects.emplace();
  for (int32_t i = 0; i < pooledAmount; ++i)
    if (SceneObject* copy = MakeCopy()) copy->SetActive(false);
  NoteCount();
}

void ObjectPooler::ClearPool() {
  if (!pooledObjects) return;
  const LiveObjects live = Live();
  for (SceneObject* copy : *pooledObjects)
    if (Exists(live, copy)) world().Destroy(copy);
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
  const LiveObjects live = Live();
  const int32_t count = static_cast<int32_t>(pooledObjects->size());
  for (i1 = 0; i1 < count; ++i1) {
    SceneObject* copy = (*pooledObjects)[static_cast<size_t>(i1)];
    // A copy destroyed by someone else is skipped, never handed out.
    if (Exists(live, copy) && !copy->activeSelf()) return copy;
  }
  if (!willGrow) return nullptr;
  SceneObject* copy = MakeCopy();
  NoteCount();
  return copy;
}

void ObjectPooler::DisableAll() {
  if (!pooledObjects) return;
  const LiveObjects live = Live();
  const int32_t count = static_cast<int32_t>(pooledObjects->size());
  for (i2 = 0; i2 < count; ++i2) {
    SceneObject* copy = (*pooledObjects)[static_cast<size_t>(i2)];
    if (Exists(live, copy) && copy->activeSelf()) copy->SetActive(false);
  }
}

}  // namespace lapswap
