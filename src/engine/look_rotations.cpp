#include "engine/look_rotations.h"

#include <limits>

#include "engine/float4.h"

namespace lapswap {
namespace {

Vec3x4 Gather(const Vec3 (&v)[LookLanes::kLanes]) {
  return {Float4::Of(v[0].x, v[1].x, v[2].x, v[3].x), Float4::Of(v[0].y, v[1].y, v[2].y, v[3].y),
          Float4::Of(v[0].z, v[1].z, v[2].z, v[3].z)};
}

/// A length Normalized() and NormalizedNonZero() divide by: above their
/// threshold and finite (an infinite one takes the scalar path's own checks).
Mask4 Divides(Float4 l) {
  return (l > Float4::Splat(1e-12f)) & (l < Float4::Splat(std::numeric_limits<float>::infinity()));
}

}  // namespace

uint32_t LookAlongTangents(const LookLanes& in, Quat facing[LookLanes::kLanes]) {
  const Vec3x4 tangent = Gather(in.tangent), up = Gather(in.up);

  // The tangent normalized (a zero one would face the identity: scalar).
  const Float4 l0 = tangent.Length();
  Mask4 ok = Divides(l0);
  Vec3x4 forward = tangent / l0;
  const Mask4 flip = Mask4::Of(in.flip[0], in.flip[1], in.flip[2], in.flip[3]);
  forward = {NegatedIn(flip, forward.x), NegatedIn(flip, forward.y), NegatedIn(flip, forward.z)};

  // LookRotation: forward normalized again, right = up x forward normalized
  // (an up along forward picks another axis: scalar), then the basis.
  const Float4 l1 = forward.Length();
  ok = ok & Divides(l1);
  const Vec3x4 f = forward / l1;
  const Vec3x4 across = Vec3x4::Cross(up, f);
  const Float4 l2 = across.Length();
  ok = ok & Divides(l2);
  const Vec3x4 r = across / l2;
  const Vec3x4 u = Vec3x4::Cross(f, r);

  // FromBasis: each lane takes the branch the scalar code takes; the four
  // differ only in the root's argument and in which part is s / 4.
  const Float4 m00 = r.x, m01 = u.x, m02 = f.x;
  const Float4 m10 = r.y, m11 = u.y, m12 = f.y;
  const Float4 m20 = r.z, m21 = u.z, m22 = f.z;
  const Float4 one = Float4::Splat(1.0f);
  const Float4 trace = m00 + m11 + m22;
  const Mask4 a = trace > Float4::Splat(0);
  const Mask4 b = ((m00 > m11) & (m00 > m22)).Without(a);
  const Mask4 c = (m11 > m22).Without(a | b);
  const Mask4 d = Mask4::All().Without(a | b | c);
  const Float4 argument =
      Select(a, trace + one, Select(b, one + m00 - m11 - m22, Select(c, one + m11 - m00 - m22, one + m22 - m00 - m11)));
  const Float4 s = Sqrt(argument) * Float4::Splat(2);
  const Float4 quarter = Float4::Splat(0.25f) * s;
  const Float4 d21 = m21 - m12, d02 = m02 - m20, d10 = m10 - m01;
  const Float4 s01 = m01 + m10, s02 = m02 + m20, s12 = m12 + m21;
  const Float4 qw = Select(a, quarter, Select(b, d21, Select(c, d02, d10)) / s);
  const Float4 qx = Select(b, quarter, Select(a, d21, Select(c, s01, s02)) / s);
  const Float4 qy = Select(c, quarter, Select(a, d02, Select(b, s01, s12)) / s);
  const Float4 qz = Select(d, quarter, Select(a, d10, Select(b, s02, s12)) / s);

  // Quat::Normalized: a length of one divides nothing, so dividing by it
  // gives what skipping it gives; a length that is not above 0: scalar.
  const Float4 l = Sqrt(qw * qw + qx * qx + qy * qy + qz * qz);
  ok = ok & (l > Float4::Splat(0));
  float w[4], x[4], y[4], z[4];
  (qw / l).Store(w);
  (qx / l).Store(x);
  (qy / l).Store(y);
  (qz / l).Store(z);
  const uint32_t done = ok.Bits();
  for (int i = 0; i < LookLanes::kLanes; ++i)
    if (done & (1u << i)) facing[i] = {w[i], x[i], y[i], z[i]};
  return done;
}

}  // namespace lapswap
