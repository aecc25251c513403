// A 3D contact message freezes game time and shows the bang.
#include <gtest/gtest.h>

#include "engine/world.h"
#include "lanes/handle_collide.h"

namespace lapswap {
namespace {

TEST(HandleCollide, ContactFreezesGameTimeAndShowsTheBang) {
  for (bool withBang : {true, false}) {
    SCOPED_TRACE(withBang);
    World world;
    SceneObject* bang = world.Create("Bang");
    bang->SetActive(false);
    SceneObject* o = world.Create("Crate");
    // With a null bang the handler must still stop time. It then has no pointer to the object made
    // above, which stays inactive, so activeSelf() has to equal withBang in both passes.
    o->AddComponent<HandleCollide>()->bang = withBang ? bang : nullptr;
    world.Frame(0.02f);
    // Read before the contact: timeScale 0 must leave the next 0.02 s frame adding nothing.
    const double before = world.time.time;

    world.SendMessage(o, "OnCollisionEnter");
    EXPECT_EQ(world.time.timeScale, 0);
    EXPECT_EQ(bang->activeSelf(), withBang);
    world.Frame(0.02f);
    EXPECT_EQ(world.time.time, before) << "game time stands still";
  }
}

}  // namespace
}  // namespace lapswap
