/*
 * Poses and draws one figure on demand. Stepping advances only the animation state and marks a
 * pose as owed; the bones receive it when Draw or an accessor flushes it. Draw then derives world
 * transforms from the posed bones and emits their shapes in the data's draw order.
 */
#include "engine/anim/skeleton_figure.h"

#include "engine/render/renderable.h"

namespace engine {

void SkeletonFigure::Build(std::shared_ptr<const SkeletonData> data) {
  // The old state goes first: its callbacks may refer to the old skeleton's bones.
  state_ = std::make_unique<AnimationState>(data);
  const float sx = skeleton_->ScaleX, sy = skeleton_->ScaleY;
  const Color tint = skeleton_->color();
  // The state was given its copy above, so this last use may move the pointer.
  skeleton_ = std::make_unique<Skeleton>(std::move(data));
  skeleton_->ScaleX = sx;  // facing and tint belong to the figure, not to its data
  skeleton_->ScaleY = sy;
  skeleton_->SetColor(tint);
  // A pose still owed belonged to the old skeleton; clearing both flags makes the next Draw apply
  // the new state.
  posed_ = false;
  posePending_ = false;
}

void SkeletonFigure::Step(float dt) {
  state_->Update(dt);
  posed_ = true;
  posePending_ = true;
}

void SkeletonFigure::FlushPose() const {
  if (!posePending_) return;
  posePending_ = false;
  state_->Apply(*skeleton_);
}

void SkeletonFigure::Draw(DrawList& out, const Affine2& xf, Color multiply, const Renderable& renderer) {
  if (!skeleton_->data()) return;
  FlushPose();
  // Drawn before any Step since Build: nothing was pending, so the state is applied once here.
  if (!posed_) {
    state_->Apply(*skeleton_);
    posed_ = true;
  }
  skeleton_->UpdateWorldTransform();
  const Color tint = skeleton_->color();
  const Color mul{multiply.r * tint.r, multiply.g * tint.g, multiply.b * tint.b, multiply.a * tint.a};
  const auto& bones = skeleton_->bones();
  for (int i : skeleton_->data()->drawOrder()) {
    const BoneShape& shape = skeleton_->ShapeOf(i);
    if (!shape.Drawable()) continue;
    const Affine2 place = xf * bones[i]->world();
    const Color c = renderer.Tinted({shape.color.r * mul.r, shape.color.g * mul.g, shape.color.b * mul.b,
                                     shape.color.a * mul.a});
    // Tested after the material, which has the final say on alpha.
    if (c.a <= 0) continue;
    switch (shape.type) {
      case ShapeType::Rect: out.AddRect(place, shape.box, c); break;
      case ShapeType::Ellipse: out.AddEllipse(place, shape.box, c); break;
      case ShapeType::Polygon: out.AddPolygon(place, shape.points, c); break;
      case ShapeType::None: break;
    }
  }
}

Rect SkeletonFigure::Bounds() const {
  if (!skeleton_->data()) return {};
  Rect b = skeleton_->data()->setupBounds();
  // Animations swing limbs beyond the setup pose: half the size again on every side.
  const float pad = std::max(b.w, b.h) * 0.5f + 1;
  // A 40 by 60 box gets a pad of 31 and becomes 102 by 122.
  b = {b.x - pad, b.y - pad, b.w + 2 * pad, b.h + 2 * pad};
  return Affine2::Scaling({skeleton_->ScaleX, skeleton_->ScaleY}).Bounds(b);
}

}  // namespace engine
