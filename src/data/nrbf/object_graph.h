// What a stream holds once read: its class objects and string objects by
// object id, each class object with its class name, its library name and its
// members in stream order. References between objects stay ids; they are
// resolved by looking the id up here.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/nrbf/format.h"

namespace lapswap::nrbf {

struct ObjectRef {
  std::int32_t id = 0;
};

struct NullValue {};

/// A primitive of a kind the game's records never hold (Int64, Double, ...):
/// kept as its raw bytes so a reader can tell it is there and of another type.
struct OtherPrimitive {
  PrimitiveType type = PrimitiveType::Byte;
  std::vector<std::uint8_t> bytes;
};

using Value = std::variant<std::int32_t, bool, std::string, ObjectRef, NullValue, OtherPrimitive>;

struct Member {
  std::string name;
  Value value;
};

struct ClassObject {
  std::int32_t id = 0;
  std::string className;
  /// Empty for system classes, which belong to no library record.
  std::string libraryName;
  bool systemClass = false;
  std::vector<Member> members;

  /// The member of that exact (case-sensitive) name, or nullptr.
  const Member* Find(std::string_view name) const;
};

struct QualifiedClassName {
  std::string libraryName;
  std::string className;
};

struct ObjectGraph {
  std::int32_t rootId = 0;
  /// Classes that member types name (besides the classes of the objects);
  /// a reader that binds classes must be able to bind these too.
  std::vector<QualifiedClassName> memberTypeClasses;
  std::map<std::int32_t, ClassObject> classes;
  std::map<std::int32_t, std::string> strings;

  const ClassObject* FindClass(std::int32_t id) const;
  const ClassObject* Root() const { return FindClass(rootId); }
};

}  // namespace lapswap::nrbf
