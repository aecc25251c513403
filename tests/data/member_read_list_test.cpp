/*
 * Builds small streams in memory, parses them with nrbf::ReadStream and reads members of the
 * resulting graph through MemberReadList. Node asks the list for a member of its own kind, so one
 * constructor call can descend a chain of records. The tests pin how that descent ends on a loop
 * and how a failed lookup differs from a stored null.
 */
#include <gtest/gtest.h>

#include "data/nrbf/member_read_list.h"
#include "data/nrbf/stream_reader.h"
#include "stream_builder.h"

namespace lapswap {
namespace {

using namespace testing;

// A record that holds another of its kind, so references can form a loop.
struct Node {
  static constexpr std::string_view kClassName = "Node";
  explicit Node(const nrbf::MemberReadList& list) {
    auto read = list.GetObject<Node>("next");
    // An empty optional means the member could not be read; an engaged one may still hold a null
    // pointer.
    nextReadable = read.has_value();
    if (read) next = std::move(*read);
  }
  bool nextReadable = false;
  std::unique_ptr<Node> next;
};

TEST(MemberReadList, ReferenceCyclesEndTheLoopWithAFailedMember) {
  auto bytes = StreamBuilder()
                   .Header(1)
                   .Library(2, "L")
                   .Typed(1, "Node", 2, {Ref("next", "Node", 2, 3)})
                   .Typed(3, "Node", 2, {Ref("next", "Node", 2, 1)})
                   .End()
                   .Take();
  auto graph = nrbf::ReadStream(bytes);
  ASSERT_TRUE(graph.Ok()) << graph.ErrorMessage();
  Node root(nrbf::MemberReadList(graph.Value(), *graph.Value().Root()));
  ASSERT_TRUE(root.nextReadable);
  ASSERT_NE(root.next, nullptr);
  // Object 1 refers to 3 and 3 back to 1, so the second step meets a record still being built and
  // fails instead of recursing.
  EXPECT_FALSE(root.next->nextReadable);
}

TEST(MemberReadList, LookupsNeedTheExactNameAndType) {
  auto bytes = StreamBuilder()
                   .Header(1)
                   .Library(2, "L")
                   .Typed(1, "Node", 2, {Int32("n", 4), Bool("b", true), NullClass("next", "Node", 2)})
                   .End()
                   .Take();
  auto graph = nrbf::ReadStream(bytes);
  ASSERT_TRUE(graph.Ok());
  nrbf::MemberReadList list(graph.Value(), *graph.Value().Root());
  EXPECT_EQ(list.GetInt32("n"), 4);
  EXPECT_EQ(list.GetInt32("N"), std::nullopt);
  EXPECT_EQ(list.GetInt32("b"), std::nullopt);
  EXPECT_EQ(list.GetBoolean("b"), true);
  EXPECT_EQ(list.GetBoolean("n"), std::nullopt);
  auto next = list.GetObject<Node>("next");
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(*next, nullptr);
  EXPECT_FALSE(list.GetObject<Node>("n").has_value());
}

}  // namespace
}  // namespace lapswap
