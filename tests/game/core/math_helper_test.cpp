// The 2D geometry tests of hit detection and drag and drop.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/math_helper.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Pins the geometry functions at their limits, where a changed comparison would alter hits:
// segments that touch or lie on one line, points on an end or edge, and circles that just meet.
// The two segment tests run on the same cases because they differ for collinear segments.
// Distances and circle tests work with squares, so expected values are often squared lengths.
TEST(MathHelperTest, SegmentIntersections) {
  struct Case {
    Vector2 a, b, c, d;
    bool straddle, parametric;
  };
  // In the second case the lines meet at x = 3, which is 3/2 = 1.5 along the first segment and so
  // past its end. For collinear segments the cross products are all zero, which the straddle test
  // accepts and the parametric one rejects, having no single crossing to compute.
  const std::vector<Case> cases = {
      {{0, 0}, {2, 0}, {1, -1}, {1, 1}, true, true},
      {{0, 0}, {2, 0}, {3, -1}, {3, 1}, false, false},   // t = 1.5
      {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, false},    // parallel
      {{0, 0}, {1, 0}, {1, 0}, {1, 1}, true, true},      // touching at an end
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}, true, false},     // collinear apart: only the straddle test counts it
      {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, true},
      {{0, 0}, {1, 1}, {2, 0}, {3, -5}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.c.x << "," << c.c.y << ")-(" << c.d.x << "," << c.d.y << ")");
    EXPECT_EQ(MathHelper::SegmentsIntersect1(c.a, c.b, c.c, c.d), c.straddle);
    EXPECT_EQ(MathHelper::SegmentsIntersect2(c.a, c.b, c.c, c.d), c.parametric);
  }
}

TEST(MathHelperTest, CrossingPoint) {
  // Starts at a value neither call should leave, so both the written point and the reset show.
  Vector2 at{9, 9};
  EXPECT_TRUE(MathHelper::SegmentsIntersect2({0, 0}, {2, 2}, {0, 2}, {2, 0}, at));
  EXPECT_EQ(at, Vector2(1, 1));
  EXPECT_FALSE(MathHelper::SegmentsIntersect2({0, 0}, {2, 0}, {3, -1}, {3, 1}, at));
  EXPECT_EQ(at, Vector2(0, 0));  // reset on failure
}

TEST(MathHelperTest, LinesAndPoints) {
  // The first two points define an endless line and the last two a segment: x = 5 lies far beyond
  // (1, 0) and still counts.
  EXPECT_TRUE(MathHelper::LineSegmentIntersect({0, 0}, {1, 0}, {5, -1}, {5, 1}));
  EXPECT_TRUE(MathHelper::LineSegmentIntersect({0, 0}, {1, 0}, {5, 0}, {5, 1}));  // an end on the line
  EXPECT_FALSE(MathHelper::LineSegmentIntersect({0, 0}, {1, 0}, {5, 1}, {6, 2}));
  EXPECT_TRUE(MathHelper::PointOnLine({0, 0}, {1, 1}, {2, 2}));
  EXPECT_FALSE(MathHelper::PointOnLine({0, 0}, {1, 1}, {2, 2.001f}));
  // (2, 2) is on the line through both points but beyond the end of the segment.
  EXPECT_FALSE(MathHelper::PointOnSegment({0, 0}, {1, 1}, {2, 2}));
  EXPECT_TRUE(MathHelper::PointOnSegment({0, 0}, {1, 1}, {1, 1}));
  EXPECT_TRUE(MathHelper::PointOnSegment({0, 0}, {1, 1}, {0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(MathHelper::Determinant(1, 2, 3, 4), -2);
}

TEST(MathHelperTest, SquaredDistanceToASegment) {
  struct Case {
    Vector2 a, b, p;
    double expected;
  };
  // r is the position of p's foot along the segment, 0 at a and 1 at b. For (6, 1) it is 6/4 =
  // 1.5, past the end, so the distance is taken to (4, 0): 2*2 + 1*1 = 5. For (2, 3) the foot is
  // (2, 0), giving 9.
  const std::vector<Case> cases = {
      {{0, 0}, {4, 0}, {2, 3}, 9},
      {{0, 0}, {4, 0}, {-1, 0}, 1},
      {{0, 0}, {4, 0}, {6, 1}, 5},
      {{0, 0}, {0, 0}, {5, 5}, 0},  // ends that coincide
      {{0, 0}, {4, 0}, {4, 0}, 0},  // p on an end
      {{0, 0}, {4, 0}, {0, 2}, 4},  // r = 0 exactly
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(MathHelper::SqrMinDistanceFromPointToSegment(c.a, c.b, c.p), c.expected)
        << c.p.x << "," << c.p.y;
  }
}

TEST(MathHelperTest, CirclesIncludeTheirEdge) {
  EXPECT_TRUE(MathHelper::CircleSegmentIntersection({2, 3}, 3, {0, 0}, {4, 0}));  // 9 <= 9
  EXPECT_FALSE(MathHelper::CircleSegmentIntersection({2, 3}, 2.9, {0, 0}, {4, 0}));
  // The centres are 3 apart and the radii add up to 1 + 2 = 3, so touching counts.
  EXPECT_TRUE(MathHelper::CirclesIntersection({0, 0}, 1, {3, 0}, 2));
  EXPECT_FALSE(MathHelper::CirclesIntersection({0, 0}, 1, {3.01f, 0}, 2));
  // The last argument is the squared radius, unlike in the circle tests above: 3*3 + 4*4 = 25.
  EXPECT_TRUE(MathHelper::PointInCircle({3, 4}, {0, 0}, 25));
  EXPECT_FALSE(MathHelper::PointInCircle({3, 4}, {0, 0}, 24.99));
}

TEST(MathHelperTest, RectangleTestIncludesItsEdges) {
  const Vector3 centre{10, 20, 5};
  struct Case {
    Vector3 point;
    bool inside;
  };
  // Width 10 and height 4 around (10, 20) span x from 5 to 15 and y from 18 to 22. Depth plays no
  // part, so z = 99 is still inside.
  const std::vector<Case> cases = {
      {{10, 20, 0}, true}, {{15, 20, 0}, true},  {{5, 22, 0}, true},   {{10, 22, 99}, true},
      {{15.01f, 20, 0}, false}, {{10, 22.01f, 0}, false}, {{4.99f, 18, 0}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MathHelper::IsCollider(c.point, centre, 10, 4), c.inside) << c.point.x << "," << c.point.y;
  }
}

}  // namespace
