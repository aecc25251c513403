// Base of every behaviour attached to a scene object. The world calls the
// virtual callbacks at fixed moments; see src/engine/README.md for the order.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/handle.h"

namespace lapswap {

class SceneObject;
class Transform;
class World;

/// Methods a component exposes by name, for delayed calls and messages.
class MethodTable {
 public:
  void Add(const std::string& name, std::function<void()> fn);
  void Add(const std::string& name, std::function<void(const std::any&)> fn);
  bool Has(const std::string& name) const;
  /// Calls the method; false when no method has that name.
  bool Call(const std::string& name, const std::any& arg) const;

 private:
  std::map<std::string, std::function<void(const std::any&)>> methods_;
};

class Component {
 public:
  /// The per-frame steps a component may override, as bits: the world calls
  /// only the ones its class overrides.
  enum FrameStep : uint8_t {
    kFixedUpdateStep = 1,
    kOnInputStep = 2,
    kUpdateStep = 4,
    kEveryFrameStep = kFixedUpdateStep | kOnInputStep | kUpdateStep,
  };

  Component() = default;
  /// Copies configuration only: the copy belongs to no object and has run no callback.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  /// A copy of this component for Instantiate (see ComponentOf).
  virtual std::unique_ptr<Component> Clone() const = 0;

  SceneObject& gameObject() const { return *owner_; }
  /// Its object's transform and world, kept from when it was attached: most
  /// callbacks ask for one of them, many every frame.
  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle callbacks. Awake runs when the component is created on an active
  // object, otherwise at the object's first activation.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  /// The frame's input, before any Update: what a tap sets going moves in the same frame.
  virtual void OnInput() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnCollisionEnter2D(SceneObject& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  /// Calls the method named `name` after `delay` seconds of game time. A
  /// name the component does not declare is logged (once) and not scheduled.
  void Invoke(const std::string& name, float delay);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& name) const;
  /// Runs `fn` at the end of the current frame (after the delayed calls).
  void AtEndOfFrame(std::function<void()> fn);

  /// Calls a method exposed by DeclareMethods; false when there is none.
  bool CallMethod(const std::string& name, const std::any& arg = {});
  /// The component's class name without the namespace ("QuendleScript"), for messages.
  std::string TypeName() const;
  /// A tag unique to the class that ComponentOf was given (nullptr for other
  /// classes): a final class is told from any other by it at a glance.
  virtual const void* ClassTag() const { return nullptr; }

 protected:
  /// Override to expose methods by name (for Invoke and SendMessage).
  virtual void DeclareMethods(MethodTable& /*methods*/) {}
  /// The frame steps this component's class overrides (FrameStep bits);
  /// every one unless the class says otherwise (ComponentOf does).
  virtual uint8_t FrameSteps() const { return kEveryFrameStep; }

 private:
  friend class SceneObject;
  friend class World;
  template <class>
  friend class Handle;
  SceneObject* owner_ = nullptr;
  Transform* transform_ = nullptr;
  World* world_ = nullptr;
  HandleId handleId_;  // issued when attached
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool destroyed_ = false;
  uint8_t frameSteps_ = kEveryFrameStep;  // FrameSteps(), taken when attached
  const MethodTable& Methods();

  std::unique_ptr<MethodTable> methods_;
};

/// Logs (once per name and set of component types) a message that no component of `target` declares.
void ReportUnknownMessage(const SceneObject& target, const std::string& name, const std::string& types);

/// Gives a component its Clone() by copy construction, and tells the world
/// which frame steps Derived overrides, so that the others are never called.
template <class Derived>
class ComponentOf : public Component {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  const void* ClassTag() const override { return &kClassTag; }
  static constexpr const void* Tag() { return &kClassTag; }

 protected:
  uint8_t FrameSteps() const override {
    // A class derived from Derived may override more: only Derived is known here.
    if (typeid(*this) != typeid(Derived)) return kEveryFrameStep;
    // A step Derived does not declare (nor inherits from between) is Component's own.
    uint8_t steps = 0;
    if (!std::is_same_v<decltype(&Derived::FixedUpdate), void (Component::*)()>) steps |= kFixedUpdateStep;
    if (!std::is_same_v<decltype(&Derived::OnInput), void (Component::*)()>) steps |= kOnInputStep;
    if (!std::is_same_v<decltype(&Derived::Update), void (Component::*)()>) steps |= kUpdateStep;
    return steps;
  }

 private:
  static constexpr char kClassTag = 0;
};

/// `c` as a T, or nullptr. A final class given to ComponentOf is known by its
/// tag, which spares dynamic_cast's walk through the classes' names (a
/// component looked for is passed over by every other one on its object).
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_final_v<T> && std::is_base_of_v<ComponentOf<T>, T>) {
    return c->ClassTag() == ComponentOf<T>::Tag() ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

}  // namespace lapswap
