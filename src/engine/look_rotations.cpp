#include "engine/look_rotations.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include <limits>
#endif

namespace lapswap {

#if defined(__SSE2__)
namespace {

struct Lanes3 {
  __m128 x, y, z;
};

inline __m128 Select(__m128 mask, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }

/// ((x * x + y * y) + z * z), then its square root, as Vec3::Length.
inline __m128 Length(const Lanes3& v) {
  return _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(v.x, v.x), _mm_mul_ps(v.y, v.y)), _mm_mul_ps(v.z, v.z)));
}

inline Lanes3 Divided(const Lanes3& v, __m128 l) { return {_mm_div_ps(v.x, l), _mm_div_ps(v.y, l), _mm_div_ps(v.z, l)}; }

inline Lanes3 Cross(const Lanes3& a, const Lanes3& b) {
  return {_mm_sub_ps(_mm_mul_ps(a.y, b.z), _mm_mul_ps(a.z, b.y)), _mm_sub_ps(_mm_mul_ps(a.z, b.x), _mm_mul_ps(a.x, b.z)),
          _mm_sub_ps(_mm_mul_ps(a.x, b.y), _mm_mul_ps(a.y, b.x))};
}

/// A length Normalized() and NormalizedNonZero() divide by: above their
/// threshold and finite (an infinite one takes the scalar path's own checks).
inline __m128 Divides(__m128 l) {
  const __m128 tiny = _mm_set1_ps(1e-12f), infinity = _mm_set1_ps(std::numeric_limits<float>::infinity());
  return _mm_and_ps(_mm_cmpgt_ps(l, tiny), _mm_cmplt_ps(l, infinity));
}

Lanes3 Gather(const Vec3 (&v)[LookLanes::kLanes]) {
  return {_mm_setr_ps(v[0].x, v[1].x, v[2].x, v[3].x), _mm_setr_ps(v[0].y, v[1].y, v[2].y, v[3].y),
          _mm_setr_ps(v[0].z, v[1].z, v[2].z, v[3].z)};
}

}  // namespace

uint32_t LookAlongTangents(const LookLanes& in, Quat facing[LookLanes::kLanes]) {
  const Lanes3 tangent = Gather(in.tangent), up = Gather(in.up);

  // The tangent normalized (a zero one would face the identity: scalar).
  const __m128 l0 = Length(tangent);
  __m128 ok = Divides(l0);
  Lanes3 forward = Divided(tangent, l0);
  const __m128 flip = _mm_castsi128_ps(_mm_setr_epi32(in.flip[0] ? INT32_MIN : 0, in.flip[1] ? INT32_MIN : 0,
                                                      in.flip[2] ? INT32_MIN : 0, in.flip[3] ? INT32_MIN : 0));
  forward = {_mm_xor_ps(forward.x, flip), _mm_xor_ps(forward.y, flip), _mm_xor_ps(forward.z, flip)};

  // LookRotation: forward normalized again, right = up x forward normalized
  // (an up along forward picks another axis: scalar), then the basis.
  const __m128 l1 = Length(forward);
  ok = _mm_and_ps(ok, Divides(l1));
  const Lanes3 f = Divided(forward, l1);
  const Lanes3 across = Cross(up, f);
  const __m128 l2 = Length(across);
  ok = _mm_and_ps(ok, Divides(l2));
  const Lanes3 r = Divided(across, l2);
  const Lanes3 u = Cross(f, r);

  // FromBasis: each lane takes the branch the scalar code takes; the four
  // differ only in the root's argument and in which part is s / 4.
  const __m128 m00 = r.x, m01 = u.x, m02 = f.x;
  const __m128 m10 = r.y, m11 = u.y, m12 = f.y;
  const __m128 m20 = r.z, m21 = u.z, m22 = f.z;
  const __m128 one = _mm_set1_ps(1.0f), all = _mm_castsi128_ps(_mm_set1_epi32(-1));
  const __m128 trace = _mm_add_ps(_mm_add_ps(m00, m11), m22);
  const __m128 a = _mm_cmpgt_ps(trace, _mm_setzero_ps());
  const __m128 b = _mm_andnot_ps(a, _mm_and_ps(_mm_cmpgt_ps(m00, m11), _mm_cmpgt_ps(m00, m22)));
  const __m128 c = _mm_andnot_ps(_mm_or_ps(a, b), _mm_cmpgt_ps(m11, m22));
  const __m128 d = _mm_andnot_ps(_mm_or_ps(_mm_or_ps(a, b), c), all);
  const __m128 argument =
      Select(a, _mm_add_ps(trace, one),
             Select(b, _mm_sub_ps(_mm_sub_ps(_mm_add_ps(one, m00), m11), m22),
                    Select(c, _mm_sub_ps(_mm_sub_ps(_mm_add_ps(one, m11), m00), m22),
                           _mm_sub_ps(_mm_sub_ps(_mm_add_ps(one, m22), m00), m11))));
  const __m128 s = _mm_mul_ps(_mm_sqrt_ps(argument), _mm_set1_ps(2.0f));
  const __m128 quarter = _mm_mul_ps(_mm_set1_ps(0.25f), s);
  const __m128 d21 = _mm_sub_ps(m21, m12), d02 = _mm_sub_ps(m02, m20), d10 = _mm_sub_ps(m10, m01);
  const __m128 s01 = _mm_add_ps(m01, m10), s02 = _mm_add_ps(m02, m20), s12 = _mm_add_ps(m12, m21);
  __m128 qw = Select(a, quarter, _mm_div_ps(Select(b, d21, Select(c, d02, d10)), s));
  __m128 qx = Select(b, quarter, _mm_div_ps(Select(a, d21, Select(c, s01, s02)), s));
  __m128 qy = Select(c, quarter, _mm_div_ps(Select(a, d02, Select(b, s01, s12)), s));
  __m128 qz = Select(d, quarter, _mm_div_ps(Select(a, d10, Select(b, s02, s12)), s));

  // Quat::Normalized: a length of one divides nothing, so dividing by it
  // gives what skipping it gives; a length that is not above 0: scalar.
  const __m128 l = _mm_sqrt_ps(
      _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(qw, qw), _mm_mul_ps(qx, qx)), _mm_mul_ps(qy, qy)), _mm_mul_ps(qz, qz)));
  ok = _mm_and_ps(ok, _mm_cmpgt_ps(l, _mm_setzero_ps()));
  qw = _mm_div_ps(qw, l);
  qx = _mm_div_ps(qx, l);
  qy = _mm_div_ps(qy, l);
  qz = _mm_div_ps(qz, l);

  alignas(16) float w[4], x[4], y[4], z[4];
  _mm_store_ps(w, qw);
  _mm_store_ps(x, qx);
  _mm_store_ps(y, qy);
  _mm_store_ps(z, qz);
  const uint32_t done = static_cast<uint32_t>(_mm_movemask_ps(ok));
  for (int i = 0; i < LookLanes::kLanes; ++i)
    if (done & (1u << i)) facing[i] = {w[i], x[i], y[i], z[i]};
  return done;
}

#else

// Without four-lane floats the lanes are the scalar code itself.
uint32_t LookAlongTangents(const LookLanes& in, Quat facing[LookLanes::kLanes]) {
  for (int i = 0; i < LookLanes::kLanes; ++i) {
    const Vec3 forward = in.tangent[i].Normalized();
    facing[i] = Quat::LookRotation(in.flip[i] ? -forward : forward, in.up[i]);
  }
  return (1u << LookLanes::kLanes) - 1;
}

#endif

}  // namespace lapswap
