// The world: owns every scene object, runs the frame loop, delayed calls,
// end-of-frame actions, destruction and scene loads. One World per game (or
// per test); see src/engine/README.md for the exact order of a frame.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/app.h"
#include "engine/companions.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/post_box.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/replaceable_callback.h"
#include "engine/screen.h"
#include "engine/slot_table.h"
#include "engine/time.h"
#include "engine/trace.h"

namespace lapswap {

class Physics2D;

/// Which part of World::Frame is running, so a recorder can place an action
/// within its frame; Outside between frames.
enum class FramePass { Outside, Starts, Fixed, Input, Update, Late };

class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  Time time;
  Input input;
  Screen screen;
  Random random;
  Prefs prefs;
  App app;
  Trace trace;
  /// The game's own objects beside this world (its game manager); destroyed
  /// with the world, after its scene objects.
  Companions companions;
  Physics2D& physics() { return *physics_; }

  // ---- objects
  /// A new active object, at the root or under `parent`.
  SceneObject* Create(std::string name, SceneObject* parent = nullptr);
  /// A deep copy of `original` (components cloned, children copied).
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  /// Destroys the object (and its children) at the end of this frame.
  void Destroy(SceneObject* object);
  /// Destroys one component at the end of this frame.
  void Destroy(Component* component);
  /// The first active object with this name, or at this path ("A/B/C" from a root).
  SceneObject* Find(std::string_view nameOrPath) const;
  /// Like Find, but inactive objects count too.
  SceneObject* FindAny(std::string_view nameOrPath) const;
  std::vector<SceneObject*> roots() const;
  /// Every live object, in creation order.
  std::vector<SceneObject*> objects() const;
  /// Changes whenever an object or a component is created or destroyed, so
  /// a lookup of objects may be kept for as long as it stays the same.
  uint64_t structureVersion() const { return structureVersion_; }

  // ---- scenes
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  /// Requests a scene load at the end of this frame (replacing the current scene).
  void LoadScene(const std::string& name);
  /// Loads a scene now (outside a frame: start-up and tests).
  void LoadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_; }
  /// False from a scene load until the Starts of the next frame have run: a
  /// scene's first picture is only complete once its objects have started, so
  /// a window keeps what it showed before until then.
  bool sceneStarted() const { return sceneStarted_; }
  /// Scenes loaded so far: a backend tells a new scene from the one it drew last by it.
  uint64_t scenesLoaded() const { return scenesLoaded_; }

  /// While a BuildScope lives, creation callbacks wait; when the outermost
  /// scope ends, every new active object gets Awake and OnEnable, in creation
  /// order, as when a scene is loaded.
  class BuildScope {
   public:
    explicit BuildScope(World& w) : w_(&w) { ++w.buildDepth_; }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    ~BuildScope() { w_->EndBuild(); }

   private:
    World* w_;
  };

  // ---- frame
  /// Runs one rendered frame of `dt` seconds (before timeScale).
  void Frame(float dt);
  /// The part of the frame running now.
  FramePass pass() const { return pass_; }
  /// While set, called with `dt` at the start of every frame (a run's
  /// recorder keeps each frame's step this way).
  ReplaceableCallback<float> frameObserver;
  /// Drops the time gathered towards the next fixed step, so the fixed steps
  /// that follow fall on the same frames whatever ran before (a run starts so).
  void RestartFixedSteps() { fixedAccumulator_ = 0; }
  /// While set, sees the frame's input first and may consume it (a modal
  /// overlay drawn over the game takes taps and the back key this way).
  ReplaceableCallback<Input&> inputFilter;

  /// Runs `task` on the next frame, with the delayed calls (never inside the
  /// current call). Services use it to deliver completions on the main thread.
  void Post(std::function<void()> task) { posted_.push_back(std::move(task)); }
  /// Where other threads leave tasks for this world: they run on its thread
  /// with the tasks given to Post, on the first frame that starts after they
  /// were left. Holding it keeps the box, not the world: tasks left after the
  /// world has gone are never run.
  std::shared_ptr<PostBox> postBox() const { return postBox_; }

  /// Delivers `name` to every component of `target` that exposes it.
  void SendMessage(SceneObject* target, const std::string& name, const std::any& arg = {});
  /// Application pause/resume and quit, delivered to every live component.
  void ApplicationPause(bool paused);
  void ApplicationQuit();

  // ---- used by Component and SceneObject
  void ScheduleInvoke(Component* c, const std::string& name, float delay);
  void CancelInvokes(Component* c, const std::string* name);
  bool HasInvoke(const Component* c, const std::string* name) const;
  void ScheduleEndOfFrame(Component* c, std::function<void()> fn);
  void OnComponentAttached(Component* c);
  void OnActivationChanged(SceneObject* root);
  void OnComponentEnabledChanged(Component* c);
  bool building() const { return buildDepth_ > 0; }

 private:
  template <class>
  friend class Handle;
  struct PendingInvoke {
    Component* component;
    std::string name;
    double due;
    uint64_t seq;
  };
  struct EndOfFrameAction {
    Component* component;
    std::function<void()> fn;
  };

  void EndBuild();
  void Activate(Component* c);
  void RunStarts();
  void FixedStep();
  /// Runs `fn` for every live, started component whose class overrides `step`.
  template <class Fn>
  void ForEachLive(uint8_t step, Fn fn);
  void ProcessDestroys();
  void DestroyNow(const std::vector<SceneObject*>& batch);
  /// The last callbacks of a component being destroyed: OnDisable if it was
  /// live, then OnDestroy if it ever had Awake.
  static void SendDestroyCallbacks(Component* c);
  void ForgetComponent(Component* c);
  void DoLoadScene(const std::string& name);
  SceneObject* FindImpl(std::string_view nameOrPath, bool includeInactive) const;
  SceneObject* CopyTree(const SceneObject& original, SceneObject* parent);

  std::vector<std::unique_ptr<SceneObject>> objects_;
  // Retired when an object is marked destroyed and when a component is forgotten.
  SlotTable<SceneObject> objectSlots_;
  SlotTable<Component> componentSlots_;
  std::vector<Component*> components_;  // creation order; nullptr once gone
  /// Changes whenever components_ gains, loses or closes up an entry.
  uint64_t componentsVersion_ = 0;
  /// components_ holds a nullptr left by a forgotten component.
  bool componentsHaveGaps_ = false;
  /// Per frame step, the places in components_ of the components whose class
  /// overrides it, as of componentsVersion_ `version`: a pass visits only
  /// those instead of every component.
  struct StepList {
    uint64_t version = 0;  ///< 0 is an empty components_, as a new world has
    std::vector<size_t> places;
  };
  StepList stepLists_[3];
  StepList& StepListOf(uint8_t step);
  std::vector<Component*> pendingStarts_;
  std::vector<PendingInvoke> invokes_;
  std::vector<EndOfFrameAction> endOfFrame_;
  std::vector<std::function<void()>> posted_;
  /// What a frame works through, kept from frame to frame so that steady
  /// frames reuse their storage.
  struct FrameScratch {
    std::vector<Component*> starting;
    std::vector<std::pair<double, uint64_t>> due;
    std::vector<std::function<void()>> posted;
    std::vector<EndOfFrameAction> actions;
  } frameScratch_;
  std::shared_ptr<PostBox> postBox_ = std::make_shared<PostBox>();
  std::vector<SceneObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  std::vector<SceneObject*> builtDuringScope_;
  std::map<std::string, SceneBuilder> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  std::unique_ptr<Physics2D> physics_;
  double fixedAccumulator_ = 0;
  FramePass pass_ = FramePass::Outside;
  uint64_t invokeSeq_ = 0;
  uint64_t structureVersion_ = 0;
  int buildDepth_ = 0;
  bool sceneStarted_ = true;
  uint64_t scenesLoaded_ = 0;
};

template <class T>
Handle<T>::Handle(T* target) {
  if (!target) return;
  world_ = &target->world();
  id_ = target->handleId_;
}

template <class T>
T* Handle<T>::Get() const {
  if (!world_) return nullptr;
  if constexpr (std::is_same_v<T, SceneObject>) {
    return world_->objectSlots_.Resolve(id_);
  } else {
    static_assert(std::is_base_of_v<Component, T>, "a handle names a scene object or a component");
    // The slot holds the very component the handle was made from, so it is a T.
    return static_cast<T*>(world_->componentSlots_.Resolve(id_));
  }
}

}  // namespace lapswap
