/*
 * Feeds hand-assembled byte streams to nrbf::ReadStream and checks either the object graph it
 * returns or that it reports failure. Valid streams cover the save layout and a mix of less common
 * record kinds; the others are truncated, contradictory, too deep or claim enormous sizes. Streams
 * come from StreamBuilder and SaveLayout, and the helpers here wrap them for a single root class
 * or a chain of nested ones. Object ids tie the pieces together: the header names the root's id,
 * and references and by-id records name others.
 */
#include <gtest/gtest.h>

#include "data/nrbf/stream_reader.h"
#include "save_streams.h"

namespace lapswap {
namespace {

using namespace testing;
using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// A missing member yields -999, a value none of the streams here store, so the comparison fails
// with a readable number. A member of another type makes std::get throw instead.
std::int32_t IntOf(const nrbf::ClassObject& o, const std::string& name) {
  const nrbf::Member* m = o.Find(name);
  return m ? std::get<std::int32_t>(m->value) : -999;
}

TEST(StreamReader, ReadsOurLayoutWithLibraryNamesAndReferences) {
  auto read = nrbf::ReadStream(SaveLayout().Build());
  ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
  const auto& graph = read.Value();
  const nrbf::ClassObject* root = graph.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->className, "GamePrefs");
  EXPECT_EQ(root->libraryName, SaveLayout().library);
  ASSERT_EQ(root->members.size(), 4u);
  EXPECT_EQ(root->members[1].name, "sxtxnw1");
  // A reference stays an id in the member's value; the target is looked up separately through
  // FindClass.
  EXPECT_EQ(std::get<nrbf::ObjectRef>(root->members[1].value).id, 3);
  EXPECT_EQ(graph.FindClass(4)->className, "PlayerData");
  EXPECT_EQ(std::get<bool>(graph.FindClass(3)->Find("avskge")->value), true);
  ASSERT_EQ(graph.memberTypeClasses.size(), 2u);
  EXPECT_EQ(graph.memberTypeClasses[0].className, "SettingsPrefs");
}

// Reading order matters in this stream: library 5 is declared just ahead of the inline record that
// names it, and object 8 borrows the class layout of object 7, so member "a" must come before "b".
TEST(StreamReader, ReadsUntypedRecordsRecordsByIdInlineRecordsStringsAndNullRuns) {
  Bytes inlineRecord = StreamBuilder().Untyped(7, "Inner", 5, {Int32("v", 42)}).Take();
  Bytes byId = StreamBuilder().ById(8, 7, {Int32("v", 43)}, false).Take();
  // One run of two nulls fills both "n1" and "n2", which is why "n2" is given no bytes of its own
  // below. The wide form does the same job with a 32-bit count, here 1 for "n3".
  Bytes nullRun{Code(RecordType::ObjectNullMultiple256), 2};
  Bytes nullRunWide{Code(RecordType::ObjectNullMultiple)};
  PutI32(nullRunWide, 1);
  Bytes inlineString{Code(RecordType::BinaryObjectString)};
  PutI32(inlineString, 9);
  PutString(inlineString, "hello");
  Bytes library{Code(RecordType::BinaryLibrary)};
  PutI32(library, 5);
  PutString(library, "Other, Version=9.9");
  Bytes libraryThenInline = library;
  libraryThenInline.insert(libraryThenInline.end(), inlineRecord.begin(), inlineRecord.end());

  auto bytes = StreamBuilder()
                   .Header(1)
                   .Library(2, "Lib")
                   .Untyped(1, "Outer", 2,
                            {ClassValue("a", "Inner", 5, libraryThenInline), ClassValue("b", "Inner", 5, byId),
                             ClassValue("n1", "X", 2, nullRun), ClassValue("n2", "X", 2, {}),
                             ClassValue("n3", "X", 2, nullRunWide), ClassValue("s", "X", 2, inlineString),
                             Ref("later", "Inner", 5, 20), Bool("flag", true),
                             Primitive("wide", PrimitiveType::Int64, Bytes(8, 1))})
                   .SystemTyped(20, "System.Thing", {Int32("w", 5)})
                   .End()
                   .Take();
  auto read = nrbf::ReadStream(bytes);
  ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
  const auto& graph = read.Value();
  const nrbf::ClassObject& outer = *graph.Root();
  ASSERT_EQ(outer.members.size(), 9u);
  EXPECT_EQ(IntOf(*graph.FindClass(7), "v"), 42);
  // The inline record takes the name of library 5, not that of library 2 used by the class around
  // it.
  EXPECT_EQ(graph.FindClass(7)->libraryName, "Other, Version=9.9");
  EXPECT_EQ(IntOf(*graph.FindClass(8), "v"), 43);
  EXPECT_EQ(graph.FindClass(8)->className, "Inner");
  for (int i : {2, 3, 4}) EXPECT_TRUE(std::holds_alternative<nrbf::NullValue>(outer.members[i].value)) << i;
  EXPECT_EQ(std::get<std::string>(outer.members[5].value), "hello");
  EXPECT_EQ(graph.strings.at(9), "hello");
  // Object 20 comes after the record that refers to it, so a reference may point forward.
  EXPECT_EQ(std::get<nrbf::ObjectRef>(outer.members[6].value).id, 20);
  EXPECT_TRUE(graph.FindClass(20)->systemClass);
  EXPECT_EQ(graph.FindClass(20)->libraryName, "");
  EXPECT_TRUE(std::get<bool>(outer.Find("flag")->value));
  EXPECT_EQ(std::get<nrbf::OtherPrimitive>(outer.Find("wide")->value).type, PrimitiveType::Int64);
}

// Tries each prefix from zero bytes up to one byte short of the whole stream. A reader that
// accepted any of them would take a half-written save for a complete one.
TEST(StreamReader, EveryTruncationOfAValidStreamFails) {
  Bytes full = SaveLayout().Build();
  for (std::size_t n = 0; n < full.size(); ++n) {
    auto read = nrbf::ReadStream(std::span(full.data(), n));
    EXPECT_FALSE(read.Ok()) << "prefix " << n;
  }
}

// The stream declares library 2 only, so any other `lib` gives a class whose library is unknown.
Bytes WithRoot(const std::vector<TestMember>& members, std::int32_t lib = 2) {
  return StreamBuilder().Header(1).Library(2, "L").Typed(1, "C", lib, members).End().Take();
}

// Wraps a class of id 1000 in `depth` further classes, each holding the previous one inline. The
// outermost gets id 1000 + depth, and the header must name that one as root: Nested(40) needs 1001
// + 39 = 1040.
Bytes Nested(int depth) {
  Bytes record = StreamBuilder().Typed(1000, "C", 2, {Int32("v", 1)}).Take();
  for (int i = 0; i < depth; ++i)
    record = StreamBuilder().Typed(1001 + i, "C", 2, {ClassValue("c", "C", 2, record)}).Take();
  return record;
}

TEST(StreamReader, MalformedStreamsFailWithAMessage) {
  Bytes refToNowhere = WithRoot({Ref("r", "C", 2, 77)});
  Bytes unknownLibrary = WithRoot({Int32("v", 1)}, 9);
  Bytes duplicateId = StreamBuilder().Header(1).Library(2, "L").Typed(1, "C", 2, {}).Typed(1, "C", 2, {}).End().Take();
  Bytes duplicateLibrary = StreamBuilder().Header(1).Library(2, "L").Library(2, "M").Typed(1, "C", 2, {}).End().Take();
  Bytes byUnknownMetadata = StreamBuilder().Header(1).Library(2, "L").ById(1, 5, {}, true).End().Take();
  // The header asks for object 3, but the only object has id 1.
  Bytes noRoot = StreamBuilder().Header(3).Library(2, "L").Typed(1, "C", 2, {}).End().Take();
  Bytes badVersion = StreamBuilder().Header(1, 2, 0).Library(2, "L").Typed(1, "C", 2, {}).End().Take();
  Bytes noEnd = StreamBuilder().Header(1).Library(2, "L").Typed(1, "C", 2, {}).Take();
  Bytes array = StreamBuilder().Header(1).Raw({Code(RecordType::BinaryArray), 1, 0, 0, 0}).End().Take();
  // The run covers two members where the class has one, so it would reach past the end of the
  // record. The next case has a run of zero, which would fill no member at all.
  Bytes nullRunTooLong = WithRoot({ClassValue("a", "C", 2, {Code(RecordType::ObjectNullMultiple256), 2})});
  Bytes nullRunZero = WithRoot({ClassValue("a", "C", 2, {Code(RecordType::ObjectNullMultiple256), 0})});
  Bytes badPrimitive = WithRoot({Primitive("p", static_cast<PrimitiveType>(4), {})});
  Bytes stringAsPrimitive = WithRoot({Primitive("p", PrimitiveType::String, {})});
  Bytes duplicateMember = WithRoot({Int32("v", 1), Int32("v", 2)});
  Bytes tooDeep = StreamBuilder().Header(1001 + 39).Library(2, "L").Raw(Nested(40)).End().Take();
  // The count bytes are little-endian 0x7FFFFFFF, about two thousand million members in a stream
  // of a few dozen bytes. The reader has to fail without reserving room for the claimed count.
  Bytes hugeMemberCount =
      StreamBuilder()
          .Header(1)
          .Library(2, "L")
          .Raw({Code(RecordType::ClassWithMembersAndTypes), 1, 0, 0, 0, 1, 'C', 0xFF, 0xFF, 0xFF, 0x7F})
          .End()
          .Take();
  // The length is stored in groups of seven bits, lowest first: four times 0x7F and then 0x07 make
  // 0x7FFFFFFF, far more than the bytes that follow.
  Bytes hugeString = StreamBuilder()
                         .Header(1)
                         .Raw({Code(RecordType::BinaryLibrary), 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07})
                         .End()
                         .Take();
  // A 32-bit length needs at most five such groups. Here the fifth byte still has its continuation
  // bit set, so a sixth would be needed.
  Bytes sixByteLength = StreamBuilder()
                            .Header(1)
                            .Raw({Code(RecordType::BinaryLibrary), 2, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00})
                            .End()
                            .Take();
  Bytes badMemberType = WithRoot({TestMember{"x", static_cast<BinaryType>(9), PrimitiveType::Int32, "", 0, {}, {}}});
  Bytes nullAtTopLevel = StreamBuilder().Header(1).Raw({Code(RecordType::ObjectNull)}).End().Take();

  struct Case {
    const char* name;
    // The table points at the streams above, which live until the end of the test.
    const Bytes* bytes;
  } cases[] = {{"reference to nowhere", &refToNowhere},
               {"unknown library", &unknownLibrary},
               {"duplicate id", &duplicateId},
               {"duplicate library", &duplicateLibrary},
               {"by unknown metadata", &byUnknownMetadata},
               {"no root", &noRoot},
               {"bad version", &badVersion},
               {"no end", &noEnd},
               {"array", &array},
               {"null run too long", &nullRunTooLong},
               {"null run zero", &nullRunZero},
               {"bad primitive", &badPrimitive},
               {"string as primitive", &stringAsPrimitive},
               {"duplicate member", &duplicateMember},
               {"too deep", &tooDeep},
               {"huge member count", &hugeMemberCount},
               {"huge string", &hugeString},
               {"six byte length", &sixByteLength},
               {"bad member type", &badMemberType},
               {"null at top level", &nullAtTopLevel}};
  for (const auto& c : cases) {
    auto read = nrbf::ReadStream(*c.bytes);
    EXPECT_FALSE(read.Ok()) << c.name;
    if (!read.Ok()) {
      EXPECT_FALSE(read.ErrorMessage().empty()) << c.name;
    }
  }
  // The accepted counterpart of "too deep": 30 wrappings pass and 40 fail, so the limit lies
  // between them and ordinary nesting stays readable.
  EXPECT_TRUE(nrbf::ReadStream(StreamBuilder().Header(1001 + 29).Library(2, "L").Raw(Nested(30)).End().Take()).Ok());
}

// Each repeat takes 14 bytes, 9 for the by-id record and 5 for the null run, yet stands for 4000
// named members. The 2998 repeats make nearly twelve million members out of about 42 kB, so a
// bound on the stream's size alone would not hold memory down.
TEST(StreamReader, RepeatingAWideClassByIdCannotExhaustMemory) {
  std::vector<TestMember> wide;
  for (int i = 0; i < 4000; ++i) wide.push_back(NullClass("member_with_a_long_name_" + std::to_string(i), "C", 2));
  StreamBuilder b;
  b.Header(1).Library(2, "L").Untyped(1, "C", 2, wide);
  Bytes allNull{Code(RecordType::ObjectNullMultiple)};
  PutI32(allNull, 4000);
  for (int id = 2; id < 3000; ++id) {
    Bytes byId{Code(RecordType::ClassWithId)};
    // The shift by 10 keeps the object ids, 12 to 3009, clear of class 1 and library 2.
    PutI32(byId, id + 10);
    PutI32(byId, 1);
    b.Raw(byId).Raw(allNull);
  }
  auto read = nrbf::ReadStream(b.End().Take());
  EXPECT_FALSE(read.Ok());
}

}  // namespace
}  // namespace lapswap
