// Four floats worked on lane by lane. Every operation is the correctly
// rounded single-precision one of each lane, so code written with them gives
// in every lane what the same scalar code gives, to the bit: SSE2 where the
// processor has it, the scalar operations one lane after another elsewhere
// (the browser build).
//
// The point is latency, not width: a chain of square roots and divisions,
// each waiting for the last, costs about as much for four lanes as for one.
#pragma once

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lapswap {

#if defined(__SSE2__)

/// Which lanes a comparison held for.
struct Mask4 {
  __m128 m;
  friend Mask4 operator&(Mask4 a, Mask4 b) { return {_mm_and_ps(a.m, b.m)}; }
  friend Mask4 operator|(Mask4 a, Mask4 b) { return {_mm_or_ps(a.m, b.m)}; }
  /// This mask's lanes less those of `b`.
  Mask4 Without(Mask4 b) const { return {_mm_andnot_ps(b.m, m)}; }
  /// Bit i set for lane i.
  uint32_t Bits() const { return static_cast<uint32_t>(_mm_movemask_ps(m)); }
  static Mask4 All() { return {_mm_castsi128_ps(_mm_set1_epi32(-1))}; }
  static Mask4 Of(bool a, bool b, bool c, bool d) {
    return {_mm_castsi128_ps(_mm_setr_epi32(a ? -1 : 0, b ? -1 : 0, c ? -1 : 0, d ? -1 : 0))};
  }
};

struct Float4 {
  __m128 v;
  static Float4 Splat(float x) { return {_mm_set1_ps(x)}; }
  static Float4 Of(float a, float b, float c, float d) { return {_mm_setr_ps(a, b, c, d)}; }
  void Store(float out[4]) const { _mm_storeu_ps(out, v); }
  friend Float4 operator+(Float4 a, Float4 b) { return {_mm_add_ps(a.v, b.v)}; }
  friend Float4 operator-(Float4 a, Float4 b) { return {_mm_sub_ps(a.v, b.v)}; }
  friend Float4 operator*(Float4 a, Float4 b) { return {_mm_mul_ps(a.v, b.v)}; }
  friend Float4 operator/(Float4 a, Float4 b) { return {_mm_div_ps(a.v, b.v)}; }
  friend Mask4 operator>(Float4 a, Float4 b) { return {_mm_cmpgt_ps(a.v, b.v)}; }
  friend Mask4 operator<(Float4 a, Float4 b) { return {_mm_cmplt_ps(a.v, b.v)}; }
  friend Float4 Sqrt(Float4 a) { return {_mm_sqrt_ps(a.v)}; }
  /// -a in the lanes of `m`, a in the others.
  friend Float4 NegatedIn(Mask4 m, Float4 a) {
    return {_mm_xor_ps(a.v, _mm_and_ps(m.m, _mm_castsi128_ps(_mm_set1_epi32(INT32_MIN))))};
  }
  /// a in the lanes of `m`, b in the others.
  friend Float4 Select(Mask4 m, Float4 a, Float4 b) {
    return {_mm_or_ps(_mm_and_ps(m.m, a.v), _mm_andnot_ps(m.m, b.v))};
  }
};

#else

struct Mask4 {
  bool m[4];
  friend Mask4 operator&(Mask4 a, Mask4 b) {
    return {{a.m[0] && b.m[0], a.m[1] && b.m[1], a.m[2] && b.m[2], a.m[3] && b.m[3]}};
  }
  friend Mask4 operator|(Mask4 a, Mask4 b) {
    return {{a.m[0] || b.m[0], a.m[1] || b.m[1], a.m[2] || b.m[2], a.m[3] || b.m[3]}};
  }
  Mask4 Without(Mask4 b) const { return {{m[0] && !b.m[0], m[1] && !b.m[1], m[2] && !b.m[2], m[3] && !b.m[3]}}; }
  uint32_t Bits() const { return (m[0] ? 1u : 0u) | (m[1] ? 2u : 0u) | (m[2] ? 4u : 0u) | (m[3] ? 8u : 0u); }
  static Mask4 All() { return {{true, true, true, true}}; }
  static Mask4 Of(bool a, bool b, bool c, bool d) { return {{a, b, c, d}}; }
};

struct Float4 {
  float v[4];
  static Float4 Splat(float x) { return {{x, x, x, x}}; }
  static Float4 Of(float a, float b, float c, float d) { return {{a, b, c, d}}; }
  void Store(float out[4]) const {
    for (int i = 0; i < 4; ++i) out[i] = v[i];
  }
  template <class F>
  static Float4 Each(F f) {
    return {{f(0), f(1), f(2), f(3)}};
  }
  friend Float4 operator+(Float4 a, Float4 b) {
    return Each([&](int i) { return a.v[i] + b.v[i]; });
  }
  friend Float4 operator-(Float4 a, Float4 b) {
    return Each([&](int i) { return a.v[i] - b.v[i]; });
  }
  friend Float4 operator*(Float4 a, Float4 b) {
    return Each([&](int i) { return a.v[i] * b.v[i]; });
  }
  friend Float4 operator/(Float4 a, Float4 b) {
    return Each([&](int i) { return a.v[i] / b.v[i]; });
  }
  friend Mask4 operator>(Float4 a, Float4 b) {
    return {{a.v[0] > b.v[0], a.v[1] > b.v[1], a.v[2] > b.v[2], a.v[3] > b.v[3]}};
  }
  friend Mask4 operator<(Float4 a, Float4 b) {
    return {{a.v[0] < b.v[0], a.v[1] < b.v[1], a.v[2] < b.v[2], a.v[3] < b.v[3]}};
  }
  friend Float4 Sqrt(Float4 a) {
    return Each([&](int i) { return std::sqrt(a.v[i]); });
  }
  friend Float4 NegatedIn(Mask4 m, Float4 a) {
    return Each([&](int i) { return m.m[i] ? -a.v[i] : a.v[i]; });
  }
  friend Float4 Select(Mask4 m, Float4 a, Float4 b) {
    return Each([&](int i) { return m.m[i] ? a.v[i] : b.v[i]; });
  }
};

#endif

/// Three coordinates in four lanes.
struct Vec3x4 {
  Float4 x, y, z;
  friend Vec3x4 operator/(const Vec3x4& a, Float4 s) { return {a.x / s, a.y / s, a.z / s}; }
  /// As Vec3::Length: (x * x + y * y) + z * z, then its root.
  Float4 Length() const { return Sqrt(x * x + y * y + z * z); }
  static Vec3x4 Cross(const Vec3x4& a, const Vec3x4& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
};

}  // namespace lapswap
