/*
 * Builds the ordered member list of a record; each Add call sets the kind and just the fields that
 * kind uses.
 */
#include "data/nrbf/member_write_list.h"

namespace lapswap::nrbf {

void MemberWriteList::AddInt32(std::string_view name, std::int32_t value) {
  OutMember m;
  m.name = name;
  m.kind = OutMember::Kind::Int32;
  m.int32Value = value;
  mMembers.push_back(std::move(m));
}

void MemberWriteList::AddBoolean(std::string_view name, bool value) {
  OutMember m;
  m.name = name;
  m.kind = OutMember::Kind::Boolean;
  m.boolValue = value;
  mMembers.push_back(std::move(m));
}

// Keeps the bare pointer without owning it, so the object must live as long as the list is used.
void MemberWriteList::AddObject(std::string_view name, std::string_view declaredClass, Serializable* object) {
  OutMember m;
  m.name = name;
  m.kind = OutMember::Kind::Class;
  m.className = declaredClass;
  m.object = object;
  mMembers.push_back(std::move(m));
}

}  // namespace lapswap::nrbf
