#pragma once
// The rectangle of an interface object: anchors in its parent's rectangle (0..1 on each axis),
// a pivot in its own rectangle, a size (sizeDelta: what it adds to the anchors' span) and an
// anchored position (its pivot's offset from the anchor point). It places the object's
// Transform, so under a canvas the world position of an interface object is in screen pixels,
// and local positions, sizes and anchored positions are in canvas units.
//
// The anchored position follows the Transform: moving the object's local position (a tween, a
// re-parent) moves the anchored position with it; resizing a parent keeps its children's
// anchored positions.
#include <functional>

#include "engine/render/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

class RectTransform final : public ComponentOf<RectTransform, Component> {
 public:
  static constexpr const char* kTypeName = "RectTransform";

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const;
  void setAnchorMin(Vector2 v);
  void setAnchorMax(Vector2 v);
  void setAnchors(Vector2 min, Vector2 max);
  // Moves the rectangle about its position: the pivot stays where it is.
  void setPivot(Vector2 v);
  void setSizeDelta(Vector2 v);
  void setAnchoredPosition(Vector2 v);

  // The rectangle's size in canvas units, and the size it is given whatever the anchors span.
  Vector2 size() const;
  // The size it takes in a parent rectangle of the given size (size() with the parent's size known).
  Vector2 SizeIn(Vector2 parentSize) const {
    return {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  }
  void setSize(Vector2 size);
  // The rectangle in its own local space (about the pivot).
  Rect rect() const { return Rect::AroundPivot(size(), pivot_); }
  // The rectangle's four corners in world space (screen pixels under a canvas):
  // bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;
  // The screen-space bounds of the rectangle.
  Rect WorldRect() const;
  // A world point (screen pixels) in this rectangle's local space, and whether it lies inside.
  Vector2 WorldToLocal(Vector2 world) const;
  bool ContainsWorldPoint(Vector2 world) const { return ContainsWorldPoint(world, size()); }
  // The same, for a caller that already has size().
  bool ContainsWorldPoint(Vector2 world, Vector2 size) const {
    return Rect::AroundPivot(size, pivot_).Contains(WorldToLocal(world));
  }

  RectTransform* parentRect() const;
  // Counts the changes to any rectangle's anchors, pivot or size: the same count means every
  // rectangle (and size()) is as it was.
  static uint64_t changes() { return changes_; }
  // Fits the rectangle to its parent's (anchors 0..1, no size added, at the centre).
  void Stretch();

  // A move made before the first activation (an inactive copy placed by code) is kept.
  void Awake() override {
    Sync();
    Place();
  }
  void VisitFields(FieldVisitor& v) override;

 private:
  friend class Canvas;
  static inline uint64_t changes_ = 1;
  Vector2 AnchorReference() const;
  // Reads back a move of the Transform made by anyone else.
  void Sync() const;
  // Writes the anchored position to the Transform.
  void Place();
  // Runs fn with children's anchored positions kept across it.
  void KeepChildren(const std::function<void()>& fn);

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchored_{0, 0};
  mutable Vector2 written_{0, 0};        // the local position last written
  mutable Vector2 reference_{0, 0};      // the anchor point it was written against
  mutable const GameObject* writtenParent_ = nullptr;
  mutable bool placed_ = false;
  mutable KeptLookup<RectTransform> parentRect_;
};

}  // namespace engine
