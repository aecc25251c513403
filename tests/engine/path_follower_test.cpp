// PathFollower placement and facing on a circle, and a body child rotated by
// (90°, a + 180°, 0) under it reading as a lean of a in the screen plane.
#include <gtest/gtest.h>

#include <cstring>

#include "circle_path.h"
#include "engine/screen_placement.h"
#include "engine/tween/path_follower.h"
#include "engine/world.h"

namespace lapswap::test {
namespace {

constexpr Vec3 kScreenNormal{0, 0, -1};  // towards the viewer of the x-y plane

void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// Difference of two angles in degrees, reduced into (-180, 180].
float AngleDiff(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d <= -180) d += 360;
  if (d > 180) d -= 360;
  return d;
}

float HeadingDegrees(Vec3 v) { return std::atan2(v.y, v.x) * kRadToDeg; }

class FollowerOnCircle : public ::testing::Test {
 protected:
  void SetUp() override {
    path = CirclePath::Make();
    ASSERT_NE(path, nullptr);
    runner = world.Create("Runner");
    follower = runner->AddComponent<PathFollower>();
    follower->up = kScreenNormal;
    follower->SetPath(path);
    body = world.Create("Body", runner);
  }
  float AtPoint(int k) const { return path->TotalLength() * static_cast<float>(k) / CirclePath::kPoints; }

  World world;
  std::shared_ptr<const TrackPath> path;
  SceneObject* runner = nullptr;
  PathFollower* follower = nullptr;
  SceneObject* body = nullptr;
};

TEST_F(FollowerOnCircle, PlacesAtTheDistanceFacingAlongOrAgainstTheForwardDirection) {
  struct Case {
    int atPoint;  ///< distance given as control point k's distance
    int wrapsTo;  ///< the control point it lands on
    bool reverse;
  };
  const Case cases[] = {{0, 0, false}, {4, 4, false}, {11, 11, false}, {4, 4, true}, {-4, 12, false}, {20, 4, true}};
  for (const Case& c : cases) {
    std::string what = "point " + std::to_string(c.atPoint) + (c.reverse ? " reversed" : "");
    follower->reverseFacing = c.reverse;
    follower->SetDistance(AtPoint(c.atPoint));
    const Transform& t = runner->transform();
    ExpectNear(t.position(), CirclePath::PointOf(c.wrapsTo), what + ": position");
    Vec3 facing = CirclePath::TangentOf(c.wrapsTo) * (c.reverse ? -1.0f : 1.0f);
    ExpectNear(t.rotation() * Vec3{0, 0, 1}, facing, what + ": local +z faces the travel direction");
    ExpectNear(t.rotation() * Vec3{0, 1, 0}, kScreenNormal, what + ": local +y is the up axis");
  }
}

bool SamePlacement(const Transform& a, const Transform& b) {
  return std::memcmp(&a.localPosition, &b.localPosition, sizeof(Vec3)) == 0 &&
         std::memcmp(&a.localRotation, &b.localRotation, sizeof(Quat)) == 0;
}

// A follower placed ahead and one that never is stand in the same place to
// the bit, also when what the place came from changed after it was worked out.
TEST_F(FollowerOnCircle, APlaceWorkedOutAheadIsTheOneItWouldHaveComputed) {
  PathFollower* plain = world.Create("Plain")->AddComponent<PathFollower>();
  plain->up = kScreenNormal;
  plain->SetPath(path);
  auto expectSame = [&](float distance, const std::string& what) {
    follower->SetDistance(distance);
    plain->reverseFacing = follower->reverseFacing;
    plain->up = follower->up;
    if (plain->path() != follower->path()) plain->SetPath(follower->path());
    plain->SetDistance(distance);
    EXPECT_TRUE(SamePlacement(runner->transform(), plain->transform())) << what << " at " << distance;
  };
  const float length = path->TotalLength();
  for (int k = 0; k < 203; ++k) {
    const float distance = length * static_cast<float>(k) / 203 - 1;
    follower->reverseFacing = k % 3 == 0;
    const std::pair<PathFollower*, float> asked[] = {{follower, distance}};
    PathFollower::PlaceAhead(asked);
    expectSame(distance, "as worked out");
  }

  const std::pair<PathFollower*, float> ahead[] = {{follower, 1.5f}};
  PathFollower::PlaceAhead(ahead);
  expectSame(2.5f, "another distance");
  PathFollower::PlaceAhead(ahead);
  follower->reverseFacing = !follower->reverseFacing;
  expectSame(1.5f, "facing turned after");
  PathFollower::PlaceAhead(ahead);
  follower->up = {0, 1, 0};
  expectSame(1.5f, "another up after");
  follower->up = kScreenNormal;
  PathFollower::PlaceAhead(ahead);
  std::vector<Vec3> square = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
  follower->SetPath(std::make_shared<const TrackPath>(*TrackPath::Build(square)));
  expectSame(1.5f, "another path after");
}

TEST_F(FollowerOnCircle, WithoutAPathTheDistanceIsOnlyStored) {
  PathFollower* loose = world.Create("Loose")->AddComponent<PathFollower>();
  loose->SetDistance(3);
  EXPECT_EQ(loose->distance(), 3);
  EXPECT_EQ(loose->transform().position(), (Vec3{}));
}

// The body's screen angle is the facing direction's heading + 90° - a: the
// lane-change tilt turns the sprite in the screen plane without squashing or
// mirroring it, and a = 0 is the resting pose.
TEST_F(FollowerOnCircle, BodyTiltReadsAsALeanInTheScreenPlane) {
  struct Case {
    int atPoint;
    bool reverse;
    float lean;  ///< a, in degrees
  };
  const Case cases[] = {{0, false, 0}, {0, false, 15}, {0, false, -15}, {5, false, 15},
                        {5, true, 0},  {5, true, -15}, {13, true, 7.5f}};
  for (const Case& c : cases) {
    std::string what = "point " + std::to_string(c.atPoint) + (c.reverse ? " reversed" : "") + " lean " +
                       std::to_string(c.lean);
    follower->reverseFacing = c.reverse;
    follower->SetDistance(AtPoint(c.atPoint));
    body->transform().localRotation = Quat::Euler(90, c.lean + 180, 0);
    ScreenPlacement p = ProjectToScreen(body->transform());
    Vec3 facing = CirclePath::TangentOf(c.atPoint) * (c.reverse ? -1.0f : 1.0f);
    EXPECT_NEAR(AngleDiff(p.angleDegrees, HeadingDegrees(facing) + 90 - c.lean), 0, 0.05f) << what;
    EXPECT_NEAR(p.scaleX, 1, 1e-3f) << what;
    EXPECT_NEAR(p.scaleY, 1, 1e-3f) << what;
    EXPECT_FALSE(p.mirrored) << what;
  }
}

TEST_F(FollowerOnCircle, IdentityBodyUnderTheFollowerIsSeenEdgeOn) {
  // Without the (90°, 180°, 0) resting rotation the body's local y axis is the
  // screen normal, so its picture would collapse to a line: why the body needs it.
  follower->SetDistance(AtPoint(3));
  body->transform().localRotation = Quat::Identity();
  ScreenPlacement p = ProjectToScreen(body->transform());
  EXPECT_NEAR(p.scaleX, 1, 1e-3f);
  EXPECT_NEAR(p.scaleY, 0, 1e-3f);
}

}  // namespace
}  // namespace lapswap::test
