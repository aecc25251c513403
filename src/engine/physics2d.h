// 2D collision on Box2D's broad-phase and shape overlap tests: colliders
// follow their object's transform, contact begins reach the components of the
// body's owner, points can be queried on a layer mask. Every body is moved by
// code and nothing is simulated, so no Box2D world is stepped: a collider's
// proxy moves only when its object's pose or shape changed (swept from its
// last place, as a moving body's is) and its shape left the room its proxy
// was given, and contacts live in a list kept as
// Box2D's contact manager keeps it (new ones first, ended when their fat
// boxes part), so they begin in the same order as in a world.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace lapswap {

/// Marks its object as the owner of a body: contacts of colliders on this
/// object or its descendants are reported to this object's components.
class Rigidbody2D final : public ComponentOf<Rigidbody2D> {};

/// Base of the collider shapes. `offset` is in the object's local units.
class Collider2D : public Component {
 public:
  Vec2 offset;

  ~Collider2D() override;
  void OnEnable() override;
  void OnDisable() override;

  /// The object whose components hear this collider's contacts.
  SceneObject& bodyOwner() const;

 protected:
  Collider2D() = default;
  Collider2D(const Collider2D& other) : Component(other), offset(other.offset) {}

  /// Shape parameters in world units for the current scale (a circle: radius,
  /// offset x, y; a box: width, height, offset x, y); a change rebuilds the shape.
  using ShapeKey = std::array<float, 4>;

  /// A shape only follows its object: the world never calls it per frame.
  uint8_t FrameSteps() const override { return 0; }

 private:
  friend class Physics2D;
  virtual ShapeKey Key(Vec3 worldScale) const = 0;
  virtual bool IsCircle() const = 0;
  /// Index of its body in Physics2D; -1 while not registered.
  int body_ = -1;
};

class CircleCollider2D final : public Collider2D {
 public:
  float radius = 0.5f;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<CircleCollider2D>(*this); }

 private:
  ShapeKey Key(Vec3 worldScale) const override;
  bool IsCircle() const override { return true; }
};

class BoxCollider2D final : public Collider2D {
 public:
  Vec2 size{1, 1};
  std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider2D>(*this); }

 private:
  ShapeKey Key(Vec3 worldScale) const override;
  bool IsCircle() const override { return false; }
};

class Physics2D {
 public:
  Physics2D();
  ~Physics2D();

  /// Moves the colliders whose object moved, finds the contacts that began,
  /// and delivers them.
  void Step();
  /// The object of the first collider containing point `p` whose layer is in `layerMask`, or nullptr.
  SceneObject* OverlapPoint(Vec2 p, uint32_t layerMask);
  size_t colliderCount() const { return colliders_.size(); }

 private:
  friend class Collider2D;
  struct State;
  void Register(Collider2D* c);
  void Unregister(Collider2D* c);
  void SyncAll();
  void Deliver();

  std::unique_ptr<State> state_;
  std::vector<Collider2D*> colliders_;  ///< registration order: the order they are moved in
  std::vector<std::pair<Collider2D*, Collider2D*>> begun_;
  std::vector<std::pair<Collider2D*, Collider2D*>> delivering_;
  std::vector<Component*> listeners_;
};

}  // namespace lapswap
