#include "engine/component.h"

#include "engine/log.h"
#include "engine/world.h"

namespace lapswap {

void MethodTable::Add(const std::string& name, std::function<void()> fn) {
  methods_[name] = [fn = std::move(fn)](const std::any&) { fn(); };
}

void MethodTable::Add(const std::string& name, std::function<void(const std::any&)> fn) {
  methods_[name] = std::move(fn);
}

bool MethodTable::Call(const std::string& name, const std::any& arg) const {
  auto it = methods_.find(name);
  if (it == methods_.end()) return false;
  it->second(arg);
  return true;
}

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (owner_) owner_->world().OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return owner_ && enabled_ && owner_->activeInHierarchy(); }

void Component::Invoke(const std::string& name, float delay) { world().ScheduleInvoke(this, name, delay); }
void Component::CancelInvoke() { world().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& name) { world().CancelInvokes(this, &name); }
bool Component::IsInvoking() const { return world().HasInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return world().HasInvoke(this, &name); }
void Component::AtEndOfFrame(std::function<void()> fn) { world().ScheduleEndOfFrame(this, std::move(fn)); }

bool Component::CallMethod(const std::string& name, const std::any& arg) {
  if (!methods_) {
    methods_ = std::make_unique<MethodTable>();
    DeclareMethods(*methods_);
  }
  return methods_->Call(name, arg);
}

}  // namespace lapswap
