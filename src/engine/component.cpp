/*
 * Lets components be called by name, at once or after a delay, and passes their enabled changes
 * and scheduling requests on to the world. A component builds its method table on the first lookup
 * and keeps it; Invoke checks a name there before the world schedules it, and CallMethod runs the
 * method straight from it. An unknown name is never fatal: it is logged or answered with false.
 */
#include "engine/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <typeinfo>
#include <utility>

#include "engine/log.h"
#include "engine/world.h"

namespace lapswap {
namespace {
/// Each mistake is told once per process: a typo in a per-frame call would otherwise flood the log.
bool FirstTime(const std::string& kind, const std::string& name) {
  static std::set<std::pair<std::string, std::string>> told;
  return told.emplace(kind, name).second;
}
}  // namespace

void MethodTable::Add(const std::string& name, std::function<void()> fn) {
  // The wrapper drops the argument, so methods with and without one share a single map. Adding a
  // name again replaces the earlier method.
  methods_[name] = [fn = std::move(fn)](const std::any&) { fn(); };
}

void MethodTable::Add(const std::string& name, std::function<void(const std::any&)> fn) {
  methods_[name] = std::move(fn);
}

bool MethodTable::Has(const std::string& name) const { return methods_.count(name) != 0; }

bool MethodTable::Call(const std::string& name, const std::any& arg) const {
  auto it = methods_.find(name);
  if (it == methods_.end()) return false;
  it->second(arg);
  return true;
}

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // The flag is already changed when the world is told. A component without an owner only keeps
  // the flag, as it has no world to tell yet.
  if (owner_) owner_->world().OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return owner_ && enabled_ && owner_->activeInHierarchy(); }

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, so it must be released with free, not delete.
  // When demangling fails, the mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  // "lapswap::QuendleScript" reads as "QuendleScript".
  if (name.rfind("lapswap::", 0) == 0) name.erase(0, 9);
  return name;
}

void Component::Invoke(const std::string& name, float delay) {
  if (!Methods().Has(name)) {
    if (FirstTime(TypeName(), name))
      Log("Invoke(\"" + name + "\"): " + TypeName() + " has no method of that name; nothing is scheduled (add it in " +
          TypeName() + "::DeclareMethods)");
    return;
  }
  // world() dereferences a pointer set on attachment, so the component must be attached by now.
  world().ScheduleInvoke(this, name, delay);
}

void ReportUnknownMessage(const SceneObject& target, const std::string& name, const std::string& types) {
  if (FirstTime("SendMessage " + types, name))
    Log("SendMessage(\"" + name + "\"): no component of \"" + target.name() + "\" (" + types +
        ") has a method of that name; nothing was called");
}
void Component::CancelInvoke() { world().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& name) { world().CancelInvokes(this, &name); }
bool Component::IsInvoking() const { return world().HasInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return world().HasInvoke(this, &name); }
void Component::AtEndOfFrame(std::function<void()> fn) { world().ScheduleEndOfFrame(this, std::move(fn)); }

const MethodTable& Component::Methods() {
  // The table waits for the first lookup because DeclareMethods is virtual and would not reach the
  // derived class from this base's constructor. Copying a component leaves the table out, so a
  // clone declares its own methods instead of sharing functions that may be bound to the original.
  if (!methods_) {
    methods_ = std::make_unique<MethodTable>();
    DeclareMethods(*methods_);
  }
  return *methods_;
}

bool Component::CallMethod(const std::string& name, const std::any& arg) { return Methods().Call(name, arg); }

}  // namespace lapswap
