/*
 * Parses a binary stream into an ObjectGraph in one forward pass and then checks its links. After
 * the header come records up to the message end; a class record reads its members, and these may
 * hold further class records, so ReadClassRecord, ReadMembers and ReadMemberRecord call each
 * other. Library ids and references are only collected on the way, as their definitions may come
 * later, and CheckLinks settles them at the end. A failing step returns false up the chain, and
 * the first message recorded is the one the caller gets.
 */
#include "data/nrbf/stream_reader.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/nrbf/byte_reader.h"

namespace lapswap::nrbf {
namespace {

// No class or string of a save graph comes near these; they only keep a
// hostile stream from making the reader allocate or recurse without end.
constexpr std::size_t kMaxStringBytes = 64 * 1024;
constexpr std::int32_t kMaxMembersPerClass = 4096;
constexpr int kMaxNesting = 32;
// Objects by id can repeat a large member list many times for a few bytes
// each (ClassWithId plus one ObjectNullMultiple), so the total is capped too.
constexpr std::size_t kMaxTotalBytesHeld = 8 * 1024 * 1024;

// Marks a member type of a system class, which names no library record.
constexpr std::int32_t kNoLibrary = INT32_MIN;

// The primitive kind is filled in for Primitive and PrimitiveArray; the other kinds leave it at
// Null.
struct MemberType {
  BinaryType binary = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::Null;
};

// The layout of a class as one record spelled it out, kept under that object's id so that later
// ClassWithId records can reuse it.
struct ClassMetadata {
  std::string className;
  std::vector<std::string> memberNames;
  // False for the two record kinds without type data; their member values each come as a record
  // with its own code.
  bool hasTypes = false;
  std::vector<MemberType> types;
  bool systemClass = false;
  // Has no meaning when systemClass is set.
  std::int32_t libraryId = 0;
};

// Code 4 has no PrimitiveType, and Null (17) and String (18) are not accepted as kinds of a
// primitive value.
bool IsValuePrimitive(std::uint8_t code) { return code >= 1 && code <= 16 && code != 4; }

// Holds the state of one parse. Run moves the graph out, so a Parser serves for one call.
class Parser {
 public:
  explicit Parser(std::span<const std::uint8_t> bytes) : mIn(bytes) {}

  Result<ObjectGraph> Run() {
    // The order matters: a failing stage skips the rest, and CheckLinks needs the tables that the
    // records fill.
    if (!ReadHeader() || !ReadTopLevelRecords() || !CheckLinks()) return Error{mError};
    return std::move(mGraph);
  }

 private:
  // Keeps the first message, so an outer step may fail again without hiding the cause. It returns
  // false so that callers can return the call itself.
  bool Fail(const std::string& what) {
    if (mError.empty()) mError = what + " at byte " + std::to_string(mIn.Offset());
    return false;
  }

  bool Truncated() { return Fail("stream ends inside a record"); }

  // Adds to one total for the whole stream, which is not lowered again.
  bool Spend(std::size_t bytes) {
    mBytesHeld += bytes;
    return mBytesHeld <= kMaxTotalBytesHeld || Fail("stream holds more data than a save graph can");
  }

  bool ReadString(std::string& out) {
    if (!mIn.ReadLengthPrefixedString(kMaxStringBytes, out)) return Fail("malformed length-prefixed string");
    return Spend(out.size());
  }

  bool ReadHeader() {
    std::uint8_t type = 0;
    if (!mIn.ReadU8(type)) return Fail("empty stream");
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
      return Fail("stream does not start with a header");
    std::int32_t headerId = 0, major = 0, minor = 0;
    // The header id is read to get past it and is compared with nothing.
    if (!mIn.ReadI32(mGraph.rootId) || !mIn.ReadI32(headerId) || !mIn.ReadI32(major) || !mIn.ReadI32(minor)) {
      return Truncated();
    }
    if (major != kMajorVersion || minor != kMinorVersion) return Fail("unsupported format version");
    return true;
  }

  // Stops at MessageEnd; bytes after it are not looked at.
  bool ReadTopLevelRecords() {
    for (;;) {
      std::uint8_t code = 0;
      if (!mIn.ReadU8(code)) return Fail("stream ends before its message end");
      auto type = static_cast<RecordType>(code);
      switch (type) {
        case RecordType::MessageEnd:
          return true;
        case RecordType::BinaryLibrary:
          if (!ReadLibrary()) return false;
          break;
        case RecordType::BinaryObjectString: {
          // The text can be dropped here because ReadObjectString has stored it in the graph under
          // its id.
          std::string text;
          if (!ReadObjectString(text)) return false;
          break;
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
          std::int32_t id = 0;
          if (!ReadClassRecord(type, 0, id)) return false;
          break;
        }
        default:
          return Fail("unsupported record type " + std::to_string(code));
      }
    }
  }

  // Libraries have a table of their own, apart from the object ids, so the same number may appear
  // in both.
  bool ReadLibrary() {
    std::int32_t id = 0;
    std::string name;
    if (!mIn.ReadI32(id)) return Truncated();
    if (!ReadString(name)) return false;
    if (!mLibraries.emplace(id, std::move(name)).second)
      return Fail("library id " + std::to_string(id) + " defined twice");
    return true;
  }

  // Class objects and strings share one set of ids, so a reference has a single possible target.
  bool RegisterObjectId(std::int32_t id) {
    if (id == 0) return Fail("object id 0");
    if (!mObjectIds.insert(id).second) return Fail("object id " + std::to_string(id) + " defined twice");
    return true;
  }

  bool ReadObjectString(std::string& text) {
    std::int32_t id = 0;
    if (!mIn.ReadI32(id)) return Truncated();
    if (!RegisterObjectId(id) || !ReadString(text)) return false;
    mGraph.strings.emplace(id, text);
    return true;
  }

  bool ReadClassInfo(ClassMetadata& meta, std::int32_t& id) {
    std::int32_t count = 0;
    if (!mIn.ReadI32(id)) return Truncated();
    if (!ReadString(meta.className)) return false;
    if (!mIn.ReadI32(count)) return Truncated();
    // Every member name takes at least its length byte.
    if (count < 0 || count > kMaxMembersPerClass || static_cast<std::size_t>(count) > mIn.Remaining()) {
      return Fail("member count " + std::to_string(count) + " out of range");
    }
    // Records find their members by name, so a second member of the same name could not be
    // reached.
    std::set<std::string> seen;
    meta.memberNames.resize(static_cast<std::size_t>(count));
    for (std::string& name : meta.memberNames) {
      if (!ReadString(name)) return false;
      if (!seen.insert(name).second) return Fail("member \"" + name + "\" named twice");
    }
    return true;
  }

  bool ReadPrimitiveCode(PrimitiveType& out) {
    std::uint8_t code = 0;
    if (!mIn.ReadU8(code)) return Truncated();
    if (!IsValuePrimitive(code)) return Fail("invalid primitive type " + std::to_string(code));
    out = static_cast<PrimitiveType>(code);
    return true;
  }

  // The codes of all members come first and their extra data after them, hence two loops. Members
  // of kind Int32, String and Class give 0, 1, 4 and then 8 for the Int32, nothing for the string,
  // and a name with a library id for the class.
  bool ReadMemberTypes(ClassMetadata& meta) {
    meta.hasTypes = true;
    meta.types.resize(meta.memberNames.size());
    for (MemberType& t : meta.types) {
      std::uint8_t code = 0;
      if (!mIn.ReadU8(code)) return Truncated();
      if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
        return Fail("invalid member type " + std::to_string(code));
      t.binary = static_cast<BinaryType>(code);
    }
    for (MemberType& t : meta.types) {
      switch (t.binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
          if (!ReadPrimitiveCode(t.primitive)) return false;
          break;
        case BinaryType::SystemClass: {
          std::string className;
          if (!ReadString(className)) return false;
          mMemberTypeClasses.push_back({std::move(className), kNoLibrary});
          break;
        }
        case BinaryType::Class: {
          std::string className;
          std::int32_t libraryId = 0;
          if (!ReadString(className)) return false;
          if (!mIn.ReadI32(libraryId)) return Truncated();
          mMemberTypeClasses.push_back({std::move(className), libraryId});
          // Noted as a use so that CheckLinks has proved the id before it looks up the library's
          // name.
          mLibraryUses.push_back(libraryId);
          break;
        }
        // Strings, plain objects and arrays of these have no extra data.
        default:
          break;
      }
    }
    return true;
  }

  // Reads a bare value with no record code before it. Boolean and Int32 become typed values; the
  // other kinds keep their raw bytes, since their exact size must be consumed for the next member
  // to start at the right place.
  bool ReadPrimitive(PrimitiveType type, Value& out) {
    std::size_t size = 0;
    switch (type) {
      case PrimitiveType::Boolean: {
        std::uint8_t b = 0;
        if (!mIn.ReadU8(b)) return Truncated();
        out = b != 0;
        return true;
      }
      case PrimitiveType::Int32: {
        std::int32_t v = 0;
        if (!mIn.ReadI32(v)) return Truncated();
        out = v;
        return true;
      }
      // A Decimal is stored as length-prefixed text, so it has no fixed size.
      case PrimitiveType::Decimal: {
        std::string text;
        if (!ReadString(text)) return false;
        out = OtherPrimitive{type, std::vector<std::uint8_t>(text.begin(), text.end())};
        return true;
      }
      case PrimitiveType::Char: {
        std::uint8_t lead = 0;
        if (!mIn.ReadU8(lead)) return Truncated();
        // The lead byte of a UTF-8 character tells how many bytes follow: 0xC3 & 0xE0 is 0xC0, so
        // one more. A stray 0x80 matches no pattern and gets 4, the mark for malformed.
        std::size_t tail = lead < 0x80             ? 0
                           : (lead & 0xE0) == 0xC0 ? 1
                           : (lead & 0xF0) == 0xE0 ? 2
                           : (lead & 0xF8) == 0xF0 ? 3
                                                   : 4;
        if (tail == 4) return Fail("malformed character");
        std::span<const std::uint8_t> rest;
        if (!mIn.ReadBytes(tail, rest)) return Truncated();
        std::vector<std::uint8_t> bytes{lead};
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        out = OtherPrimitive{type, std::move(bytes)};
        return true;
      }
      case PrimitiveType::Byte:
      case PrimitiveType::SByte:
        size = 1;
        break;
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16:
        size = 2;
        break;
      case PrimitiveType::Single:
      case PrimitiveType::UInt32:
        size = 4;
        break;
      case PrimitiveType::Double:
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
        size = 8;
        break;
      // ReadPrimitiveCode has already refused the codes that would end up here.
      default:
        return Fail("invalid primitive type " + std::to_string(static_cast<int>(type)));
    }
    std::span<const std::uint8_t> raw;
    if (!mIn.ReadBytes(size, raw)) return Truncated();
    out = OtherPrimitive{type, std::vector<std::uint8_t>(raw.begin(), raw.end())};
    return true;
  }

  // One member value written as a record of its own. `nullRun` becomes the
  // number of members a null-multiple record covers (0 for any other record).
  bool ReadMemberRecord(int depth, Value& out, std::int32_t& nullRun) {
    nullRun = 0;
    // Loops because library records may stand before the value; they define a library but are not
    // a value themselves.
    for (;;) {
      std::uint8_t code = 0;
      if (!mIn.ReadU8(code)) return Truncated();
      auto type = static_cast<RecordType>(code);
      switch (type) {
        case RecordType::BinaryLibrary:
          if (!ReadLibrary()) return false;
          continue;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: {
          std::int32_t id = 0;
          if (!ReadClassRecord(type, depth + 1, id)) return false;
          out = ObjectRef{id};
          return true;
        }
        case RecordType::BinaryObjectString: {
          std::string text;
          if (!ReadObjectString(text)) return false;
          // An inline string becomes the value itself, while a later reference to that string
          // stays an ObjectRef.
          out = std::move(text);
          return true;
        }
        case RecordType::MemberPrimitiveTyped: {
          PrimitiveType primitive = PrimitiveType::Null;
          return ReadPrimitiveCode(primitive) && ReadPrimitive(primitive, out);
        }
        case RecordType::MemberReference: {
          std::int32_t id = 0;
          if (!mIn.ReadI32(id)) return Truncated();
          mReferences.push_back(id);
          out = ObjectRef{id};
          return true;
        }
        case RecordType::ObjectNull:
          out = NullValue{};
          return true;
        case RecordType::ObjectNullMultiple256: {
          std::uint8_t count = 0;
          if (!mIn.ReadU8(count)) return Truncated();
          nullRun = count;
          break;
        }
        case RecordType::ObjectNullMultiple:
          if (!mIn.ReadI32(nullRun)) return Truncated();
          break;
        default:
          return Fail("unsupported record type " + std::to_string(code) + " as a member value");
      }
      // Only the two null-multiple kinds leave the switch this way. A run includes the present
      // member, so a count of 0 or less makes no sense.
      if (nullRun <= 0) return Fail("null run of " + std::to_string(nullRun));
      out = NullValue{};
      return true;
    }
  }

  // Fills the members in layout order. The depth is that of the object itself; a class record
  // inside it is read one level deeper.
  bool ReadMembers(ClassObject& object, const ClassMetadata& meta, int depth) {
    const std::size_t count = meta.memberNames.size();
    // Charged before the reserve, so a stream over the limit stops before the memory is taken.
    if (!Spend(count * sizeof(Member))) return false;
    object.members.reserve(count);
    std::int32_t pendingNulls = 0;
    for (std::size_t i = 0; i < count; ++i) {
      // Starts as a null, which is already the final value for a member covered by an earlier run.
      Member member{meta.memberNames[i], NullValue{}};
      if (!Spend(member.name.size())) return false;
      if (pendingNulls > 0) {
        --pendingNulls;
      } else if (meta.hasTypes && meta.types[i].binary == BinaryType::Primitive) {
        if (!ReadPrimitive(meta.types[i].primitive, member.value)) return false;
      } else {
        std::int32_t run = 0;
        if (!ReadMemberRecord(depth, member.value, run)) return false;
        // The run counts this member too. At i = 2 of 5 members at most 3 fit, and a run of 3
        // leaves 2 pending for members 3 and 4.
        if (static_cast<std::size_t>(run) > count - i)
          return Fail("null run beyond the members of \"" + meta.className + "\"");
        if (run > 0) pendingNulls = run - 1;
      }
      object.members.push_back(std::move(member));
    }
    return true;
  }

  // Reads one class object: its layout, its id and then its members. ClassWithId borrows the
  // layout of an earlier object; the other four kinds bring their own and store it for reuse.
  bool ReadClassRecord(RecordType type, int depth, std::int32_t& id) {
    // Top-level records have depth 0, so 33 levels pass and the 34th fails, which bounds the
    // recursion.
    if (depth > kMaxNesting) return Fail("class records nested too deeply");
    ClassMetadata meta;
    const ClassMetadata* layout = &meta;
    switch (type) {
      case RecordType::ClassWithId: {
        std::int32_t metadataId = 0;
        if (!mIn.ReadI32(id) || !mIn.ReadI32(metadataId)) return Truncated();
        auto it = mMetadata.find(metadataId);
        if (it == mMetadata.end()) return Fail("class by id refers to unknown metadata " + std::to_string(metadataId));
        layout = &it->second;
        break;
      }
      case RecordType::ClassWithMembers:
        if (!ReadClassInfo(meta, id)) return false;
        if (!mIn.ReadI32(meta.libraryId)) return Truncated();
        break;
      case RecordType::SystemClassWithMembers:
        meta.systemClass = true;
        if (!ReadClassInfo(meta, id)) return false;
        break;
      case RecordType::SystemClassWithMembersAndTypes:
        meta.systemClass = true;
        if (!ReadClassInfo(meta, id) || !ReadMemberTypes(meta)) return false;
        break;
      // Callers pass only the five class kinds, so this is ClassWithMembersAndTypes.
      default:
        if (!ReadClassInfo(meta, id) || !ReadMemberTypes(meta)) return false;
        if (!mIn.ReadI32(meta.libraryId)) return Truncated();
        break;
    }
    // Comes before the members so that no nested record can take the same id, and before the
    // emplace below, which would otherwise hand back an older layout.
    if (!RegisterObjectId(id)) return false;
    // Nested records add layouts while this one is in use; a std::map does not move its entries,
    // so the pointer stays good.
    if (layout == &meta) layout = &mMetadata.emplace(id, std::move(meta)).first->second;
    if (!layout->systemClass) mLibraryUses.push_back(layout->libraryId);

    ClassObject object;
    object.id = id;
    object.className = layout->className;
    object.systemClass = layout->systemClass;
    if (!Spend(object.className.size()) || !ReadMembers(object, *layout, depth)) return false;
    mClassLibraries.emplace(id, layout->libraryId);
    mGraph.classes.emplace(id, std::move(object));
    return true;
  }

  // Runs after the message end, when the ids are all known, and fills in the library names that
  // the records gave only as ids.
  bool CheckLinks() {
    // Must stay first: at() in the loops below throws on an unknown id, and this check rules that
    // out.
    for (std::int32_t libraryId : mLibraryUses) {
      if (!mLibraries.contains(libraryId)) return Fail("unknown library id " + std::to_string(libraryId));
    }
    for (auto& [id, object] : mGraph.classes) {
      if (!object.systemClass) object.libraryName = mLibraries.at(mClassLibraries.at(id));
    }
    for (const auto& [className, libraryId] : mMemberTypeClasses) {
      mGraph.memberTypeClasses.push_back(
          {libraryId == kNoLibrary ? std::string() : mLibraries.at(libraryId), className});
    }
    for (std::int32_t ref : mReferences) {
      if (!mObjectIds.contains(ref)) return Fail("reference to missing object " + std::to_string(ref));
    }
    // String ids count as well, so a root that is a string passes here and ObjectGraph::Root()
    // then gives nullptr.
    if (!mObjectIds.contains(mGraph.rootId))
      return Fail("root object " + std::to_string(mGraph.rootId) + " is missing");
    return true;
  }

  ByteReader mIn;
  ObjectGraph mGraph;
  // Keyed by the id of the object whose record spelled the layout out.
  std::map<std::int32_t, ClassMetadata> mMetadata;
  std::map<std::int32_t, std::string> mLibraries;
  // Library id by object id, kept until CheckLinks can turn it into a name.
  std::map<std::int32_t, std::int32_t> mClassLibraries;
  std::set<std::int32_t> mObjectIds;
  std::vector<std::int32_t> mReferences;
  std::vector<std::int32_t> mLibraryUses;
  std::vector<std::pair<std::string, std::int32_t>> mMemberTypeClasses;
  std::size_t mBytesHeld = 0;
  std::string mError;
};

}  // namespace

// The graph holds copies of the names and values, so the bytes need not outlive the call.
Result<ObjectGraph> ReadStream(std::span<const std::uint8_t> bytes) { return Parser(bytes).Run(); }

}  // namespace lapswap::nrbf
