#include "engine/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace lapswap {

class Physics2D::ContactListener : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactListener(Physics2D& p) : p_(p) {}
  void BeginContact(b2Contact* contact) override {
    auto* a = reinterpret_cast<Collider2D*>(contact->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(contact->GetFixtureB()->GetUserData().pointer);
    if (a && b) p_.begun_.emplace_back(a, b);
  }
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    auto* a = reinterpret_cast<Collider2D*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(fb->GetUserData().pointer);
    // Colliders of one body never touch each other.
    return a && b && &a->bodyOwner() != &b->bodyOwner();
  }

 private:
  Physics2D& p_;
};

// ---------------------------------------------------------------- colliders

Collider2D::~Collider2D() {
  if (body_) world().physics().Unregister(this);
}

void Collider2D::OnEnable() { world().physics().Register(this); }
void Collider2D::OnDisable() { world().physics().Unregister(this); }

SceneObject& Collider2D::bodyOwner() const {
  for (SceneObject* o = &gameObject(); o; o = o->parent())
    if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->enabled()) return *o;
  return gameObject();
}

std::vector<float> CircleCollider2D::ShapeKey() const {
  Vec3 s = transform().lossyScale();
  float k = std::max(std::fabs(s.x), std::fabs(s.y));
  return {radius * k, offset.x * s.x, offset.y * s.y};
}

std::vector<float> BoxCollider2D::ShapeKey() const {
  Vec3 s = transform().lossyScale();
  return {size.x * std::fabs(s.x), size.y * std::fabs(s.y), offset.x * s.x, offset.y * s.y};
}

// ---------------------------------------------------------------- world

Physics2D::Physics2D()
    : b2world_(std::make_unique<b2World>(b2Vec2(0, 0))), listener_(std::make_unique<ContactListener>(*this)) {
  b2world_->SetContactListener(listener_.get());
  b2world_->SetContactFilter(listener_.get());
}

Physics2D::~Physics2D() = default;

void Physics2D::Register(Collider2D* c) {
  if (c->body_) return;
  b2BodyDef def;
  def.type = b2_dynamicBody;  // at least one dynamic body is needed for a contact
  def.gravityScale = 0;
  def.allowSleep = false;
  def.fixedRotation = true;
  c->body_ = b2world_->CreateBody(&def);
  c->builtKey_.clear();
  colliders_.push_back(c);
  Sync(c);
}

void Physics2D::Unregister(Collider2D* c) {
  if (!c->body_) return;
  b2world_->DestroyBody(c->body_);
  c->body_ = nullptr;
  std::erase(colliders_, c);
  std::erase_if(begun_, [c](auto& p) { return p.first == c || p.second == c; });
}

void Physics2D::Sync(Collider2D* c) {
  std::vector<float> key = c->ShapeKey();
  if (key != c->builtKey_) {
    while (b2Fixture* f = c->body_->GetFixtureList()) c->body_->DestroyFixture(f);
    b2FixtureDef fd;
    fd.isSensor = true;  // overlap only: code, not the solver, moves everything
    fd.filter.categoryBits = static_cast<uint16_t>(1u << (c->gameObject().layer & 15));
    fd.filter.maskBits = 0xFFFF;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    b2CircleShape circle;
    b2PolygonShape box;
    if (dynamic_cast<CircleCollider2D*>(c)) {
      circle.m_radius = std::max(key[0], 1e-4f);
      circle.m_p.Set(key[1], key[2]);
      fd.shape = &circle;
    } else {
      box.SetAsBox(std::max(key[0] * 0.5f, 1e-4f), std::max(key[1] * 0.5f, 1e-4f), b2Vec2(key[2], key[3]), 0);
      fd.shape = &box;
    }
    c->body_->CreateFixture(&fd);
    c->builtKey_ = std::move(key);
  }
  Transform& t = c->transform();
  Vec3 p = t.position();
  Vec3 right = t.rotation() * Vec3{1, 0, 0};
  float angle = std::atan2(right.y, right.x);
  c->body_->SetTransform(b2Vec2(p.x, p.y), angle);
  c->body_->SetLinearVelocity(b2Vec2(0, 0));
}

void Physics2D::SyncAll() {
  for (Collider2D* c : colliders_) Sync(c);
}

void Physics2D::Step(float dt) {
  SyncAll();
  b2world_->Step(dt, 1, 1);
  // Deliver after the step: handlers may create or remove colliders.
  auto begun = std::move(begun_);
  begun_.clear();
  for (auto& [a, b] : begun) {
    // A handler may have disabled either collider in the meantime.
    auto live = [this](Collider2D* c) { return std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end(); };
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
      if (!live(self) || !live(other)) continue;
      SceneObject& owner = self->bodyOwner();
      SceneObject& hit = other->gameObject();
      std::vector<Component*> comps;
      for (auto& comp : owner.components()) comps.push_back(comp.get());
      for (Component* comp : comps)
        if (live(self) && comp->isActiveAndEnabled()) comp->OnCollisionEnter2D(hit);
    }
  }
}

SceneObject* Physics2D::OverlapPoint(Vec2 p, uint32_t layerMask) {
  SyncAll();
  struct Query : b2QueryCallback {
    b2Vec2 point;
    uint32_t mask;
    Collider2D* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
      if (!c || !(mask & (1u << (c->gameObject().layer & 31)))) return true;
      if (!f->TestPoint(point)) return true;
      found = c;
      return false;
    }
  } q;
  q.point.Set(p.x, p.y);
  q.mask = layerMask;
  b2AABB box;
  box.lowerBound.Set(p.x - 1e-3f, p.y - 1e-3f);
  box.upperBound.Set(p.x + 1e-3f, p.y + 1e-3f);
  b2world_->QueryAABB(&q, box);
  return q.found ? &q.found->gameObject() : nullptr;
}

}  // namespace lapswap
