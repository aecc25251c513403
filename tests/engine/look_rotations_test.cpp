// Facings computed four at a time are the scalar facings to the bit, and a
// lane outside the common case is left to the caller untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include "engine/look_rotations.h"

namespace lapswap::test {
namespace {

Quat Scalar(Vec3 tangent, Vec3 up, bool flip) {
  const Vec3 forward = tangent.Normalized();
  return Quat::LookRotation(flip ? -forward : forward, up);
}

bool SameBits(Quat a, Quat b) { return std::memcmp(&a, &b, sizeof a) == 0; }

/// Every lane that comes back is the scalar facing to the bit; returns how many came back.
int CheckLanes(const LookLanes& in) {
  const Quat untouched{2, 3, 4, 5};
  Quat facing[LookLanes::kLanes] = {untouched, untouched, untouched, untouched};
  const uint32_t done = LookAlongTangents(in, facing);
  int count = 0;
  for (int i = 0; i < LookLanes::kLanes; ++i) {
    if (done & (1u << i)) {
      ++count;
      const Quat want = Scalar(in.tangent[i], in.up[i], in.flip[i]);
      EXPECT_TRUE(SameBits(facing[i], want))
          << "lane " << i << " tangent (" << in.tangent[i].x << ", " << in.tangent[i].y << ", " << in.tangent[i].z
          << ") up (" << in.up[i].x << ", " << in.up[i].y << ", " << in.up[i].z << ") flip " << in.flip[i];
    } else {
      EXPECT_TRUE(SameBits(facing[i], untouched)) << "lane " << i << " was left out but written";
    }
  }
  return count;
}

TEST(LookRotations, ManyTangentsAreTheScalarFacingsToTheBit) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(-1, 1), magnitude(-6, 6);
  const Vec3 kScreenNormal{0, 0, -1};
  int done = 0, asked = 0;
  for (int round = 0; round < 200000; ++round) {
    LookLanes in;
    for (int i = 0; i < LookLanes::kLanes; ++i) {
      const float scale = std::pow(10.0f, magnitude(rng));
      // Mostly tangents in the track's plane under the screen normal, as the
      // game asks; some in space, under any up.
      const bool planar = round % 4 != 0;
      in.tangent[i] = Vec3{unit(rng), unit(rng), planar ? 0.0f : unit(rng)} * scale;
      in.up[i] = planar ? kScreenNormal : Vec3{unit(rng), unit(rng), unit(rng)};
      in.flip[i] = (rng() & 1) != 0;
    }
    done += CheckLanes(in);
    asked += LookLanes::kLanes;
    if (HasFailure()) return;
  }
  // Random tangents never fall outside the common case.
  EXPECT_EQ(done, asked);
}

TEST(LookRotations, TheAxesThemselvesAndEveryBranchOfTheBasisAgree) {
  // Tangents along and between the axes take every branch of the basis's
  // conversion and meet signed zeros in every part.
  const float values[] = {-1, -0.5f, -0.0f, 0.0f, 0.5f, 1};
  const Vec3 ups[] = {{0, 0, -1}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {-0.0f, 0.0f, -1}};
  std::vector<std::pair<Vec3, Vec3>> cases;
  for (float x : values)
    for (float y : values)
      for (float z : values)
        for (Vec3 up : ups) cases.push_back({Vec3{x, y, z}, up});
  for (size_t k = 0; k < cases.size(); k += LookLanes::kLanes) {
    LookLanes in;
    for (int i = 0; i < LookLanes::kLanes; ++i) {
      const auto& [tangent, up] = cases[(k + static_cast<size_t>(i)) % cases.size()];
      in.tangent[i] = tangent;
      in.up[i] = up;
      in.flip[i] = ((k / LookLanes::kLanes + static_cast<size_t>(i)) & 1) != 0;
    }
    CheckLanes(in);
  }
}

TEST(LookRotations, UncommonLanesAreLeftToTheCaller) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  LookLanes in;
  in.tangent[0] = {0, 0, 0};    // no direction: the scalar code faces the identity
  in.tangent[1] = {0, 0, 5};    // along up: the scalar code picks another axis
  in.tangent[2] = {inf, 1, 0};  // not finite
  in.tangent[3] = {nan, 1, 0};
  for (Vec3& up : in.up) up = {0, 0, -1};
  Quat facing[LookLanes::kLanes];
  EXPECT_EQ(LookAlongTangents(in, facing), 0u);
}

}  // namespace
}  // namespace lapswap::test
