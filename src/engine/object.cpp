/*
 * Keeps the object tree, its transform links and a cached active state in step while objects are
 * switched and moved. SetActive and SetParent change their own fields first, then refresh the
 * cache down the subtree, and only then notify the world, so callbacks meet a finished hierarchy.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"

namespace lapswap {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::RefreshActiveInHierarchy() {
  const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // Descendants already agree with an unchanged value.
  if (active == activeInHierarchy_) return;
  // Stored before the recursion, because each child computes its own value from this one.
  activeInHierarchy_ = active;
  for (SceneObject* c : children_) c->RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool active) {
  if (active == activeSelf_ || destroyed_) return;
  bool parentLive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  // Only a change of the object's state in the hierarchy runs callbacks.
  if (parentLive) world_->OnActivationChanged(this);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Walks up from the new parent: a cycle would make the recursive refresh and the ancestor walks
  // endless. A null parent skips the loop and makes the object a root.
  for (SceneObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      Log("SetParent: \"" + name_ + "\" cannot go under \"" + parent->name_ + "\", which is " +
          (parent == this ? "itself" : "one of its own descendants") + "; it stays where it is");
      return;
    }
  }
  // Must be read before the relink, while the old parent still determines the placement. Only
  // position and rotation are restored below, not scale.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  bool wasLive = activeInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  transform_.parent_ = parent_ ? &parent_->transform_ : nullptr;
  if (parent_) parent_->children_.push_back(this);
  RefreshActiveInHierarchy();
  if (worldPositionStays) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
  }
  if (wasLive != activeInHierarchy()) world_->OnActivationChanged(this);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* cur = this;
  size_t start = 0;
  // For "a/b" the first pass takes "a" and moves start to 2, the second takes "b" and ends the
  // loop. With siblings of equal name only the first live one is followed, without backtracking.
  // An empty path leaves cur at this, which gives nullptr.
  while (cur && start < path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view part = path.substr(start, slash - start);
    const SceneObject* next = nullptr;
    for (SceneObject* c : cur->children_)
      if (!c->destroyed_ && c->name_ == part) {
        next = c;
        break;
      }
    cur = next;
    start = slash + 1;
  }
  return cur == this ? nullptr : const_cast<SceneObject*>(cur);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  c->transform_ = &transform_;
  c->world_ = world_;
  components_.push_back(std::move(component));
  world_->OnComponentAttached(c);
}

}  // namespace lapswap
