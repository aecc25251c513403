// 2D collision on Box2D: colliders follow their object's transform, contact
// begins reach the components of the body's owner, points can be queried on
// a layer mask. Every body is moved by code; Box2D only detects overlaps.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

class b2World;
class b2Body;

namespace lapswap {

class Collider2D;

/// Marks its object as the owner of a body: contacts of colliders on this
/// object or its descendants are reported to this object's components.
class Rigidbody2D : public ComponentOf<Rigidbody2D> {};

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

 private:
  friend class Physics2D;
  /// Shape parameters in world units for the current scale; a change rebuilds the fixture.
  virtual std::vector<float> ShapeKey() const = 0;
  b2Body* body_ = nullptr;
  std::vector<float> builtKey_;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<CircleCollider2D>(*this); }

 private:
  std::vector<float> ShapeKey() const override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider2D>(*this); }

 private:
  std::vector<float> ShapeKey() const override;
};

class Physics2D {
 public:
  Physics2D();
  ~Physics2D();

  /// Moves every collider to its object, steps, and delivers contact begins.
  void Step(float dt);
  /// The object of the first collider containing point `p` whose layer is in `layerMask`, or nullptr.
  SceneObject* OverlapPoint(Vec2 p, uint32_t layerMask);
  size_t colliderCount() const { return colliders_.size(); }

 private:
  friend class Collider2D;
  class ContactListener;
  void Register(Collider2D* c);
  void Unregister(Collider2D* c);
  void Sync(Collider2D* c);
  void SyncAll();

  std::unique_ptr<b2World> b2world_;
  std::unique_ptr<ContactListener> listener_;
  std::vector<Collider2D*> colliders_;
  std::vector<std::pair<Collider2D*, Collider2D*>> begun_;
};

}  // namespace lapswap
