/*
 * Answers hit questions with signs of cross products, line parameters and squared distances, so no
 * square root is taken. Segment tests compare the sides on which end points lie or solve for the
 * crossing point, and circle tests compare squared lengths. Boundaries count as hits throughout,
 * and no state is kept between calls.
 */
#include "game/core/math_helper.h"

#include <algorithm>

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr double kTolerance = 1e-6;

// Which side of the line through l1 and l2 the point p lies on (the sign of a cross product).
float Side(Vector2 l1, Vector2 l2, Vector2 p) { return (l1.x - l2.x) * (p.y - l1.y) - (l1.y - l2.y) * (p.x - l1.x); }
}  // namespace

bool MathHelper::LineSegmentIntersect(Vector2 line1, Vector2 line2, Vector2 seg1, Vector2 seg2) {
  // Opposite signs mean the ends lie on different sides; a zero means that an end touches the
  // line.
  return Side(line1, line2, seg1) * Side(line1, line2, seg2) <= 0;
}

bool MathHelper::SegmentsIntersect1(Vector2 A, Vector2 B, Vector2 C, Vector2 D) {
  if (Side(A, B, C) * Side(A, B, D) > 0) return false;
  // The same cross product as Side, now for A and B against the line CD. Both straddle tests are
  // needed, since one alone treats the other segment as an endless line.
  const float sideA = (A.y - C.y) * (C.x - D.x) - (A.x - C.x) * (C.y - D.y);
  const float sideB = (B.y - C.y) * (C.x - D.x) - (B.x - C.x) * (C.y - D.y);
  return sideA * sideB <= 0;
}

float MathHelper::Determinant(float v1, float v2, float v3, float v4) { return v1 * v4 - v2 * v3; }

bool MathHelper::SegmentsIntersect2(Vector2 A, Vector2 B, Vector2 C, Vector2 D) {
  Vector2 ignored;
  return SegmentsIntersect2(A, B, C, D, ignored);
}

bool MathHelper::SegmentsIntersect2(Vector2 A, Vector2 B, Vector2 C, Vector2 D, Vector2& intersect) {
  intersect = Vector2{0, 0};
  const float den = (B.x - A.x) * (C.y - D.y) - (B.y - A.y) * (C.x - D.x);
  const double wideDen = den;
  if (wideDen >= -kTolerance && wideDen <= kTolerance) return false;
  // t and u are the fractions along AB and CD where the lines meet; both must lie in 0..1. For
  // A(0,0), B(4,0), C(1,-1), D(1,3), den is -16 and t = u = 0.25, so the crossing is (1,0).
  const float t = ((C.x - A.x) * (C.y - D.y) - (C.y - A.y) * (C.x - D.x)) / den;
  if (t > 1 || t < 0) return false;
  const float u = ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x)) / den;
  if (u > 1 || u < 0) return false;
  intersect = A + (B - A) * t;
  return true;
}

bool MathHelper::PointOnLine(Vector2 line1, Vector2 line2, Vector2 point) {
  const double c = Side(line1, line2, point);
  // The cross product is distance times line length, so the permitted distance shrinks as the line
  // points move apart.
  return -kTolerance < c && c < kTolerance;
}

bool MathHelper::PointOnSegment(Vector2 seg1, Vector2 seg2, Vector2 point) {
  if (!PointOnLine(seg1, seg2, point)) return false;
  // The box limits the endless line to the segment.
  const bool inX = std::min(seg1.x, seg2.x) <= point.x && point.x <= std::max(seg1.x, seg2.x);
  const bool inY = std::min(seg1.y, seg2.y) <= point.y && point.y <= std::max(seg1.y, seg2.y);
  return inX && inY;
}

bool MathHelper::CirclesIntersection(Vector2 center1, float radius1, Vector2 center2, float radius2) {
  const float reach = radius1 + radius2;
  return (center1 - center2).SqrMagnitude() <= reach * reach;
}

bool MathHelper::PointInCircle(Vector2 point, Vector2 center, double sqrRadius) {
  return static_cast<double>((point - center).SqrMagnitude()) <= sqrRadius;
}

double MathHelper::SqrMinDistanceFromPointToSegment(Vector2 a, Vector2 b, Vector2 p) {
  // Coincident ends must leave here, or len2 could be zero in the division below.
  if (SamePoint(a, b) || SamePoint(a, p) || SamePoint(b, p)) return 0;
  const Vector2 ap = p - a;
  const Vector2 ab = b - a;
  const double dot = Vector2::Dot(ap, ab);
  const double len2 = ab.SqrMagnitude();
  const double r = dot / len2;
  if (r <= 0) return ap.SqrMagnitude();
  if (r >= 1) return (p - b).SqrMagnitude();
  // Pythagoras removes the part of ap along ab: a(0,0), b(4,0), p(1,3) gives 10 - 16/16 = 9.
  return static_cast<double>(ap.SqrMagnitude()) - dot * dot / len2;
}

bool MathHelper::CircleSegmentIntersection(Vector2 center, double radius, Vector2 a, Vector2 b) {
  // Takes the plain radius and squares it, whereas PointInCircle expects it squared already.
  return SqrMinDistanceFromPointToSegment(a, b, center) <= radius * radius;
}

bool MathHelper::IsCollider(Vector3 point, Vector3 targetPosition, float width, float height) {
  const float halfW = width / 2, halfH = height / 2;
  return targetPosition.x - halfW <= point.x && point.x <= targetPosition.x + halfW &&
         targetPosition.y - halfH <= point.y && point.y <= targetPosition.y + halfH;
}
