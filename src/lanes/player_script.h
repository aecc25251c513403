// The player runner on the spline lanes. While the game is in Play it moves
// (base fixed step), reports its loop parameter as GameManager::playerT and
// counts a lap each time it passes 0.05 of a lap after the lane's start point,
// writing the count to GameManager::laps. Any 2D contact ends the run: the
// crash effect and sounds, state Killed, and Menu 2 s later ("GoMainMenu",
// cancelled when the runner is disabled or destroyed).
#pragma once

#include <vector>

#include "lanes/oldster.h"

namespace lapswap {

class SceneObject;

class PlayerScript : public Oldster {
 public:
  /// Laps counted since the runner was enabled.
  int32_t trackCount = 0;
  /// Crash effect, moved to the runner and shown on a crash.
  SceneObject* goCrashParticle = nullptr;
  AudioClipPtr goCrashAudio;
  /// Pain sounds; two are drawn at random on a crash.
  std::vector<AudioClipPtr> goAutchAudio;
  /// This lap has been counted; cleared when `t` wraps to 0 (not by enabling).
  bool lapCheck = false;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<PlayerScript>(*this); }

  void Start() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(SceneObject& other) override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Back to the menu; called by name two seconds after a crash.
  void GoMainMenu();

 protected:
  void DeclareMethods(MethodTable& methods) override;
};

}  // namespace lapswap
