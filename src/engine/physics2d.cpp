#include "engine/physics2d.h"

#include <box2d/b2_broad_phase.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "engine/circles_touch.h"
#include "engine/math.h"
#include "engine/world.h"

namespace lapswap {
namespace {
/// A contact's two ends: the edge of its first body and the edge of its second.
constexpr int kSides = 2;
/// Room a proxy is given round its body's box, in world units (a runner's
/// body is about two thirds of a unit across). A body moves through it for
/// many steps before its proxy is taken out of the tree and put back; the
/// wider boxes bring more pairs to test shape against shape, which for two
/// circles costs far less than the tree's work saved.
constexpr float kMargin = 0.75f;
}  // namespace

/// What Box2D keeps of a body with one sensor fixture, and its contacts.
struct Physics2D::State {
  struct Body {
    Collider2D* collider = nullptr;  ///< nullptr: a free slot
    int proxy = b2BroadPhase::e_nullProxy;
    b2Transform xf;
    bool posed = false;  ///< x, y and angle below were applied to xf and `box`
    float x = 0, y = 0, angle = 0;
    bool built = false;
    Collider2D::ShapeKey key{};
    bool circle = true;
    b2CircleShape circleShape;
    b2PolygonShape boxShape;
    int edges = -1;  ///< the first edge of its contact list
    b2AABB box;      ///< its shape's box where it was last placed
    b2AABB roomy;    ///< the box its proxy was last given: room to move in

    Body() { xf.SetIdentity(); }
    /// A new body at the origin without a shape; the shapes are set when it is built.
    void Reset(Collider2D* c) {
      collider = c;
      proxy = b2BroadPhase::e_nullProxy;
      xf.SetIdentity();
      posed = false;
      built = false;
      edges = -1;
    }
    const b2Shape* shape() const {
      return circle ? static_cast<const b2Shape*>(&circleShape) : static_cast<const b2Shape*>(&boxShape);
    }
  };
  /// A pair of bodies whose fat boxes overlap. Edge `2 * index + side` links
  /// it into the contact list of body a (side 0) or b (side 1).
  struct Contact {
    int a = -1, b = -1;
    bool touching = false;
    int prev = -1, next = -1;
    int edgePrev[kSides] = {-1, -1};
    int edgeNext[kSides] = {-1, -1};
  };

  b2BroadPhase broadPhase;
  std::vector<Body> bodies;
  std::vector<int> freeBodies;
  std::vector<Contact> contacts;
  std::vector<int> freeContacts;
  int contactList = -1;  ///< newest first, as Box2D's contact manager keeps it

  static void* UserData(int body) { return reinterpret_cast<void*>(static_cast<uintptr_t>(body) + 1); }
  static int BodyOf(void* userData) { return static_cast<int>(reinterpret_cast<uintptr_t>(userData) - 1); }
  static int ContactOf(int edge) { return edge / kSides; }
  static int SideOf(int edge) { return edge % kSides; }
  int& EdgeHead(int contact, int side) {
    Contact& k = contacts[static_cast<size_t>(contact)];
    return bodies[static_cast<size_t>(side == 0 ? k.a : k.b)].edges;
  }
  int Other(int edge) const {
    const Contact& k = contacts[static_cast<size_t>(ContactOf(edge))];
    return SideOf(edge) == 0 ? k.b : k.a;
  }

  int NewBody(Collider2D* c) {
    int index;
    if (!freeBodies.empty()) {
      index = freeBodies.back();
      freeBodies.pop_back();
    } else {
      index = static_cast<int>(bodies.size());
      bodies.emplace_back();
    }
    bodies[static_cast<size_t>(index)].Reset(c);
    return index;
  }

  /// Box2D's AddPair: a new contact between two bodies of different owners
  /// that have none yet, put first in the list. A circle meeting a box is
  /// stored box first, as Box2D's contact factory swaps it.
  void AddPair(void* userDataA, void* userDataB) {
    int a = BodyOf(userDataA), b = BodyOf(userDataB);
    if (a == b) return;
    for (int e = bodies[static_cast<size_t>(b)].edges; e != -1;
         e = contacts[static_cast<size_t>(ContactOf(e))].edgeNext[SideOf(e)])
      if (Other(e) == a) return;
    Collider2D* ca = bodies[static_cast<size_t>(a)].collider;
    Collider2D* cb = bodies[static_cast<size_t>(b)].collider;
    // Colliders of one body never touch each other.
    if (&ca->bodyOwner() == &cb->bodyOwner()) return;
    if (bodies[static_cast<size_t>(a)].circle && !bodies[static_cast<size_t>(b)].circle) std::swap(a, b);

    int index;
    if (!freeContacts.empty()) {
      index = freeContacts.back();
      freeContacts.pop_back();
    } else {
      index = static_cast<int>(contacts.size());
      contacts.emplace_back();
    }
    Contact& k = contacts[static_cast<size_t>(index)];
    k = Contact{};
    k.a = a;
    k.b = b;
    k.next = contactList;
    if (contactList != -1) contacts[static_cast<size_t>(contactList)].prev = index;
    contactList = index;
    for (int side = 0; side < kSides; ++side) {
      int& head = EdgeHead(index, side);
      k.edgeNext[side] = head;
      if (head != -1) contacts[static_cast<size_t>(ContactOf(head))].edgePrev[SideOf(head)] = index * kSides + side;
      head = index * kSides + side;
    }
  }

  void DestroyContact(int index) {
    Contact& k = contacts[static_cast<size_t>(index)];
    if (k.prev != -1) contacts[static_cast<size_t>(k.prev)].next = k.next;
    if (k.next != -1) contacts[static_cast<size_t>(k.next)].prev = k.prev;
    if (contactList == index) contactList = k.next;
    for (int side = 0; side < kSides; ++side) {
      int prev = k.edgePrev[side], next = k.edgeNext[side];
      if (prev != -1) contacts[static_cast<size_t>(ContactOf(prev))].edgeNext[SideOf(prev)] = next;
      if (next != -1) contacts[static_cast<size_t>(ContactOf(next))].edgePrev[SideOf(next)] = prev;
      int& head = EdgeHead(index, side);
      if (head == index * kSides + side) head = next;
    }
    k.a = k.b = -1;
    freeContacts.push_back(index);
  }

  void DestroyContactsOf(int body) {
    while (bodies[static_cast<size_t>(body)].edges != -1)
      DestroyContact(ContactOf(bodies[static_cast<size_t>(body)].edges));
  }

  /// Box2D's Collide: contacts whose fat boxes parted end; the others are
  /// tested shape against shape (two circles without Box2D's general
  /// routine, to the same answer), and those that start touching are noted.
  void Collide(std::vector<std::pair<Collider2D*, Collider2D*>>& begun) {
    for (int c = contactList; c != -1;) {
      Contact& k = contacts[static_cast<size_t>(c)];
      const Body& a = bodies[static_cast<size_t>(k.a)];
      const Body& b = bodies[static_cast<size_t>(k.b)];
      int next = k.next;
      if (!broadPhase.TestOverlap(a.proxy, b.proxy)) {
        DestroyContact(c);
        c = next;
        continue;
      }
      const bool touching = a.circle && b.circle ? CirclesTouch(a.circleShape, a.xf, b.circleShape, b.xf)
                                                 : b2TestOverlap(a.shape(), 0, b.shape(), 0, a.xf, b.xf);
      if (touching && !k.touching) begun.emplace_back(a.collider, b.collider);
      k.touching = touching;
      c = next;
    }
  }

  /// The body's shape for the collider's current scale, with a new proxy
  /// where the body stands (Box2D's DestroyFixture then CreateFixture).
  void Rebuild(int index, const Collider2D::ShapeKey& key) {
    Body& body = bodies[static_cast<size_t>(index)];
    if (body.proxy != b2BroadPhase::e_nullProxy) {
      DestroyContactsOf(index);
      broadPhase.DestroyProxy(body.proxy);
    }
    body.circle = body.collider->IsCircle();
    if (body.circle) {
      body.circleShape.m_radius = std::max(key[0], 1e-4f);
      body.circleShape.m_p.Set(key[1], key[2]);
    } else {
      body.boxShape.SetAsBox(std::max(key[0] * 0.5f, 1e-4f), std::max(key[1] * 0.5f, 1e-4f), b2Vec2(key[2], key[3]), 0);
    }
    b2AABB box;
    body.shape()->ComputeAABB(&box, body.xf, 0);
    body.proxy = broadPhase.CreateProxy(box, UserData(index));
    body.roomy = box;
    body.key = key;
    body.built = true;
  }

  /// Box2D's moving-body synchronisation: the body placed, its proxy moved
  /// to the box swept from its last place to the new one, with the
  /// displacement between them (none for a jump), and grown by kMargin.
  /// While the body's box stays inside that, the tree is left as it is:
  /// Box2D's own margin is a tenth of a unit, which a body turning with the
  /// track or changing lanes leaves every step or two, and each time it is
  /// taken out of the tree and put back. Which pairs touch in a step does
  /// not depend on the proxies' boxes, as long as they hold the shapes;
  /// only their order within the step does.
  void Place(Body& body, float x, float y, float angle) {
    // The sine and cosine of +0 are exactly 0 and 1: a circle about its
    // object's origin, which always stands at angle +0, needs no call for them.
    if (SameBits(angle, 0.0f)) {
      body.xf.p.Set(x, y);
      body.xf.q.SetIdentity();
    } else {
      body.xf.Set(b2Vec2(x, y), angle);
    }
    body.x = x;
    body.y = y;
    body.angle = angle;
    b2AABB box, swept;
    if (body.circle) {
      // b2CircleShape::ComputeAABB, inline.
      const b2Vec2 p = b2Mul(body.xf, body.circleShape.m_p);
      const float r = body.circleShape.m_radius;
      box.lowerBound.Set(p.x - r, p.y - r);
      box.upperBound.Set(p.x + r, p.y + r);
    } else {
      body.boxShape.ComputeAABB(&box, body.xf, 0);
    }
    // A body that jumped clear of where it stood was put there, not moved
    // there: it is placed as Box2D's SetTransform places one, unswept, so
    // its fat box does not stretch over the whole jump.
    const bool moved = body.posed && b2TestOverlap(body.box, box);
    const b2AABB& from = moved ? body.box : box;
    const b2Vec2 displacement = box.GetCenter() - from.GetCenter();
    body.posed = true;
    body.box = box;
    if (moved && body.roomy.Contains(box)) return;
    swept.Combine(from, box);
    const b2Vec2 margin(kMargin, kMargin);
    swept.lowerBound -= margin;
    swept.upperBound += margin;
    body.roomy = swept;
    broadPhase.MoveProxy(body.proxy, swept, displacement);
  }

  /// The placement that places the collider's shape: its own object's, or
  /// the parent's when the shape is a circle about the origin of an object
  /// that stands at its parent's origin with no scale of its own (a sprite
  /// only turned under a body). Such a circle is the same about either
  /// origin: under a finite parent placement the scale is the parent's to
  /// the bit (times one), and the position is the parent's but for the sign
  /// of a zero coordinate (the parent's plus the zero vector turned), which
  /// Box2D never sees, as the circle's centre is the position plus a zero at
  /// angle +0. So the object itself need not be placed.
  static const Transform::Pose& PoseFor(const Body& body) {
    const Collider2D& c = *body.collider;
    const Transform& own = c.transform();
    const Transform* up = own.parent();
    const Vec3 p = own.localPosition, s = own.localScale;
    if (!up || p.x != 0 || p.y != 0 || p.z != 0 || !SameBits(s, Vec3{1, 1, 1}) || c.offset.x != 0 || c.offset.y != 0 ||
        !(body.built ? body.circle : c.IsCircle()))
      return own.pose();
    const Transform::Pose& parent = up->pose();
    const Quat q = parent.rotation;
    const bool finite = std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                        std::isfinite(parent.scale.x) && std::isfinite(parent.scale.y) && std::isfinite(parent.scale.z);
    return finite ? parent : own.pose();
  }

  void Sync(int index) {
    Body& body = bodies[static_cast<size_t>(index)];
    const Transform::Pose& pose = PoseFor(body);
    Collider2D::ShapeKey key = body.collider->Key(pose.scale);
    if (!body.built || key != body.key) Rebuild(index, key);
    Vec3 p = pose.position;
    // A circle about its object's origin is the same shape at any angle:
    // only where it stands reaches Box2D.
    float angle = 0;
    if (!body.circle || key[1] != 0 || key[2] != 0) {
      Vec3 right = pose.rotation * Vec3{1, 0, 0};
      angle = std::atan2(right.y, right.x);
    }
    // A body that stays where it stood leaves the broad-phase as it is.
    if (body.posed && SameBits(body.x, p.x) && SameBits(body.y, p.y) && SameBits(body.angle, angle)) return;
    Place(body, p.x, p.y, angle);
  }
};

// ---------------------------------------------------------------- colliders

Collider2D::~Collider2D() {
  if (body_ >= 0) world().physics().Unregister(this);
}

void Collider2D::OnEnable() { world().physics().Register(this); }
void Collider2D::OnDisable() { world().physics().Unregister(this); }

SceneObject& Collider2D::bodyOwner() const {
  for (SceneObject* o = &gameObject(); o; o = o->parent())
    if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->enabled()) return *o;
  return gameObject();
}

Collider2D::ShapeKey CircleCollider2D::Key(Vec3 s) const {
  float k = std::max(std::fabs(s.x), std::fabs(s.y));
  return {radius * k, offset.x * s.x, offset.y * s.y, 0};
}

Collider2D::ShapeKey BoxCollider2D::Key(Vec3 s) const {
  return {size.x * std::fabs(s.x), size.y * std::fabs(s.y), offset.x * s.x, offset.y * s.y};
}

// ---------------------------------------------------------------- world

Physics2D::Physics2D() : state_(std::make_unique<State>()) {}

Physics2D::~Physics2D() = default;

void Physics2D::Register(Collider2D* c) {
  if (c->body_ >= 0) return;
  c->body_ = state_->NewBody(c);
  colliders_.push_back(c);
  state_->Sync(c->body_);
}

void Physics2D::Unregister(Collider2D* c) {
  if (c->body_ < 0) return;
  State::Body& body = state_->bodies[static_cast<size_t>(c->body_)];
  state_->DestroyContactsOf(c->body_);
  if (body.proxy != b2BroadPhase::e_nullProxy) state_->broadPhase.DestroyProxy(body.proxy);
  body.collider = nullptr;
  body.proxy = b2BroadPhase::e_nullProxy;
  state_->freeBodies.push_back(c->body_);
  c->body_ = -1;
  std::erase(colliders_, c);
  std::erase_if(begun_, [c](auto& p) { return p.first == c || p.second == c; });
}

void Physics2D::SyncAll() {
  for (Collider2D* c : colliders_) state_->Sync(c->body_);
}

void Physics2D::Step() {
  SyncAll();
  state_->broadPhase.UpdatePairs(state_.get());
  state_->Collide(begun_);
  Deliver();
}

void Physics2D::Deliver() {
  // After the step: handlers may create or remove colliders.
  delivering_.swap(begun_);
  begun_.clear();
  auto live = [this](Collider2D* c) { return std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end(); };
  for (auto& [a, b] : delivering_) {
    // A handler may have disabled either collider in the meantime.
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
      if (!live(self) || !live(other)) continue;
      SceneObject& owner = self->bodyOwner();
      SceneObject& hit = other->gameObject();
      listeners_.clear();
      for (auto& comp : owner.components()) listeners_.push_back(comp.get());
      for (Component* comp : listeners_)
        if (live(self) && comp->isActiveAndEnabled()) comp->OnCollisionEnter2D(hit);
    }
  }
  delivering_.clear();
}

SceneObject* Physics2D::OverlapPoint(Vec2 p, uint32_t layerMask) {
  SyncAll();
  struct Query {
    const State* state;
    b2Vec2 point;
    uint32_t mask;
    Collider2D* found = nullptr;
    bool QueryCallback(int proxy) {
      const State::Body& body = state->bodies[static_cast<size_t>(State::BodyOf(state->broadPhase.GetUserData(proxy)))];
      Collider2D* c = body.collider;
      if (!(mask & (1u << (c->gameObject().layer & 31)))) return true;
      if (!body.shape()->TestPoint(body.xf, point)) return true;
      found = c;
      return false;
    }
  } q{state_.get(), b2Vec2(p.x, p.y), layerMask};
  b2AABB box;
  box.lowerBound.Set(p.x - 1e-3f, p.y - 1e-3f);
  box.upperBound.Set(p.x + 1e-3f, p.y + 1e-3f);
  state_->broadPhase.Query(&q, box);
  return q.found ? &q.found->gameObject() : nullptr;
}

}  // namespace lapswap
