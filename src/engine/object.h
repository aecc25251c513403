// A scene object: name, tag, layer, active flag, place in the hierarchy,
// transform and the components it owns. Objects are owned by the World.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/transform.h"

namespace lapswap {

class World;

class SceneObject {
 public:
  SceneObject(World& world, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and under active parents only.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates the object; callbacks run at once (see README).
  void SetActive(bool active);

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  /// Re-parents the object; with `worldPositionStays` its world placement is kept.
  void SetParent(SceneObject* parent, bool worldPositionStays = false);
  /// The descendant at a relative path "a/b/c" (active or not), or nullptr.
  SceneObject* FindChild(std::string_view path) const;

  /// Constructs a component of type T on this object.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  /// Takes over `component`, made and filled before its object existed, as
  /// if AddComponent had constructed it here; returns it.
  template <class T>
  T* AttachComponent(std::unique_ptr<T> component) {
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  /// The first live T on this object or, failing that, on its nearest ancestor that has one; nullptr if none.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Kept alive across scene loads (applies to root objects).
  void DontDestroyOnLoad() { dontDestroyOnLoad_ = true; }
  bool survivesSceneLoad() const { return dontDestroyOnLoad_; }
  bool destroyed() const { return destroyed_; }

 private:
  friend class World;
  template <class>
  friend class Handle;
  void Attach(std::unique_ptr<Component> component);
  /// Brings activeInHierarchy_ of this object and its descendants up to date
  /// after its own active flag or its parent changed.
  void RefreshActiveInHierarchy();

  World* world_;
  HandleId handleId_;  // issued by World::Create
  std::string name_;
  Transform transform_;
  bool activeSelf_ = true;
  /// activeSelf_ of this object and of every ancestor, kept as they change:
  /// every frame asks it of every component it calls.
  bool activeInHierarchy_ = true;
  bool dontDestroyOnLoad_ = false;
  bool destroyed_ = false;
  bool awaitingBuild_ = false;  // made inside a BuildScope that has not ended yet
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace lapswap
