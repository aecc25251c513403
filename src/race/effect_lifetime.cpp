/*
 * Sums frame times until the effect's object is switched off.
 */
#include "race/effect_lifetime.h"

#include "engine/object.h"
#include "engine/world.h"

namespace lapswap {

void EffectLifetime::Update() {
  shownFor_ += world().time.deltaTime;
  // OnEnable zeroes the sum for the next showing.
  if (shownFor_ >= lifetime) gameObject().SetActive(false);
}

}  // namespace lapswap
