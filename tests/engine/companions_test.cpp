// What a game keeps beside a world: one object per type, made on first ask,
// never shared between worlds, and gone with its world after the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/world.h"

namespace lapswap {
namespace {

std::vector<std::string> gone;

struct Counter {
  int value = 0;
};

struct First {
  ~First() { gone.push_back("first"); }
};
struct Second {
  ~Second() { gone.push_back("second"); }
};

class Noted : public ComponentOf<Noted> {
 public:
  ~Noted() override { gone.push_back("component"); }
};

TEST(Companions, OnePerTypeMadeOnFirstAskAndNeverShared) {
  World a;
  EXPECT_EQ(a.companions.Find<Counter>(), nullptr);
  a.companions.Get<Counter>().value = 3;
  ASSERT_NE(a.companions.Find<Counter>(), nullptr);
  EXPECT_EQ(a.companions.Get<Counter>().value, 3);
  World b;
  EXPECT_EQ(b.companions.Find<Counter>(), nullptr) << "a second world starts with nothing of the first";
  EXPECT_EQ(b.companions.Get<Counter>().value, 0);
  EXPECT_EQ(a.companions.Get<Counter>().value, 3);
}

TEST(Companions, GoWithTheirWorldAfterItsObjectsTheLastMadeFirst) {
  gone.clear();
  {
    World world;
    world.Create("Thing")->AddComponent<Noted>();
    world.companions.Get<First>();
    world.companions.Get<Second>();
  }
  EXPECT_EQ(gone, (std::vector<std::string>{"component", "second", "first"}));
}

}  // namespace
}  // namespace lapswap
