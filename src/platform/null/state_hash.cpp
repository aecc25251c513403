/*
 * Folds a run's state into one running 64-bit value. Integers, text and quantised floats are all
 * reduced to bytes and pass through AddBytes, and each byte changes the state that the next one
 * meets. The digest therefore depends on the order of the calls as well as on their values, and
 * two runs compare equal only if they feed it in the same order.
 */
#include "platform/null/state_hash.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/object.h"
#include "engine/world.h"

namespace lapswap {

void StateHash::AddBytes(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    // Xor before multiply is what sets FNV-1a apart from FNV-1; swapping the two changes every
    // digest. The unsigned product wraps modulo 2^64.
    hash_ ^= bytes[i];
    hash_ *= 1099511628211ull;
  }
}

void StateHash::Add(int64_t value) {
  // Byte by byte from the lowest, so the digest does not depend on endianness.
  auto u = static_cast<uint64_t>(value);
  unsigned char bytes[8];
  // 258 is fed as 2, 1 and six zeros on every machine.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(u >> (8 * i));
  AddBytes(bytes, sizeof bytes);
}

void StateHash::Add(std::string_view text) {
  AddBytes(text.data(), text.size());
  const unsigned char terminator = 0;
  AddBytes(&terminator, 1);
}

void StateHash::AddQuantised(double value) {
  // Markers no quantised value inside the limit can take.
  constexpr int64_t kNaN = INT64_MIN, kPlusInf = INT64_MAX, kMinusInf = INT64_MIN + 1;
  constexpr double kLimit = 1e18;
  if (std::isnan(value)) return Add(kNaN);
  // With a quantum of 1e-4, 1.23456 becomes 12346.
  double q = std::round(value / kQuantum);
  // The limit lies below the int64_t maximum of about 9.2e18, so the cast further down is always
  // defined. Huge finite values share the marker of the infinity on their side.
  if (q >= kLimit) return Add(kPlusInf);
  if (q <= -kLimit) return Add(kMinusInf);
  // +0 and -0 both become 0 here.
  Add(static_cast<int64_t>(q));
}

void StateHash::AddQuantised(Vec3 v) {
  AddQuantised(static_cast<double>(v.x));
  AddQuantised(static_cast<double>(v.y));
  AddQuantised(static_cast<double>(v.z));
}

void StateHash::AddQuantised(Quat q) {
  // The first non-zero component (after quantising) is made positive.
  float c[4] = {q.w, q.x, q.y, q.z};
  float sign = 1;
  for (float v : c) {
    // The test uses the rounded component, so noise such as w = 0.00001 cannot decide the sign.
    // (-0.5, 0.5, 0.5, 0.5) and its negation both hash as (0.5, -0.5, -0.5, -0.5).
    if (std::round(v / kQuantum) != 0) {
      sign = v < 0 ? -1.0f : 1.0f;
      break;
    }
  }
  for (float v : c) AddQuantised(static_cast<double>(v * sign));
}

std::string StateHash::Hex() const {
  char text[17];
  // Leading zeros are kept, so the 16 digits and the terminator fill the buffer exactly.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
  return text;
}

void HashActiveObjects(const World& world, StateHash& hash) {
  for (const SceneObject* o : world.objects()) {
    if (!o->activeInHierarchy()) continue;
    hash.Add(o->name());
    hash.AddQuantised(o->transform().position());
    hash.AddQuantised(o->transform().rotation());
  }
}

}  // namespace lapswap
