/*
 * Owns the scene objects and takes their components through waking, starting, the per-frame passes
 * and removal. An attached component is listed in components_, woken by Activate once its object
 * is live, queued for Start, and from then on visited by the passes of Frame. Destroy only queues;
 * ProcessDestroys, late in the frame, sends the last callbacks, drops the world's own references
 * and then frees the storage. Callbacks may change these lists at any point, so the code walks
 * them by index, or swaps or copies them out first.
 */
#include "engine/world.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/physics2d.h"

namespace lapswap {
namespace {
// Empty parts are dropped: "/A//B/" gives A and B, while "" and "/" give an empty list. The parts
// are views into the caller's characters and must not outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// Depth-first list of an object and its descendants, parents first.
void CollectTree(SceneObject* root, std::vector<SceneObject*>& out) {
  out.push_back(root);
  for (SceneObject* c : root->children()) CollectTree(c, out);
}

// The object's components as they are now: callbacks run over this copy may
// add components to the object or remove them from it.
std::vector<Component*> ComponentsNow(const SceneObject& o) {
  std::vector<Component*> comps;
  for (auto& c : o.components()) comps.push_back(c.get());
  return comps;
}
}  // namespace

World::World() : physics_(std::make_unique<Physics2D>()) {
  // The trace is handed the address of the frame counter, not its value; the world cannot be
  // copied, so that address stays good for its lifetime.
  trace.SetFrameSource(&time.frameCount);
  app.onOpenUrl = [this](const std::string& url) { trace.Emit("link", {{"address", url}}); };
}

World::~World() {
  // Tear down without callbacks into a half-destroyed world: components go
  // first (their destructors may touch physics), then the game's companions
  // (which may still reach the world's clocks and trace), then the physics world.
  for (auto& o : objects_)
    for (auto& c : o->components_) c->destroyed_ = true;
  objects_.clear();
  companions.Clear();
  physics_.reset();
}

// ---------------------------------------------------------------- objects

SceneObject* World::Create(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  ++structureVersion_;
  SceneObject* o = objects_.back().get();
  o->handleId_ = objectSlots_.Issue(o);
  // The object is marked as waiting before it is parented or given components, so
  // OnComponentAttached and OnActivationChanged pass it over and leave its callbacks to EndBuild.
  if (building()) {
    o->awaitingBuild_ = true;
    builtDuringScope_.push_back(o);
  }
  if (parent) o->SetParent(parent, false);
  return o;
}

// Must run inside a BuildScope, as Instantiate does; otherwise a cloned component could wake
// before its siblings and children exist. Parents are created before their children, so EndBuild
// also wakes them in that order. Components and children already marked destroyed are not copied.
SceneObject* World::CopyTree(const SceneObject& original, SceneObject* parent) {
  SceneObject* copy = Create(original.name(), parent);
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->activeSelf_ = original.activeSelf_;
  copy->RefreshActiveInHierarchy();
  copy->transform_.localPosition = original.transform_.localPosition;
  copy->transform_.localRotation = original.transform_.localRotation;
  copy->transform_.localScale = original.transform_.localScale;
  for (auto& c : original.components_)
    if (!c->destroyed_) copy->Attach(c->Clone());
  for (SceneObject* child : original.children_)
    if (!child->destroyed_) CopyTree(*child, copy);
  return copy;
}

SceneObject* World::Instantiate(const SceneObject& original, SceneObject* parent) {
  SceneObject* copy;
  {
    // The scope closes before the return, so the caller gets a copy that has had Awake and
    // OnEnable, unless an outer scope is still open. Renaming inside the scope lets those
    // callbacks see the final name; only the top object gets the suffix.
    BuildScope scope(*this);
    copy = CopyTree(original, parent);
    copy->SetName(original.name() + "(Clone)");
  }
  return copy;
}

// Until ProcessDestroys runs, a queued object stays live: it can be found and keeps getting its
// callbacks. Null, already destroyed and already queued objects are ignored.
void World::Destroy(SceneObject* object) {
  if (!object || object->destroyed_) return;
  if (std::find(destroyObjects_.begin(), destroyObjects_.end(), object) == destroyObjects_.end())
    destroyObjects_.push_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  // Duplicates may enter this list; ForgetComponent erases the remaining entries when the first
  // one is handled.
  destroyComponents_.push_back(component);
}

// A bare name matches an object at any depth, in creation order. A slash anywhere makes it a path
// that must begin at a root, so "/A" finds only a root named A.
SceneObject* World::FindImpl(std::string_view nameOrPath, bool includeInactive) const {
  auto parts = SplitPath(nameOrPath);
  if (parts.empty()) return nullptr;
  auto usable = [&](SceneObject* o) { return !o->destroyed_ && (includeInactive || o->activeInHierarchy()); };
  if (parts.size() == 1 && nameOrPath.find('/') == std::string_view::npos) {
    for (auto& o : objects_)
      if (o->name() == parts[0] && usable(o.get())) return o.get();
    return nullptr;
  }
  for (auto& o : objects_) {
    if (o->parent() || o->name() != parts[0] || o->destroyed_) continue;
    SceneObject* cur = o.get();
    // The walk follows the first live child with a matching name and does not go back to try its
    // siblings. If A has two children B and only the second holds C, "A/B/C" fails under this A,
    // and the search moves on to the next root named A.
    for (size_t i = 1; cur && i < parts.size(); ++i) {
      SceneObject* next = nullptr;
      for (SceneObject* c : cur->children())
        if (c->name() == parts[i] && !c->destroyed_) {
          next = c;
          break;
        }
      cur = next;
    }
    if (cur && usable(cur)) return cur;
  }
  return nullptr;
}

SceneObject* World::Find(std::string_view nameOrPath) const { return FindImpl(nameOrPath, false); }
SceneObject* World::FindAny(std::string_view nameOrPath) const { return FindImpl(nameOrPath, true); }

std::vector<SceneObject*> World::roots() const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (!o->parent() && !o->destroyed_) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> World::objects() const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed_) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- lifecycle

void World::OnComponentAttached(Component* c) {
  c->handleId_ = componentSlots_.Issue(c);
  ++structureVersion_;
  // The step mask is kept on the component, and the version change below makes StepListOf rebuild
  // its lists before the next pass, so the newcomer is included.
  c->frameSteps_ = c->FrameSteps();
  components_.push_back(c);
  ++componentsVersion_;
  if (c->gameObject().awaitingBuild_) return;
  if (c->gameObject().activeInHierarchy()) Activate(c);
}

// May be called repeatedly: awoken_ limits Awake to one call, and enableCalled_ allows one
// OnEnable until the matching OnDisable clears it. Both flags are set before their callback, so a
// nested activation cannot send it twice. A disabled component still gets Awake here, but not
// OnEnable.
void World::Activate(Component* c) {
  if (c->destroyed_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  // Awake may have deactivated the object or disabled the component.
  if (c->destroyed_ || !c->enabled_ || c->enableCalled_ || !c->gameObject().activeInHierarchy()) return;
  c->enableCalled_ = true;
  c->OnEnable();
  // A component switched off and on again before its Start can be queued twice; RunStarts skips
  // the second entry because started_ is set by then.
  if (!c->started_) pendingStarts_.push_back(c);
}

void World::OnActivationChanged(SceneObject* root) {
  std::vector<SceneObject*> tree;
  CollectTree(root, tree);
  for (SceneObject* o : tree) {
    if (o->awaitingBuild_) continue;  // the end of its build scope sees to it
    for (Component* c : ComponentsNow(*o)) {
      if (c->destroyed_) continue;
      // Read anew for each component, since a callback just run may have switched the object on or
      // off again.
      bool live = o->activeInHierarchy();
      if (live && c->enabled_ && !c->enableCalled_) {
        Activate(c);
      } else if (live && !c->awoken_) {
        // A disabled component on an object that became active gets Awake alone; its OnEnable
        // comes when it is enabled.
        c->awoken_ = true;
        c->Awake();
      } else if (!live && c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
    }
  }
}

// Toggling a component on an inactive or waiting object sends nothing; the stored flag is read
// when the object goes live.
void World::OnComponentEnabledChanged(Component* c) {
  if (c->gameObject().awaitingBuild_ || c->destroyed_ || !c->gameObject().activeInHierarchy()) return;
  if (c->enabled_ && !c->enableCalled_) {
    Activate(c);
  } else if (!c->enabled_ && c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
}

void World::EndBuild() {
  // Only the outermost scope goes on: with two nested scopes the inner end takes the depth from 2
  // to 1 and returns.
  if (--buildDepth_ > 0) return;
  std::vector<SceneObject*> built;
  // Swapped out so that a scope opened by one of the callbacks below gathers its own objects in an
  // empty list.
  built.swap(builtDuringScope_);
  // All marks are cleared before anything wakes, so an Awake that touches a later object of the
  // batch takes effect at once. The second loop then does no harm, as Activate skips what has
  // already been sent.
  for (SceneObject* o : built) o->awaitingBuild_ = false;
  for (SceneObject* o : built) {
    if (o->destroyed_ || !o->activeInHierarchy()) continue;
    for (Component* c : ComponentsNow(*o))
      if (o->activeInHierarchy()) Activate(c);
  }
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

// Keeps just the name, so the last request before the end of the frame wins.
void World::LoadScene(const std::string& name) { pendingScene_ = name; }

void World::LoadSceneNow(const std::string& name) { DoLoadScene(name); }

void World::DoLoadScene(const std::string& name) {
  auto it = scenes_.find(name);
  // An unknown name leaves the current scene as it is, because nothing has been unloaded yet.
  if (it == scenes_.end()) {
    Log("scene not found: " + name);
    return;
  }
  std::vector<SceneObject*> unloaded;
  for (SceneObject* r : roots())
    if (!r->survivesSceneLoad()) unloaded.push_back(r);
  DestroyNow(unloaded);
  activeScene_ = name;
  sceneStarted_ = false;
  ++scenesLoaded_;
  trace.Emit("scene", {{"name", name}});
  // Everything the builder creates waits until this scope ends on return, so no Awake sees a
  // half-built scene. Start comes later still, in the next RunStarts.
  BuildScope scope(*this);
  it->second(*this);
}

// ---------------------------------------------------------------- destruction

void World::ForgetComponent(Component* c) {
  c->destroyed_ = true;
  ++structureVersion_;
  componentSlots_.Retire(c->handleId_);
  // The entry is blanked rather than erased: a pass may be walking components_ by index, and
  // erasing would shift the entries it has yet to visit. Frame closes the gaps later.
  std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
  ++componentsVersion_;
  componentsHaveGaps_ = true;
  // These queues hold raw pointers, which would dangle once the component is freed.
  std::erase(pendingStarts_, c);
  std::erase(destroyComponents_, c);  // its storage goes with its object
  std::erase_if(invokes_, [c](const PendingInvoke& p) { return p.component == c; });
  std::erase_if(endOfFrame_, [c](const EndOfFrameAction& a) { return a.component == c; });
}

void World::DestroyNow(const std::vector<SceneObject*>& batch) {
  // The whole batch (with descendants) is marked first, then every component
  // hears OnDisable and OnDestroy, and only then is anything freed: a callback
  // may still touch another object of the same batch (a scene unload frees
  // every root at once), and marked objects ignore activation changes.
  std::vector<SceneObject*> tree;
  for (SceneObject* root : batch)
    if (!root->destroyed_) {
      // Only the entries appended for this root are marked; those before `first` were marked with
      // earlier roots.
      size_t first = tree.size();
      CollectTree(root, tree);
      for (size_t i = first; i < tree.size(); ++i) {
        tree[i]->destroyed_ = true;
        ++structureVersion_;
        objectSlots_.Retire(tree[i]->handleId_);
      }
    }
  for (SceneObject* o : tree)
    for (Component* c : ComponentsNow(*o))
      if (!c->destroyed_) SendDestroyCallbacks(c);
  for (SceneObject* o : tree)
    for (auto& c : o->components_) ForgetComponent(c.get());
  for (SceneObject* o : tree) {
    // Only a surviving parent needs its child list mended; a marked parent is freed together with
    // its list.
    if (SceneObject* p = o->parent_; p && !p->destroyed_) std::erase(p->children_, o);
  }
  // Must precede the freeing below, because the test reads destroyed_ through the queued pointers.
  std::erase_if(destroyObjects_, [](SceneObject* o) { return o->destroyed_; });
  // Free the storage: children are owned by the world list as well.
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
}

void World::SendDestroyCallbacks(Component* c) {
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    c->OnDisable();
  }
  // A component that was never woken is removed without hearing OnDestroy.
  if (c->awoken_) c->OnDestroy();
}

void World::ProcessDestroys() {
  // Components go before objects, the latest queued first. Each is popped before its callbacks
  // run, since those may queue more.
  while (!destroyComponents_.empty()) {
    Component* c = destroyComponents_.back();
    destroyComponents_.pop_back();
    if (c->destroyed_) continue;
    SendDestroyCallbacks(c);
    // The owner is fetched while the component still exists; the erase below frees it.
    SceneObject& o = c->gameObject();
    ForgetComponent(c);
    std::erase_if(o.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  while (!destroyObjects_.empty()) {
    // A copy is needed because DestroyNow erases from destroyObjects_ while it works, and
    // callbacks may add to it.
    std::vector<SceneObject*> batch = destroyObjects_;
    DestroyNow(batch);
    // Whatever the callbacks queued is destroyed in the next pass of the loop.
    std::erase_if(destroyObjects_,
                  [&](SceneObject* o) { return std::find(batch.begin(), batch.end(), o) != batch.end(); });
  }
}

// ---------------------------------------------------------------- delayed calls

void World::ScheduleInvoke(Component* c, const std::string& name, float delay) {
  // Due times follow the scaled world clock: at time 10 a delay of 0.5 is due at 10.5, and a
  // negative delay counts as zero. The sequence number orders calls with equal due times and
  // identifies the entry later.
  invokes_.push_back({c, name, time.time + std::max(0.0f, delay), invokeSeq_++});
}

void World::CancelInvokes(Component* c, const std::string* name) {
  // A null name cancels all delayed calls of the component.
  std::erase_if(invokes_, [&](const PendingInvoke& p) { return p.component == c && (!name || p.name == *name); });
}

bool World::HasInvoke(const Component* c, const std::string* name) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const PendingInvoke& p) { return p.component == c && (!name || p.name == *name); });
}

void World::ScheduleEndOfFrame(Component* c, std::function<void()> fn) { endOfFrame_.push_back({c, std::move(fn)}); }

void World::SendMessage(SceneObject* target, const std::string& name, const std::any& arg) {
  if (!target || target->destroyed_) return;
  std::vector<Component*> comps = ComponentsNow(*target);
  bool heard = false;
  // The combined assignment does not short-circuit, so the message still reaches the later
  // components after one has answered.
  for (Component* c : comps)
    if (!c->destroyed_) heard |= c->CallMethod(name, arg);
  if (heard) return;
  std::string types;
  for (Component* c : comps) types += (types.empty() ? "" : ", ") + c->TypeName();
  ReportUnknownMessage(*target, name, types);
}

// ---------------------------------------------------------------- frame

World::StepList& World::StepListOf(uint8_t step) {
  StepList& list = stepLists_[step == Component::kFixedUpdateStep ? 0 : step == Component::kOnInputStep ? 1 : 2];
  // Rebuilt only when components_ has changed since this list was made. Places are indices, so
  // they also go stale when gaps are closed, which is why that changes the version too.
  if (list.version != componentsVersion_) {
    list.places.clear();
    for (size_t i = 0; i < components_.size(); ++i)
      if (components_[i] && (components_[i]->frameSteps_ & step)) list.places.push_back(i);
    list.version = componentsVersion_;
  }
  return list;
}

template <class Fn>
void World::ForEachLive(uint8_t step, Fn fn) {
  const auto live = [step](const Component* c) {
    // isActiveAndEnabled, read in place: a component in the list has its object.
    return c && (c->frameSteps_ & step) && !c->destroyed_ && c->started_ && c->enabled_ &&
           c->owner_->activeInHierarchy();
  };
  const StepList& list = StepListOf(step);
  // A callback that changes components_ ends the walk over the cached places. With places 2, 5 and
  // 9 and a component added during the call at 5, `next` is 6, so the loop at the end goes on from
  // 6, still reaches 9 and calls nothing twice.
  const uint64_t version = componentsVersion_;
  // Where a walk of every component would go on from.
  size_t next = 0;
  for (size_t n = 0; n < list.places.size(); ++n) {
    // A callback added or removed components: the rest of the pass walks
    // them all by index, the new ones waiting for their Start.
    if (componentsVersion_ != version) break;
    const size_t i = list.places[n];
    next = i + 1;
    if (Component* c = components_[i]; live(c)) fn(c);
  }
  if (componentsVersion_ == version) return;
  for (size_t i = next; i < components_.size(); ++i)
    if (Component* c = components_[i]; live(c)) fn(c);
}

void World::RunStarts() {
  std::vector<Component*>& starting = frameScratch_.starting;
  // After the swap, components woken by a Start below queue up for the next frame instead of
  // growing the list being walked.
  starting.swap(pendingStarts_);
  for (Component* c : starting) {
    if (c->destroyed_ || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      pendingStarts_.push_back(c);  // starts when it is next live
      continue;
    }
    // From here on the passes accept the component, so it can get its first FixedUpdate and Update
    // in this same frame.
    c->started_ = true;
    c->Start();
  }
  starting.clear();
}

void World::FixedStep() {
  float frameDelta = time.deltaTime;
  // Callbacks and physics read the fixed step from deltaTime while this runs; the frame's own
  // value is put back afterwards for the later passes.
  time.deltaTime = time.fixedDeltaTime;
  ForEachLive(Component::kFixedUpdateStep, [](Component* c) { c->FixedUpdate(); });
  physics_->Step();
  time.deltaTime = frameDelta;
}

void World::Frame(float dt) {
  frameObserver(dt);  // the observer may remove itself
  // At a timeScale of 0 the clock stands still and no fixed time is gathered, yet OnInput and
  // Update still run, with a deltaTime of 0.
  time.deltaTime = dt * time.timeScale;
  time.time += time.deltaTime;
  std::vector<std::function<void()>>& posted = frameScratch_.posted;
  posted.swap(posted_);  // tasks posted from here on wait for the next frame
  for (auto& task : postBox_->Take()) posted.push_back(std::move(task));
  inputFilter(input);  // the filter may remove itself

  pass_ = FramePass::Starts;
  RunStarts();
  sceneStarted_ = true;

  pass_ = FramePass::Fixed;
  fixedAccumulator_ += time.deltaTime;
  int steps = 0;
  // With a fixed step of 0.02 and 0.05 gathered, two steps run and about 0.01 carries over. With
  // 0.25 gathered and a cap of 5, about 0.15 is left after the steps; seven whole steps, 0.14, are
  // then dropped and the remainder is kept.
  while (fixedAccumulator_ >= time.fixedDeltaTime && steps < time.maxFixedStepsPerFrame) {
    fixedAccumulator_ -= time.fixedDeltaTime;
    FixedStep();
    ++steps;
  }
  // A backlog beyond the cap is dropped, so a long stall cannot snowball.
  if (fixedAccumulator_ >= time.fixedDeltaTime)
    fixedAccumulator_ -= static_cast<int64_t>(fixedAccumulator_ / time.fixedDeltaTime) * time.fixedDeltaTime;

  pass_ = FramePass::Input;
  ForEachLive(Component::kOnInputStep, [](Component* c) { c->OnInput(); });
  pass_ = FramePass::Update;
  ForEachLive(Component::kUpdateStep, [](Component* c) { c->Update(); });
  pass_ = FramePass::Late;

  // Delayed calls due by now, earliest first; calls scheduled by them wait.
  std::vector<std::pair<double, uint64_t>>& due = frameScratch_.due;  // (due, seq)
  due.clear();
  // The tolerance lets a call run now when rounding in the summed clock leaves it a hair short.
  // Sequence numbers are collected rather than positions, because the calls may add or erase
  // entries in invokes_.
  for (auto& p : invokes_)
    if (p.due <= time.time + 1e-9) due.emplace_back(p.due, p.seq);
  std::sort(due.begin(), due.end());
  for (auto [when, seq] : due) {
    // seq is copied in: the browser build's clang cannot capture a structured binding.
    auto it = std::find_if(invokes_.begin(), invokes_.end(),
                           [seq = seq](const PendingInvoke& q) { return q.seq == seq; });
    if (it == invokes_.end()) continue;  // cancelled by an earlier call
    Component* component = it->component;
    // The name is moved out and the entry erased before the call, since the method may schedule or
    // cancel calls and so move the vector's contents.
    std::string name = std::move(it->name);
    invokes_.erase(it);
    if (!component->destroyed_) component->CallMethod(name);
  }

  for (auto& task : posted) task();
  posted.clear();

  std::vector<EndOfFrameAction>& actions = frameScratch_.actions;
  // An action scheduled by one of these actions lands in the emptied list and runs in the next
  // frame.
  actions.swap(endOfFrame_);
  for (auto& a : actions)
    if (!a.component->destroyed_) a.fn();
  actions.clear();

  ProcessDestroys();
  // No pass is walking components_ by index at this point, so its entries may shift.
  if (componentsHaveGaps_) {
    std::erase(components_, nullptr);
    ++componentsVersion_;
    componentsHaveGaps_ = false;
  }
  if (!pendingScene_.empty()) {
    std::string name;
    // Emptied before loading, so that a LoadScene call made by the builder or an Awake is kept for
    // the next frame.
    name.swap(pendingScene_);
    DoLoadScene(name);
  }
  ++time.frameCount;
  pass_ = FramePass::Outside;
}

void World::ApplicationPause(bool paused) {
  // Walked by index with the size read on every turn, since a callback may add components. Started
  // or not, a component hears this as long as it is active and enabled.
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && !c->destroyed_ && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void World::ApplicationQuit() {
  // Wider than the pause message: disabled components and those on inactive objects hear it too,
  // provided they have had Awake.
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && !c->destroyed_ && c->awoken_) c->OnApplicationQuit();
}

}  // namespace lapswap
