#pragma once
// MathHelper: the 2D geometry tests with which the game detects hits itself: a projectile's
// path in the last frame (a segment) against a body, a dragged unit against a board slot.
// Pure functions, single precision unless noted; nothing is allocated.
#include "engine/core/math.h"

class MathHelper {
 public:
  MathHelper() = delete;

  // The segment seg1-seg2 touches or crosses the infinite line through line1 and line2.
  static bool LineSegmentIntersect(engine::Vector2 line1, engine::Vector2 line2, engine::Vector2 seg1,
                                   engine::Vector2 seg2);
  // Straddle test of AB and CD; touching counts, and collinear segments count even apart.
  static bool SegmentsIntersect1(engine::Vector2 A, engine::Vector2 B, engine::Vector2 C, engine::Vector2 D);
  static float Determinant(float v1, float v2, float v3, float v4);
  // Parametric test of AB and CD; parallel segments never intersect.
  static bool SegmentsIntersect2(engine::Vector2 A, engine::Vector2 B, engine::Vector2 C, engine::Vector2 D);
  static bool SegmentsIntersect2(engine::Vector2 A, engine::Vector2 B, engine::Vector2 C, engine::Vector2 D,
                                 engine::Vector2& intersect);
  static bool PointOnLine(engine::Vector2 line1, engine::Vector2 line2, engine::Vector2 point);
  static bool PointOnSegment(engine::Vector2 seg1, engine::Vector2 seg2, engine::Vector2 point);
  static bool CirclesIntersection(engine::Vector2 center1, float radius1, engine::Vector2 center2, float radius2);
  static bool PointInCircle(engine::Vector2 point, engine::Vector2 center, double sqrRadius);
  // Squared distance from p to the segment ab; 0 when the segment's ends coincide.
  static double SqrMinDistanceFromPointToSegment(engine::Vector2 a, engine::Vector2 b, engine::Vector2 p);
  static bool CircleSegmentIntersection(engine::Vector2 center, double radius, engine::Vector2 a, engine::Vector2 b);
  // The point lies in an interface rectangle of this unscaled width and height centred on the
  // target's world position (edges included); z is not used.
  static bool IsCollider(engine::Vector3 point, engine::Vector3 targetPosition, float width, float height);

  // Two points are the same when they are nearer than this squared distance.
  static constexpr float kSqrEpsilon = 9.99999944e-11f;
  static bool SamePoint(engine::Vector2 a, engine::Vector2 b) { return (a - b).SqrMagnitude() < kSqrEpsilon; }
};
