// World placements follow every change of a local field anywhere up the
// chain, bit for bit as a chain read for the first time gives them, however
// many times they were read before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/world.h"

namespace lapswap {
namespace {

/// Root, middle and leaf, placed as in `locals`.
struct Chain {
  World& world;
  std::vector<SceneObject*> objects;

  // Each object created becomes the parent of the next, because the assignment to parent sits
  // inside the push_back call. The first call passes nullptr, so Root has no parent, and index 0
  // is the top of the chain.
  explicit Chain(World& w) : world(w) {
    SceneObject* parent = nullptr;
    for (const char* name : {"Root", "Middle", "Leaf"}) objects.push_back(parent = world.Create(name, parent));
  }
  // There is no bounds check, so an index must be 0, 1 or 2.
  Transform& operator[](size_t i) { return objects[i]->transform(); }
};

// Copies just the three local fields, the inputs of a placement. Nothing derived from them travels
// along, so the target chain has to work out its world values by itself.
void CopyLocals(Chain& from, Chain& to) {
  for (size_t i = 0; i < 3; ++i) {
    to[i].localPosition = from[i].localPosition;
    to[i].localRotation = from[i].localRotation;
    to[i].localScale = from[i].localScale;
  }
}

// Compares bytes instead of values. It tells 0.0f from -0.0f, which == calls equal, and accepts
// two NaNs of the same bits, which == calls different. T must be free of padding, since padding
// bytes would be compared too.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(TransformPlacement, FollowsEveryChangeUpTheChain) {
  World world;
  Chain kept(world);
  kept[0].localPosition = {3, -2, 0};
  kept[0].localRotation = Quat::Euler(0, 0, 30);
  kept[1].localPosition = {0.4f, 0, 0};
  kept[1].localRotation = Quat::Euler(90, 180, 0);
  kept[2].localScale = {0.8f, 0.8f, 1};

  struct Change {
    const char* what;
    std::function<void(Chain&)> apply;
  };
  // The changes pile up: the chain is not reset between rows, so the later rows run on a root that
  // is already moved, turned and scaled and on a mirrored middle. Reordering the rows changes what
  // they cover. The row with negative zero matters because -0.0f == 0.0f, so a check for changes
  // by value would miss it.
  const std::vector<Change> changes = {
      {"nothing", [](Chain&) {}},
      {"root moved", [](Chain& c) { c[0].localPosition.x += 0.25f; }},
      {"root turned", [](Chain& c) { c[0].localRotation = Quat::Euler(0, 0, -75); }},
      {"root scaled",
       [](Chain& c) {
         c[0].localScale = {2, 0.5f, 1};
       }},
      {"middle moved", [](Chain& c) { c[1].localPosition.y = 1.5f; }},
      {"middle mirrored", [](Chain& c) { c[1].localScale.x = -1; }},
      {"leaf moved",
       [](Chain& c) {
         c[2].localPosition = {0.1f, 0.2f, 0};
       }},
      {"zero made negative zero", [](Chain& c) { c[0].localPosition.z = -0.0f; }},
      {"set by world position",
       [](Chain& c) {
         // The world setters write local fields through the parent's placement, so they are
         // changes of a local field like the others and must show up in the next read.
         c[2].SetPosition({1, 1, 0});
       }},
      {"set by world rotation", [](Chain& c) { c[1].SetRotation(Quat::Euler(0, 0, 10)); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Without this read there would be no earlier result that could go stale, and the test would
    // compare two first reads.
    for (size_t i = 0; i < 3; ++i) kept[i].pose();  // read before the change
    change.apply(kept);
    // A new world for each change makes sure that the chain compared against has not been read
    // before.
    World freshWorld;
    Chain fresh(freshWorld);
    CopyLocals(kept, fresh);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_TRUE(SameBits(kept[i].position(), fresh[i].position())) << i;
      EXPECT_TRUE(SameBits(kept[i].rotation(), fresh[i].rotation())) << i;
      EXPECT_TRUE(SameBits(kept[i].lossyScale(), fresh[i].lossyScale())) << i;
      EXPECT_TRUE(SameBits(kept[i].TransformPoint({1, 2, 3}), fresh[i].TransformPoint({1, 2, 3}))) << i;
    }
  }
}

// Reparenting with false keeps the local position {1, 0, 0}, so the world position jumps with the
// parent: 5 + 1 = 6 along x under A, {1, 7, 0} under B, and the bare local value without a parent.
// The position is read before each move, so an answer remembered from the old parent would fail.
TEST(TransformPlacement, FollowsANewParent) {
  World world;
  SceneObject* a = world.Create("A");
  SceneObject* b = world.Create("B");
  SceneObject* child = world.Create("Child", a);
  a->transform().localPosition = {5, 0, 0};
  b->transform().localPosition = {0, 7, 0};
  child->transform().localPosition = {1, 0, 0};
  EXPECT_EQ(child->transform().position(), (Vec3{6, 0, 0}));
  child->SetParent(b, false);
  EXPECT_EQ(child->transform().position(), (Vec3{1, 7, 0}));
  child->SetParent(nullptr, false);
  EXPECT_EQ(child->transform().position(), (Vec3{1, 0, 0}));
}

TEST(TransformPlacement, PositionAndRotationTogetherAreTheTwoSetOneAfterTheOther) {
  World world;
  // Both chains live in one world but have separate roots, so setting one leaf leaves the other
  // alone.
  Chain together(world), apart(world);
  for (Chain* c : {&together, &apart}) {
    (*c)[0].localRotation = Quat::Euler(0, 0, 30);
    (*c)[0].localScale = {2, 0.5f, 1};
    (*c)[1].localPosition = {0.4f, -1, 0};
    (*c)[1].localRotation = Quat::Euler(90, 180, 0);
  }
  const Vec3 position{1.5f, -0.25f, 2};
  const Quat rotation = Quat::Euler(10, 20, 70);
  together[2].SetPositionAndRotation(position, rotation);
  // Position first, then rotation: the order that the combined call has to match bit for bit.
  apart[2].SetPosition(position);
  apart[2].SetRotation(rotation);
  // The local fields are compared because they are what the setters store, and the world values
  // follow from them.
  EXPECT_TRUE(SameBits(together[2].localPosition, apart[2].localPosition));
  EXPECT_TRUE(SameBits(together[2].localRotation, apart[2].localRotation));
}

// Guards any shortcut for a parent that changes nothing. Such a shortcut may not simply hand back
// the local value: -0.0f + 0.0f is 0.0f, so adding a zero position can flip the sign of a zero.
// The other two parents equal the identity under == but differ from it in their bits.
TEST(TransformPlacement, UnderAParentAtTheIdentityEveryBitIsTheGeneralArithmetics) {
  // Zeros of either sign in every place, where only the arithmetic decides a zero's sign.
  const std::vector<float> values = {0.0f, -0.0f, 1, -1, 0.25f, -2.5f};
  const float inf = std::numeric_limits<float>::infinity();
  struct Parent {
    const char* what;
    Vec3 position;
    Quat rotation;
  };
  const std::vector<Parent> parents = {
      {"at the identity", {0, 0, 0}, Quat::Identity()},
      {"at -0", {-0.0f, 0, 0}, Quat::Identity()},
      {"turned by -0", {0, 0, 0}, Quat{1, -0.0f, 0, 0}},
  };
  for (const Parent& parent : parents) {
    SCOPED_TRACE(parent.what);
    World world;
    SceneObject* root = world.Create("Root");
    root->transform().localPosition = parent.position;
    root->transform().localRotation = parent.rotation;
    Transform& child = world.Create("Child", root)->transform();
    // A copy taken once is enough, as the root is not touched again inside the loops.
    const Transform::Pose w = root->transform().pose();
    // The world-to-local path written out in full: subtract the position, undo the rotation, then
    // divide by the scale. The order is the reverse of the one used for child.position() below.
    auto local = [&](Vec3 v) {
      const Vec3 p = w.rotation.Inverse() * (v - w.position);
      return Vec3{p.x / w.scale.x, p.y / w.scale.y, p.z / w.scale.z};
    };
    // Two points with infinities plus 6 * 6 * 6 combinations give 218 points.
    std::vector<Vec3> points = {{inf, 0, 0}, {0, -inf, -0.0f}};
    for (float x : values)
      for (float y : values)
        for (float z : values) points.push_back({x, y, z});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    // Eight extreme rotations, with infinities, NaNs, denormals and squares that overflow or
    // underflow, come before the 6^4 = 1296 combinations, 1304 in all.
    std::vector<Quat> rotations = {{inf, 0, 0, 0},          {1, 0, -inf, -0.0f},       {nan, 0.5f, -0.5f, 0.5f},
                                   {0.5f, -inf, 1, 2},      {0.5f, -0.5f, 0.5f, -nan}, {tiny, -tiny, 0.5f, -0.5f},
                                   {-1e-30f, 3, -1e30f, 4}, {3e38f, 3e38f, 1, 1}};
    for (float a : values)
      for (float b : values)
        for (float c : values)
          for (float d : values) rotations.push_back({a, b, c, d});
    // Points and rotations are paired, not crossed. The shorter list wraps round by the modulo, so
    // i = 218 takes point 0 again with rotation 218.
    for (size_t i = 0; i < std::max(points.size(), rotations.size()); ++i) {
      const Vec3 point = points[i % points.size()];
      const Quat rotation = rotations[i % rotations.size()];
      SCOPED_TRACE(i);
      child.localPosition = point;
      child.localRotation = rotation;
      // The same triple serves as scale, which puts zeros of both signs and infinities there too.
      child.localScale = point;
      EXPECT_TRUE(SameBits(child.position(), w.rotation * Vec3::Scale(w.scale, point) + w.position));
      EXPECT_TRUE(SameBits(child.rotation(), (w.rotation * rotation).Normalized()));
      EXPECT_TRUE(SameBits(child.lossyScale(), Vec3::Scale(w.scale, point)));
      // Must come after the three reads above, because it overwrites the local position and
      // rotation they depend on.
      child.SetPositionAndRotation(point, rotation);
      EXPECT_TRUE(SameBits(child.localPosition, local(point)));
      EXPECT_TRUE(SameBits(child.localRotation, (w.rotation.Inverse() * rotation).Normalized()));
    }
  }
}

}  // namespace
}  // namespace lapswap
