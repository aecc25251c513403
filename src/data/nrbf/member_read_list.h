// The member list a record reads itself from: one class object of a read
// stream, with lookups by exact member name and type. A lookup that finds no
// member, or a member of another type or class, yields nothing; the record
// reader decides what that means. Class-typed members are built into their
// record type on request, with references resolved by id and a guard against
// objects that (through references) contain themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "data/nrbf/object_graph.h"

namespace lapswap::nrbf {

class MemberReadList {
 public:
  MemberReadList(const ObjectGraph& graph, const ClassObject& object);

  std::optional<std::int32_t> GetInt32(std::string_view name) const;
  std::optional<bool> GetBoolean(std::string_view name) const;

  /// The member as a record of type T (T has a static `kClassName` and a
  /// constructor taking a MemberReadList). nullopt: missing, not an object,
  /// of another class, or part of a reference cycle. A null member gives a
  /// present but empty pointer.
  template <class T>
  std::optional<std::unique_ptr<T>> GetObject(std::string_view name) const {
    const Member* member = mObject.Find(name);
    if (member == nullptr) return std::nullopt;
    if (std::holds_alternative<NullValue>(member->value)) return std::unique_ptr<T>();
    const ClassObject* target = Target(*member, T::kClassName);
    if (target == nullptr) return std::nullopt;
    MemberReadList nested(*this, *target);
    return std::make_unique<T>(nested);
  }

 private:
  MemberReadList(const MemberReadList& parent, const ClassObject& object);
  /// The object a reference member points to when it is of `className` and
  /// not already being built further up.
  const ClassObject* Target(const Member& member, std::string_view className) const;

  const ObjectGraph& mGraph;
  const ClassObject& mObject;
  /// Ids of this object and of the objects being built around it.
  std::set<std::int32_t> mOpen;
};

}  // namespace lapswap::nrbf
