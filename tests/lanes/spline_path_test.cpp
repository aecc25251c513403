/*
 * Checks Spline::Path, a thin wrapper around a shared array of lane points. Wrapping shares the
 * caller's array, while FromPositions builds a new one from whatever range it is given. A path
 * without an array counts as having no points, and an index outside the points ends the program
 * with a message naming the valid range.
 */
#include <array>
#include <list>
#include <ranges>

#include "lanes_fixture.h"

namespace lapswap {
namespace {

/// Positions made one at a time from other values, as a view over marker
/// objects makes them: an input range whose elements exist only when read.
class LiftedHeights {
 public:
  struct Iterator {
    using value_type = Vec3;
    using difference_type = std::ptrdiff_t;
    // Value-initialized so that Iterator can be default-constructed, which the standard ranges
    // concepts ask of the type end() returns.
    std::vector<float>::const_iterator at{};
    // Returns a value, not a reference: there is no stored Vec3 to refer to. A height of 2 reads
    // as (0, 2).
    Vec3 operator*() const { return Vec3{0, *at}; }
    Iterator& operator++() {
      ++at;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at;
      return before;
    }
    bool operator==(const Iterator&) const = default;
  };
  explicit LiftedHeights(const std::vector<float>& heights) : heights_(&heights) {}
  Iterator begin() const { return {heights_->begin()}; }
  Iterator end() const { return {heights_->end()}; }

 private:
  // Not owned: the vector must outlive this view and the iterators taken from it.
  const std::vector<float>* heights_;
};

TEST(SplinePathTest, WrapsTheSameArray) {
  auto points = std::make_shared<std::vector<Vec3>>(std::vector<Vec3>{{1, 2}, {3, 4}, {5, 6}});
  Spline::Path path(points);
  EXPECT_EQ(path.path(), points);
  EXPECT_EQ(path.ToArray(), points);
  EXPECT_EQ(path.Length(), 3);

  (*points)[1] = {7, 8};
  // The write went through the caller's pointer, so seeing it here proves that the path holds no
  // copy.
  EXPECT_EQ(path[1], Vec3(7, 8));
}

TEST(SplinePathTest, AbsentArrayHasNoPointsAndGivesAnEmptyArray) {
  Spline::Path path;
  EXPECT_EQ(path.path(), nullptr);
  EXPECT_EQ(path.Length(), 0);
  // Unlike path(), ToArray() never hands out null here, so callers can loop over the result
  // unchecked.
  ASSERT_NE(path.ToArray(), nullptr);
  EXPECT_TRUE(path.ToArray()->empty());
  // The message prints the last valid index as length minus one, hence -1 for no points.
  EXPECT_DEATH_IF_SUPPORTED(path[0], "lane point 0 outside 0..-1");
}

TEST(SplinePathTest, PathPropertyReplacesTheWrappedArray) {
  Spline::Path path;
  auto points = std::make_shared<std::vector<Vec3>>(std::vector<Vec3>{{1, 1}});
  path.set_path(points);
  EXPECT_EQ(path.Length(), 1);
  EXPECT_EQ(path[0], Vec3(1, 1));
}

TEST(SplinePathTest, IndexOutsideTheArrayStopsTheProgram) {
  Spline::Path path(std::make_shared<std::vector<Vec3>>(std::vector<Vec3>{{1, 0}, {2, 0}, {3, 0}}));
  for (int index : {-1, 3, 100}) {
    SCOPED_TRACE(index);
    EXPECT_DEATH_IF_SUPPORTED(path[index], "lane point " + std::to_string(index) + " outside 0..2");
  }
  EXPECT_EQ(path[0], Vec3(1, 0));
  EXPECT_EQ(path[2], Vec3(3, 0));
}

TEST(SplinePathTest, FromPositionsCopiesInOrder) {
  std::list<Vec3> positions = {{1, 0}, {2, 0}, {3, 0}};
  Spline::Path path = Spline::Path::FromPositions(positions);
  // Changing the source afterwards shows that the path has points of its own.
  positions.front() = {9, 9};
  ASSERT_EQ(path.Length(), 3);
  EXPECT_EQ(*path.path(), (std::vector<Vec3>{{1, 0}, {2, 0}, {3, 0}}));

  const std::array<Vec3, 2> fixed = {Vec3{4, 0}, Vec3{5, 0}};
  EXPECT_EQ(*Spline::Path::FromPositions(fixed).path(), (std::vector<Vec3>{{4, 0}, {5, 0}}));

  // Positions read from other objects through a view, as markers are.
  const std::vector<float> heights = {1, 2};
  EXPECT_EQ(*Spline::Path::FromPositions(LiftedHeights(heights)).path(), (std::vector<Vec3>{{0, 1}, {0, 2}}));
}

}  // namespace
}  // namespace lapswap
