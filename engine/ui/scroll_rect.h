#pragma once
// A scroll view: the content rectangle moves inside the viewport when dragged (or with the mouse
// wheel), along the allowed axes, kept from leaving the viewport when clamped, and glides on
// after a drag with inertia.
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class ScrollMovement : uint8_t { Unrestricted, Clamped };

class ScrollRect final : public ComponentOf<ScrollRect, Behaviour>,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
 public:
  static constexpr const char* kTypeName = "ScrollRect";

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: this object's own rectangle
  bool horizontal = true, vertical = true;
  ScrollMovement movementType = ScrollMovement::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 30;     // canvas units per wheel step
  Vector2 velocity;

  // 0..1 along each axis: 0 shows the content's left / bottom end, 1 its right / top end.
  Vector2 normalizedPosition() const;
  void setNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
  void setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }
  void StopMovement() { velocity = {}; }
  bool dragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData&) override { velocity = {}; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e, Vector2 delta) override;
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override {
    v.Field("m_Content", content);
    v.Field("m_Viewport", viewport);
    v.Field("m_Horizontal", horizontal);
    v.Field("m_Vertical", vertical);
    v.Field("m_MovementType", movementType);
    v.Field("m_Inertia", inertia);
    v.Field("m_DecelerationRate", decelerationRate);
  }

 private:
  RectTransform* view() const;
  // Content and viewport rectangles in the viewport's local space.
  bool Bounds(Rect& contentRect, Rect& viewRect) const;
  // How far the content must move to stay inside the viewport.
  Vector2 Overshoot(Vector2 extraMove) const;
  void MoveContentTo(Vector2 anchored);

  Vector2 pointerStart_, contentStart_, lastPosition_;
  bool dragging_ = false;
};

}  // namespace engine
