/*
 * Looks members up in one class object and gives a value only when the stored type matches. For
 * nested records, Target resolves the reference and the private constructor passes on the ids
 * still being built.
 */
#include "data/nrbf/member_read_list.h"

namespace lapswap::nrbf {

MemberReadList::MemberReadList(const ObjectGraph& graph, const ClassObject& object)
    : mGraph(graph), mObject(object), mOpen{object.id} {}

// Copies the parent's open ids rather than sharing them, so two sibling members may point to the
// same object.
MemberReadList::MemberReadList(const MemberReadList& parent, const ClassObject& object)
    : mGraph(parent.mGraph), mObject(object), mOpen(parent.mOpen) {
  mOpen.insert(object.id);
}

std::optional<std::int32_t> MemberReadList::GetInt32(std::string_view name) const {
  const Member* member = mObject.Find(name);
  if (member == nullptr) return std::nullopt;
  if (const auto* v = std::get_if<std::int32_t>(&member->value)) return *v;
  return std::nullopt;
}

std::optional<bool> MemberReadList::GetBoolean(std::string_view name) const {
  const Member* member = mObject.Find(name);
  if (member == nullptr) return std::nullopt;
  if (const auto* v = std::get_if<bool>(&member->value)) return *v;
  return std::nullopt;
}

const ClassObject* MemberReadList::Target(const Member& member, std::string_view className) const {
  const auto* ref = std::get_if<ObjectRef>(&member.value);
  // If object 1 holds 2 and 2 points back to 1, the open ids are {1, 2} and the lookup stops here
  // instead of recursing forever.
  if (ref == nullptr || mOpen.contains(ref->id)) return nullptr;
  const ClassObject* target = mGraph.FindClass(ref->id);
  if (target == nullptr || target->className != className) return nullptr;
  return target;
}

}  // namespace lapswap::nrbf
