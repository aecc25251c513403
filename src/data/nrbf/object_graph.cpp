/*
 * Finds members by a scan in stream order and class objects by id, with nullptr for a miss.
 */
#include "data/nrbf/object_graph.h"

namespace lapswap::nrbf {

const Member* ClassObject::Find(std::string_view name) const {
  for (const Member& m : members) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

const ClassObject* ObjectGraph::FindClass(std::int32_t id) const {
  auto it = classes.find(id);
  return it == classes.end() ? nullptr : &it->second;
}

}  // namespace lapswap::nrbf
