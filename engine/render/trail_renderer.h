#pragma once
// A trail behind a moving object: the points it passed in the last `time` seconds, drawn as a
// band that narrows and fades from its head to its tail. Points are kept only while emitting.
#include <deque>

#include "engine/render/renderable.h"

namespace engine {

class TrailRenderer : public ComponentOf<TrailRenderer, Renderable> {
 public:
  static constexpr const char* kTypeName = "TrailRenderer";

  float time = 0.3f;              // seconds a point stays
  float startWidth = 0.6f, endWidth = 0;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.2f;
  bool emitting = true;

  void Clear() { points_.clear(); }
  size_t positionCount() const { return points_.size(); }

  void LateUpdate() override;
  void OnDisable() override { Clear(); }
  void AppendDrawItems(DrawList& out) override;
  void VisitFields(FieldVisitor& v) override {
    Renderable::VisitFields(v);
    v.Field("m_Time", time);
    v.Field("m_StartWidth", startWidth);
    v.Field("m_EndWidth", endWidth);
    v.Field("m_StartColor", startColor);
    v.Field("m_EndColor", endColor);
    v.Field("m_MinVertexDistance", minVertexDistance);
    v.Field("m_Emitting", emitting);
  }

 private:
  struct Point {
    Vector2 position;
    double born;
  };
  std::deque<Point> points_;
};

}  // namespace engine
