// A component that writes every callback it receives into a shared log as
// "label.Callback", so a test can compare the order of callbacks with the
// order the engine promises. `onEvent` lets a test act inside a callback.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace lapswap::test {

using Log = std::vector<std::string>;

class Recorder : public ComponentOf<Recorder> {
 public:
  Recorder(Log* log, std::string label) : log_(log), label_(std::move(label)) {}

  /// Called after each entry is written, with the callback's name.
  std::function<void(Recorder&, const std::string&)> onEvent;
  /// FixedUpdate runs every 0.02 s of game time; most tests leave it out of the log.
  bool recordFixedUpdate = false;
  /// OnInput runs every frame too; left out unless asked for.
  bool recordOnInput = false;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void OnInput() override {
    if (recordOnInput) Note("OnInput");
  }
  void Update() override { Note("Update"); }
  void FixedUpdate() override {
    if (recordFixedUpdate) Note("FixedUpdate");
  }
  void OnCollisionEnter2D(SceneObject& other) override { Note("Collision(" + other.name() + ")"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

  const std::string& label() const { return label_; }
  void Note(const std::string& what) {
    log_->push_back(label_ + "." + what);
    if (onEvent) onEvent(*this, what);
  }

 protected:
  void DeclareMethods(MethodTable& methods) override {
    methods.Add("Ping", [this] { Note("Ping"); });
    methods.Add("Echo", [this](const std::any& arg) {
      const auto* text = std::any_cast<std::string>(&arg);
      Note("Echo(" + (text ? *text : std::string("?")) + ")");
    });
  }

 private:
  Log* log_;
  std::string label_;
};

}  // namespace lapswap::test
