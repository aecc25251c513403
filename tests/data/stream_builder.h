// Test-only builder of MS-NRBF streams, record by record and member by
// member, so tests can lay streams out in any conforming way (other ids,
// other library names, other member orders, untyped records, records by id,
// inline nested records) and break them on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/nrbf/format.h"

namespace lapswap::testing {

using Bytes = std::vector<std::uint8_t>;

// Lowest byte first: 5 becomes 05 00 00 00 and -1 becomes four FF bytes. The value is made
// unsigned before shifting so that negative numbers work the same way.
inline void PutI32(Bytes& out, std::int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

// The length is in bytes and goes first, seven bits at a time from the low end, with the high bit
// set while more follow. A length of 200 is written as C8 01. The loop runs at least once, so an
// empty string still gets its zero length byte.
inline void PutString(Bytes& out, const std::string& s) {
  auto n = static_cast<std::uint32_t>(s.size());
  do {
    std::uint8_t b = n & 0x7F;
    n >>= 7;
    out.push_back(n ? (b | 0x80) : b);
  } while (n);
  out.insert(out.end(), s.begin(), s.end());
}

inline std::uint8_t Code(nrbf::RecordType t) { return static_cast<std::uint8_t>(t); }

/// One member: its declared type and its value both as written inside a
/// record with member types and as a record of its own (untyped classes).
struct TestMember {
  std::string name;
  nrbf::BinaryType type = nrbf::BinaryType::Primitive;
  // Written only for members of type Primitive; the class name and library id below only for type
  // Class.
  nrbf::PrimitiveType primitive = nrbf::PrimitiveType::Int32;
  std::string className;
  std::int32_t libraryId = 0;
  Bytes typedValue;
  Bytes untypedValue;
};

// The typed form is the bare bytes, because the class record has already declared the type. The
// untyped form has no such declaration, so it puts a record code and the type code in front. The
// length of the raw bytes is not checked against the type.
inline TestMember Primitive(const std::string& name, nrbf::PrimitiveType p, Bytes raw) {
  TestMember m{name, nrbf::BinaryType::Primitive, p, "", 0, raw, {}};
  m.untypedValue = {Code(nrbf::RecordType::MemberPrimitiveTyped), static_cast<std::uint8_t>(p)};
  m.untypedValue.insert(m.untypedValue.end(), raw.begin(), raw.end());
  return m;
}

inline TestMember Int32(const std::string& name, std::int32_t v) {
  Bytes raw;
  PutI32(raw, v);
  return Primitive(name, nrbf::PrimitiveType::Int32, raw);
}

inline TestMember Bool(const std::string& name, bool v) {
  return Primitive(name, nrbf::PrimitiveType::Boolean, {static_cast<std::uint8_t>(v ? 1 : 0)});
}

/// A class-typed member whose value is the given record bytes.
inline TestMember ClassValue(const std::string& name, const std::string& cls, std::int32_t lib, Bytes record) {
  // A class value is a full record in either kind of class, so both forms are the same bytes.
  return TestMember{name, nrbf::BinaryType::Class, nrbf::PrimitiveType::Null, cls, lib, record, record};
}

// The id is written as given, so it may name a record that comes later, one of another class or
// none at all.
inline TestMember Ref(const std::string& name, const std::string& cls, std::int32_t lib, std::int32_t id) {
  Bytes r{Code(nrbf::RecordType::MemberReference)};
  PutI32(r, id);
  return ClassValue(name, cls, lib, r);
}

inline TestMember NullClass(const std::string& name, const std::string& cls, std::int32_t lib) {
  return ClassValue(name, cls, lib, {Code(nrbf::RecordType::ObjectNull)});
}

// Appends records in the order of the calls and checks nothing, which is what lets tests write
// broken streams. Without Header and End it also produces fragments to use as the value of a
// member.
class StreamBuilder {
 public:
  StreamBuilder& Header(std::int32_t rootId, std::int32_t major = 1, std::int32_t minor = 0) {
    mOut.push_back(Code(nrbf::RecordType::SerializedStreamHeader));
    PutI32(mOut, rootId);
    PutI32(mOut, -1);
    PutI32(mOut, major);
    PutI32(mOut, minor);
    return *this;
  }
  StreamBuilder& Library(std::int32_t id, const std::string& name) {
    mOut.push_back(Code(nrbf::RecordType::BinaryLibrary));
    PutI32(mOut, id);
    PutString(mOut, name);
    return *this;
  }
  // The order is fixed: id, class name and member names, then all member types, then the library
  // id, then the values in the same order as the names.
  StreamBuilder& Typed(std::int32_t id, const std::string& cls, std::int32_t lib, const std::vector<TestMember>& ms) {
    mOut.push_back(Code(nrbf::RecordType::ClassWithMembersAndTypes));
    ClassInfo(id, cls, ms);
    TypeInfo(ms);
    PutI32(mOut, lib);
    for (const auto& m : ms) Append(m.typedValue);
    return *this;
  }
  // Differs from Typed in its record code and in having no library id.
  StreamBuilder& SystemTyped(std::int32_t id, const std::string& cls, const std::vector<TestMember>& ms) {
    mOut.push_back(Code(nrbf::RecordType::SystemClassWithMembersAndTypes));
    ClassInfo(id, cls, ms);
    TypeInfo(ms);
    for (const auto& m : ms) Append(m.typedValue);
    return *this;
  }
  // Leaves out the member types, so each value has to be written in the form that states its own.
  StreamBuilder& Untyped(std::int32_t id, const std::string& cls, std::int32_t lib, const std::vector<TestMember>& ms) {
    mOut.push_back(Code(nrbf::RecordType::ClassWithMembers));
    ClassInfo(id, cls, ms);
    PutI32(mOut, lib);
    for (const auto& m : ms) Append(m.untypedValue);
    return *this;
  }
  /// Values must be laid out as the metadata record was (typed or not).
  StreamBuilder& ById(std::int32_t id, std::int32_t metadataId, const std::vector<TestMember>& ms, bool typed) {
    mOut.push_back(Code(nrbf::RecordType::ClassWithId));
    PutI32(mOut, id);
    PutI32(mOut, metadataId);
    for (const auto& m : ms) Append(typed ? m.typedValue : m.untypedValue);
    return *this;
  }
  StreamBuilder& String(std::int32_t id, const std::string& text) {
    mOut.push_back(Code(nrbf::RecordType::BinaryObjectString));
    PutI32(mOut, id);
    PutString(mOut, text);
    return *this;
  }
  StreamBuilder& End() {
    mOut.push_back(Code(nrbf::RecordType::MessageEnd));
    return *this;
  }
  StreamBuilder& Raw(const Bytes& bytes) {
    Append(bytes);
    return *this;
  }
  // Moves the bytes out, so it belongs at the end of the chain.
  Bytes Take() { return std::move(mOut); }

 private:
  void Append(const Bytes& b) { mOut.insert(mOut.end(), b.begin(), b.end()); }
  void ClassInfo(std::int32_t id, const std::string& cls, const std::vector<TestMember>& ms) {
    PutI32(mOut, id);
    PutString(mOut, cls);
    PutI32(mOut, static_cast<std::int32_t>(ms.size()));
    for (const auto& m : ms) PutString(mOut, m.name);
  }
  // Needs two passes, as all the type codes come before any details. For an Int32 followed by a
  // reference that gives two type codes, then the Int32 code, then the class name and library id.
  // Other types add no details.
  void TypeInfo(const std::vector<TestMember>& ms) {
    for (const auto& m : ms) mOut.push_back(static_cast<std::uint8_t>(m.type));
    for (const auto& m : ms) {
      if (m.type == nrbf::BinaryType::Primitive) mOut.push_back(static_cast<std::uint8_t>(m.primitive));
      if (m.type == nrbf::BinaryType::Class) {
        PutString(mOut, m.className);
        PutI32(mOut, m.libraryId);
      }
    }
  }
  Bytes mOut;
};

}  // namespace lapswap::testing
