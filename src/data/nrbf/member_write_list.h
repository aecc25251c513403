// The member list a record fills when it is written: named, typed values in
// the order they go into the stream. Class-typed members carry the object
// itself; the stream writer gives it an id and writes it after its owner.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lapswap::nrbf {

class MemberWriteList;

/// A class object that can be written: its class name and its members.
class Serializable {
 public:
  virtual ~Serializable() = default;
  virtual std::string_view ClassName() const = 0;
  /// Non-const: a record may compute and keep values while writing itself.
  virtual void WriteMembers(MemberWriteList& list) = 0;
};

struct OutMember {
  enum class Kind { Int32, Boolean, Class };
  std::string name;
  Kind kind = Kind::Int32;
  std::int32_t int32Value = 0;
  bool boolValue = false;
  /// For class members: the declared class and the object (nullptr writes a null).
  std::string className;
  Serializable* object = nullptr;
};

class MemberWriteList {
 public:
  void AddInt32(std::string_view name, std::int32_t value);
  void AddBoolean(std::string_view name, bool value);
  void AddObject(std::string_view name, std::string_view declaredClass, Serializable* object);

  const std::vector<OutMember>& Members() const { return mMembers; }

 private:
  std::vector<OutMember> mMembers;
};

}  // namespace lapswap::nrbf
