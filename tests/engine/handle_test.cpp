// Handles: links to objects and components that may be destroyed. A handle
// resolves while its target lives and to nothing afterwards, also when a new
// object or component takes the destroyed one's place in memory.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/handle.h"
#include "engine/world.h"
#include "recorder.h"

namespace lapswap::test {
namespace {

uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(Handles, ResolveUntilTheTargetIsDestroyedAtTheEndOfTheFrame) {
  World world;
  Log log;
  SceneObject* parent = world.Create("Parent");
  SceneObject* child = world.Create("Child", parent);
  Recorder* recorder = child->AddComponent<Recorder>(&log, "Child");
  Handle<SceneObject> parentLink(parent), childLink(child);
  Handle<Recorder> recorderLink(recorder);
  EXPECT_EQ(Handle<SceneObject>().Get(), nullptr);
  EXPECT_EQ(Handle<SceneObject>(nullptr).Get(), nullptr);

  world.Destroy(parent);
  EXPECT_EQ(parentLink.Get(), parent) << "destruction waits for the end of the frame";
  EXPECT_EQ(recorderLink.Get(), recorder);
  world.Frame(0.01f);
  EXPECT_EQ(parentLink.Get(), nullptr);
  EXPECT_EQ(childLink.Get(), nullptr) << "children go with their parent";
  EXPECT_EQ(recorderLink.Get(), nullptr) << "components go with their object";
}

// A new object very often takes the address of one just freed (the sanitizer
// builds hold freed memory back, so there it may not); the old handle must
// not name it either way, as a search of the live objects by address would.
TEST(Handles, DestroyedObjectIsNotResolvedThroughANewcomerInItsPlace) {
  World world;
  SceneObject* gone = world.Create("Gone");
  const uintptr_t goneAt = Address(gone);
  Handle<SceneObject> old(gone);
  world.Destroy(gone);
  world.Frame(0.01f);

  SceneObject* newcomer = world.Create("Newcomer");
  EXPECT_EQ(old.Get(), nullptr) << (Address(newcomer) == goneAt ? "at the same address" : "elsewhere");
  Handle<SceneObject> fresh(newcomer);
  EXPECT_EQ(fresh.Get(), newcomer);
  EXPECT_NE(fresh, old);
}

TEST(Handles, DestroyedComponentIsNotResolvedThroughANewcomerOnTheSameObject) {
  World world;
  Log log;
  SceneObject* o = world.Create("Host");
  Recorder* first = o->AddComponent<Recorder>(&log, "First");
  const uintptr_t firstAt = Address(first);
  Handle<Recorder> old(first);
  Handle<SceneObject> host(o);
  world.Destroy(first);
  world.Frame(0.01f);
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_EQ(host.Get(), o) << "the object stays";

  Recorder* second = o->AddComponent<Recorder>(&log, "Second");
  EXPECT_EQ(old.Get(), nullptr) << (Address(second) == firstAt ? "at the same address" : "elsewhere");
  EXPECT_EQ(Handle<Recorder>(second).Get(), second);
}

}  // namespace
}  // namespace lapswap::test
