/*
 * Serialises a tree of Serializable objects into one byte buffer, breadth first. WriteStream takes
 * objects from a queue, asks each for its member list, writes a class record from that list and
 * queues the objects its members refer to under new ids. The library record comes ahead of the
 * class records, which refer to it by id.
 */
#include "data/nrbf/stream_writer.h"

#include <deque>
#include <utility>

#include "data/nrbf/byte_writer.h"
#include "data/nrbf/format.h"

namespace lapswap::nrbf {
namespace {

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

void WriteRecordType(ByteWriter& out, RecordType type) { out.WriteU8(static_cast<std::uint8_t>(type)); }

void WriteBinaryType(ByteWriter& out, BinaryType type) { out.WriteU8(static_cast<std::uint8_t>(type)); }

}  // namespace

std::vector<std::uint8_t> WriteStream(Serializable& root, std::string_view libraryName) {
  ByteWriter out;
  WriteRecordType(out, RecordType::SerializedStreamHeader);
  out.WriteI32(kRootId);
  out.WriteI32(kNoHeaderId);
  out.WriteI32(kMajorVersion);
  out.WriteI32(kMinorVersion);

  WriteRecordType(out, RecordType::BinaryLibrary);
  out.WriteI32(kLibraryId);
  out.WriteLengthPrefixedString(libraryName);

  // An id is given when a member mentions an object; its record follows in queue order. If the
  // root refers to two objects and the first of those to a third, they get 3, 4 and 5, and the
  // records run 1, 3, 4, 5. Objects already met are not looked up, so the graph has to be a tree.
  std::deque<std::pair<std::int32_t, Serializable*>> pending{{kRootId, &root}};
  std::int32_t nextId = kLibraryId + 1;
  while (!pending.empty()) {
    auto [id, object] = pending.front();
    pending.pop_front();
    MemberWriteList list;
    // Asked once per object: the loops below all walk this one list, which keeps names, types and
    // values in step.
    object->WriteMembers(list);
    const auto& members = list.Members();

    WriteRecordType(out, RecordType::ClassWithMembersAndTypes);
    out.WriteI32(id);
    out.WriteLengthPrefixedString(object->ClassName());
    out.WriteI32(static_cast<std::int32_t>(members.size()));
    for (const OutMember& m : members) out.WriteLengthPrefixedString(m.name);
    for (const OutMember& m : members) {
      WriteBinaryType(out, m.kind == OutMember::Kind::Class ? BinaryType::Class : BinaryType::Primitive);
    }
    // A class member names its class here even when its value is null.
    for (const OutMember& m : members) {
      switch (m.kind) {
        case OutMember::Kind::Int32:
          out.WriteU8(static_cast<std::uint8_t>(PrimitiveType::Int32));
          break;
        case OutMember::Kind::Boolean:
          out.WriteU8(static_cast<std::uint8_t>(PrimitiveType::Boolean));
          break;
        case OutMember::Kind::Class:
          out.WriteLengthPrefixedString(m.className);
          out.WriteI32(kLibraryId);
          break;
      }
    }
    out.WriteI32(kLibraryId);
    for (const OutMember& m : members) {
      switch (m.kind) {
        case OutMember::Kind::Int32:
          out.WriteI32(m.int32Value);
          break;
        case OutMember::Kind::Boolean:
          out.WriteU8(m.boolValue ? 1 : 0);
          break;
        case OutMember::Kind::Class:
          if (m.object == nullptr) {
            WriteRecordType(out, RecordType::ObjectNull);
          } else {
            WriteRecordType(out, RecordType::MemberReference);
            out.WriteI32(nextId);
            pending.emplace_back(nextId++, m.object);
          }
          break;
      }
    }
  }
  WriteRecordType(out, RecordType::MessageEnd);
  return out.Take();
}

}  // namespace lapswap::nrbf
