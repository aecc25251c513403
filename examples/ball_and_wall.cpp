// Example: a ball, a wall and a delayed call
//
// The engine in five minutes. This program builds a tiny world without a
// window or sound: a ball rolls right into a wall, stops, waits half a second
// and rolls back. On the way it meets the pieces every screen of the game is
// made of:
//
//   - a World, which owns every object and runs the frames;
//   - scene objects, each with a transform (its place) and components;
//   - a component of our own, Roller, which moves its object every frame;
//   - a collision between two colliders, told to the components that listen;
//   - a delayed call: Invoke("RollBack", 0.5f) runs a method by name later.
//
// It runs two seconds of game time at 60 frames a second, prints what happens
// and checks it at the end. ctest runs it (Example.BallAndWall), so it keeps
// working as the engine changes; by hand: build/examples/example_ball_and_wall.
// The order of the callbacks within a frame is in src/engine/README.md.

#include <cstdio>
#include <cstdlib>

#include "engine/physics2d.h"
#include "engine/world.h"

// The engine's names, unqualified, to keep the example short.
using namespace lapswap;

// A component of our own. ComponentOf<Roller> gives it what every component
// needs (a copy of itself for World::Instantiate, and the list of the frame
// steps it overrides, so the world calls no others); we write only the
// callbacks we want.
class Roller : public ComponentOf<Roller> {
 public:
  float speed = 4;  // units per second, to the right when positive
  int hits = 0;
  bool rolledBack = false;

  // Once, before the first Update.
  void Start() override { std::printf("%4.2f s  the ball starts rolling\n", world().time.time); }

  // Every frame, while the component is enabled and its object active.
  void Update() override {
    // deltaTime is this frame's length in seconds of game time, so the ball
    // keeps its speed at any frame rate.
    transform().localPosition.x += speed * world().time.deltaTime;
  }

  // When this object's collider begins to touch another one (once per touch:
  // not again while the two still touch).
  void OnCollisionEnter2D(SceneObject& other) override {
    ++hits;
    std::printf("%4.2f s  the ball hits the %s at x = %.2f and stops\n", world().time.time, other.name().c_str(),
                transform().position().x);
    speed = 0;
    // Calls RollBack, declared below, after half a second of game time.
    Invoke("RollBack", 0.5f);
  }

 protected:
  // The methods that Invoke (and World::SendMessage) may call by name. A name
  // not declared here is logged, and nothing is called.
  void DeclareMethods(MethodTable& methods) override {
    methods.Add("RollBack", [this] { RollBack(); });
  }

 private:
  void RollBack() {
    std::printf("%4.2f s  half a second later the ball rolls back\n", world().time.time);
    speed = -4;
    rolledBack = true;
  }
};

int main() {
  World world;

  // A ball: an object at the origin with a round collider and our component.
  SceneObject* ball = world.Create("Ball");
  ball->AddComponent<CircleCollider2D>()->radius = 0.5f;
  Roller* roller = ball->AddComponent<Roller>();

  // A wall five units to the right, one wide and four high: a box collider and
  // nothing else. It takes part in the collision without any code of its own;
  // a component on it would hear OnCollisionEnter2D(ball) too.
  SceneObject* wall = world.Create("Wall");
  wall->transform().localPosition = {5, 0, 0};
  wall->AddComponent<BoxCollider2D>()->size = {1, 4};

  // World::Frame is the whole frame: the Starts, the fixed steps with the
  // physics and its collisions, every Update, the delayed calls that are due,
  // and so on. Headless, we choose the frame's length: 1/60 s, 120 times.
  for (int frame = 1; frame <= 120; ++frame) {
    world.Frame(1.0f / 60);
    if (frame % 30 == 0)
      std::printf("%4.2f s  frame %3d: the ball is at x = %.2f\n", world.time.time, frame,
                  ball->transform().position().x);
  }

  // What the story must have been: one hit, one roll back, and the ball back
  // well clear of the wall (whose near face is at x = 4.5).
  if (roller->hits != 1 || !roller->rolledBack || ball->transform().position().x > 3) {
    std::fprintf(stderr, "the ball did not hit the wall once and roll back\n");
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
