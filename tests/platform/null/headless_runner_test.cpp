/*
 * Runs a small world without a window and checks what the runner reports: frames, time, quitting,
 * hooks and the state hash. RunWanderer builds a fresh world, seeds its random source, plays an
 * input script and returns the summary with the number of quit callbacks. The wanderer turns
 * random numbers and touches into position, so another seed or script shows in the hash. The last
 * tests feed StateHash directly, without a world.
 */
#include "platform/null/headless_runner.h"

#include <gtest/gtest.h>

#include "engine/world.h"
#include "inline_script.h"

namespace lapswap {
namespace {

/// Wanders by random steps and jumps on every touch that begins.
struct Wanderer : ComponentOf<Wanderer> {
  int quits = 0;
  void Update() override {
    transform().localPosition.x += world().random.Range(-1.0f, 1.0f);
    for (const Touch& t : world().input.touches)
      if (t.phase == TouchPhase::Began) transform().localPosition.y += 1;
  }
  void OnApplicationQuit() override { ++quits; }
};

struct RunResult {
  nlohmann::json summary;
  int quits;
};

RunResult RunWanderer(uint64_t seed, const std::string& script, int64_t frames) {
  World world;
  world.random.Seed(seed);
  auto* w = world.Create("Wanderer")->AddComponent<Wanderer>();
  HeadlessRunner runner(world);
  runner.SetScript(Script(script));
  runner.Run(frames);
  runner.Finish();
  // The count is copied out because w points into the world, which is destroyed on return.
  return {runner.Summary(), w->quits};
}

TEST(FramesForSeconds, RoundsUpWithoutFloatNoise) {
  EXPECT_EQ(FramesForSeconds(10, 1.0f / 60), 600);
  EXPECT_EQ(FramesForSeconds(1, 1.0f / 60), 60);
  // 1 / 0.3 is 3.33, and the part frame counts as a whole one.
  EXPECT_EQ(FramesForSeconds(1, 0.3f), 4);
  EXPECT_EQ(FramesForSeconds(0.001, 1.0f / 60), 1);
  EXPECT_EQ(FramesForSeconds(0, 1.0f / 60), 0);
}

TEST(HeadlessRunner, SummaryHasFramesTimeSceneAndHash) {
  RunResult r = RunWanderer(7, "", 120);
  EXPECT_EQ(r.summary["frames"], 120);
  // 120 steps of the float 1.0f / 60, summed in double, come to about 2.0000001, which this narrow
  // comparison would refuse.
  EXPECT_DOUBLE_EQ(r.summary["time"].get<double>(), 2.0);
  EXPECT_EQ(r.summary["scene"], "");
  EXPECT_EQ(r.summary["quit"], false);
  EXPECT_EQ(r.summary["hash"].get<std::string>().size(), 16u);
  EXPECT_EQ(r.quits, 1);
}

TEST(HeadlessRunner, SameSeedAndInputGiveTheSameLineOtherwiseNot) {
  const std::string taps = "3 tap\n40 tap\n";
  // The whole line is compared, so the summary can hold nothing that varies between equal runs,
  // such as clock time.
  std::string line = RunWanderer(7, taps, 100).summary.dump();
  EXPECT_EQ(RunWanderer(7, taps, 100).summary.dump(), line);
  EXPECT_NE(RunWanderer(8, taps, 100).summary["hash"], RunWanderer(7, taps, 100).summary["hash"]);
  EXPECT_NE(RunWanderer(7, "3 tap\n", 100).summary["hash"], RunWanderer(7, taps, 100).summary["hash"]);
}

TEST(HeadlessRunner, QuitEndsTheRunBeforeTheNextFrameAndQuitsOnce) {
  RunResult r = RunWanderer(1, "25 quit\n", 100);
  // Script frames count from 0: frames 0 to 24 run and frame 25 does not.
  EXPECT_EQ(r.summary["frames"], 25);
  EXPECT_EQ(r.summary["quit"], true);
  EXPECT_EQ(r.quits, 1);
}

TEST(HeadlessRunner, HooksAddFieldsAndHashValues) {
  World world;
  HeadlessRunner runner(world);
  runner.Run(1);
  // No frame runs between the two summaries, so only the hash hook can change the hash.
  std::string plain = runner.Summary()["hash"];
  int laps = 3;
  runner.summaryHooks.push_back([&](nlohmann::json& s) { s["laps"] = laps; });
  runner.hashHooks.push_back([&](StateHash& h) { h.Add(int64_t{laps}); });
  nlohmann::json s = runner.Summary();
  EXPECT_EQ(s["laps"], 3);
  EXPECT_NE(s["hash"], plain);
  EXPECT_EQ(s["hash"], runner.Hash().Hex());
}

TEST(StateHash, SameRotationAndRoundingNoiseHashTheSame) {
  auto hashOf = [](Vec3 p, Quat q) {
    StateHash h;
    h.AddQuantised(p);
    h.AddQuantised(q);
    return h.value();
  };
  Quat q = Quat::AngleAxis(30, {0, 0, 1});
  // Negating all four parts of a quaternion gives the same rotation.
  Quat minusQ{-q.w, -q.x, -q.y, -q.z};
  EXPECT_EQ(hashOf({1, 2, 0}, q), hashOf({1, 2, 0}, minusQ));
  EXPECT_EQ(hashOf({1, 2, 0}, q), hashOf({1.00001f, 2, -0.0f}, q));
  EXPECT_NE(hashOf({1, 2, 0}, q), hashOf({1.001f, 2, 0}, q));
}

TEST(StateHash, TextIsDelimitedAndNonFiniteValuesAreMarked) {
  StateHash ab, a;
  // Without a mark between texts, both hashes would take in the same letters, abc.
  ab.Add("ab");
  ab.Add("c");
  a.Add("a");
  a.Add("bc");
  EXPECT_NE(ab.value(), a.value());
  StateHash nan, inf, big;
  nan.AddQuantised(std::nan(""));
  inf.AddQuantised(INFINITY);
  big.AddQuantised(1e30);
  EXPECT_NE(nan.value(), inf.value());
  EXPECT_EQ(inf.value(), big.value());
  EXPECT_EQ(StateHash().Hex(), "cbf29ce484222325");
}

}  // namespace
}  // namespace lapswap
