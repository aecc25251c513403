// 2D collisions: colliders follow their transforms, contact begins reach the
// body owner once per touch, and points are queried on a layer mask.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics2d.h"
#include "engine/world.h"
#include "recorder.h"

namespace lapswap::test {
namespace {

class Physics : public ::testing::Test {
 protected:
  // An object moved by code, with a circle collider on a child "Body" and the
  // Rigidbody2D on the root, so contacts are heard by the root.
  SceneObject* Runner(const std::string& name, Vec3 at) {
    SceneObject* root = world.Create(name);
    root->transform().localPosition = at;
    root->AddComponent<Rigidbody2D>();
    root->AddComponent<Recorder>(&log, name);
    SceneObject* body = world.Create("Body", root);
    body->AddComponent<CircleCollider2D>()->radius = 0.5f;
    body->AddComponent<Recorder>(&log, name + "Body");
    return root;
  }
  SceneObject* Box(const std::string& name, Vec3 at, Vec2 size) {
    SceneObject* o = world.Create(name);
    o->transform().localPosition = at;
    o->AddComponent<BoxCollider2D>()->size = size;
    o->AddComponent<Recorder>(&log, name);
    return o;
  }
  void Step() {
    log.clear();
    world.Frame(world.time.fixedDeltaTime);
  }
  Log Contacts() const {
    Log out;
    for (const auto& e : log)
      if (e.find("Collision") != std::string::npos) out.push_back(e);
    std::sort(out.begin(), out.end());  // the two sides of one contact come in either order
    return out;
  }

  World world;
  Log log;
};

TEST_F(Physics, ContactBeginsOnceBetweenObjectsMovedByCodeAndAgainAfterTheyPart) {
  SceneObject* a = Runner("A", {0, 0, 0});
  SceneObject* b = Runner("B", {5, 0, 0});
  Step();
  EXPECT_TRUE(Contacts().empty());

  b->transform().localPosition = {0.9f, 0, 0};
  Step();
  EXPECT_EQ(Contacts(), (Log{"A.Collision(Body)", "B.Collision(Body)"}))
      << "heard by the Rigidbody2D owner, told the other collider's object";
  b->transform().localPosition = {0.8f, 0, 0};
  Step();
  EXPECT_TRUE(Contacts().empty()) << "no repeat while still touching";

  b->transform().localPosition = {3, 0, 0};
  Step();
  a->transform().localPosition = {2.2f, 0, 0};
  Step();
  EXPECT_EQ(Contacts().size(), 2u) << "a new touch begins again";
}

TEST_F(Physics, ObjectWithoutRigidbodyHearsItsOwnContacts) {
  Runner("A", {0, 0, 0});
  Box("Wall", {0.7f, 0, 0}, {0.5f, 4});
  Step();
  EXPECT_EQ(Contacts(), (Log{"A.Collision(Wall)", "Wall.Collision(Body)"}));
}

TEST_F(Physics, CollidersFollowTheirTransformsScaleAndOffset) {
  struct Case {
    const char* what;
    Vec3 wallAt;
    Vec3 wallScale;
    Vec2 wallOffset;
    bool touches;
  };
  const Case cases[] = {
      {"apart", {2, 0, 0}, {1, 1, 1}, {}, false},
      {"scaled up to reach", {2, 0, 0}, {4, 1, 1}, {}, true},
      {"offset towards the circle", {2, 0, 0}, {1, 1, 1}, {-1.2f, 0}, true},
      {"touching without offset", {0.9f, 0, 0}, {1, 1, 1}, {}, true},
      {"offset away from the circle", {0.9f, 0, 0}, {1, 1, 1}, {1, 0}, false},
  };
  for (const Case& c : cases) {
    World w;
    SceneObject* circle = w.Create("Circle");
    circle->AddComponent<CircleCollider2D>()->radius = 0.5f;
    circle->AddComponent<Recorder>(&log, "Circle");
    SceneObject* wall = w.Create("Wall");
    wall->transform().localPosition = c.wallAt;
    wall->transform().localScale = c.wallScale;
    auto* box = wall->AddComponent<BoxCollider2D>();
    box->size = {1, 1};
    box->offset = c.wallOffset;
    log.clear();
    w.Frame(w.time.fixedDeltaTime);
    EXPECT_EQ(Contacts().size(), c.touches ? 1u : 0u) << c.what;
  }
}

// A circle on a child stands where the child does, whether the child only
// turns under its parent (placed from the parent) or has a place, a scale
// or an offset of its own.
TEST_F(Physics, ACircleOnAChildStandsWhereTheChildStands) {
  struct Case {
    const char* what;
    Vec3 localPosition;
    Vec3 localScale;
    Vec2 offset;
    Vec2 inside, outside;  ///< world points
  };
  // The parent stands at (3, 1), turned a quarter to the left and scaled 2.
  const Case cases[] = {
      {"only turned", {0, 0, 0}, {1, 1, 1}, {}, {3.9f, 1}, {4.1f, 1}},
      {"at -0", {-0.0f, 0, -0.0f}, {1, 1, 1}, {}, {3.9f, 1}, {4.1f, 1}},
      {"placed off the origin", {1, 0, 0}, {1, 1, 1}, {}, {3, 3.9f}, {3.9f, 1}},
      {"scaled", {0, 0, 0}, {2, 2, 1}, {}, {4.9f, 1}, {5.1f, 1}},
      {"offset", {0, 0, 0}, {1, 1, 1}, {1, 0}, {2, 3.6f}, {3.9f, 1}},  // turned 120° in all
  };
  for (const Case& c : cases) {
    World w;
    SceneObject* parent = w.Create("Parent");
    parent->transform().localPosition = {3, 1, 0};
    parent->transform().localRotation = Quat::Euler(0, 0, 90);
    parent->transform().localScale = {2, 2, 2};
    SceneObject* child = w.Create("Child", parent);
    child->transform().localPosition = c.localPosition;
    child->transform().localRotation = Quat::Euler(0, 0, 30);
    child->transform().localScale = c.localScale;
    auto* circle = child->AddComponent<CircleCollider2D>();
    circle->radius = 0.5f;
    circle->offset = c.offset;
    EXPECT_EQ(w.physics().OverlapPoint(c.inside, ~0u), child) << c.what;
    EXPECT_EQ(w.physics().OverlapPoint(c.outside, ~0u), nullptr) << c.what;
    // The parent moves on: the circle goes with it.
    parent->transform().localPosition = {-3, 1, 0};
    const Vec2 moved{c.inside.x - 6, c.inside.y};
    EXPECT_EQ(w.physics().OverlapPoint(moved, ~0u), child) << c.what << ", moved";
    EXPECT_EQ(w.physics().OverlapPoint(c.inside, ~0u), nullptr) << c.what << ", moved";
  }
}

// A circle off its object's origin turns with the object; one about the
// origin stays where it is whatever the turn.
TEST_F(Physics, TurningCarriesAnOffsetCircleRound) {
  SceneObject* offset = world.Create("Offset");
  auto* circle = offset->AddComponent<CircleCollider2D>();
  circle->radius = 0.3f;
  circle->offset = {1, 0};
  SceneObject* centred = world.Create("Centred");
  centred->transform().localPosition = {5, 0, 0};
  centred->AddComponent<CircleCollider2D>()->radius = 0.3f;
  for (SceneObject* o : {offset, centred}) o->transform().localRotation = Quat::Euler(0, 0, 90);
  EXPECT_EQ(world.physics().OverlapPoint({0, 1}, ~0u), offset);
  EXPECT_EQ(world.physics().OverlapPoint({1, 0}, ~0u), nullptr);
  EXPECT_EQ(world.physics().OverlapPoint({5, 0}, ~0u), centred);
  offset->transform().localRotation = Quat::Euler(0, 0, 180);
  EXPECT_EQ(world.physics().OverlapPoint({-1, 0}, ~0u), offset);
  EXPECT_EQ(world.physics().OverlapPoint({0, 1}, ~0u), nullptr);
}

TEST_F(Physics, DisabledColliderNeitherTouchesNorIsFound) {
  Runner("A", {0, 0, 0});
  SceneObject* wall = Box("Wall", {0.6f, 0, 0}, {1, 1});
  wall->GetComponent<BoxCollider2D>()->SetEnabled(false);
  Step();
  EXPECT_TRUE(Contacts().empty());
  EXPECT_EQ(world.physics().OverlapPoint({0.9f, 0}, ~0u), nullptr);
}

TEST_F(Physics, PointQueryHonoursTheLayerMaskAndTheCurrentTransform) {
  SceneObject* low = Box("Low", {0, 0, 0}, {2, 2});
  SceneObject* high = Box("High", {10, 0, 0}, {2, 2});
  low->layer = 0;
  high->layer = 5;
  struct Case {
    Vec2 point;
    uint32_t mask;
    SceneObject* expected;
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, ~0u, low},    {{0.5f, 0.5f}, 1u << 5, nullptr}, {{10, 0}, 1u << 5, high},
      {{10, 0}, 1u << 0, nullptr}, {{3, 3}, ~0u, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(world.physics().OverlapPoint(c.point, c.mask), c.expected) << c.point.x << "," << c.point.y;
  low->transform().localPosition = {20, 20, 0};
  EXPECT_EQ(world.physics().OverlapPoint({20.5f, 19.5f}, 1u), low) << "synchronised before the query";
}

}  // namespace
}  // namespace lapswap::test
