/*
 * Builds one live bone per bone of the shared data and keeps a matching shape for each. Setting a
 * pose changes only local fields, and world matrices stay stale until UpdateWorldTransform runs
 * again. Shapes start from the data, are overlaid by the current skin, and may then be replaced
 * singly by SetShape. Both lists are addressed by bone index, so they must keep the data's order.
 */
#include "engine/anim/skeleton.h"

#include "engine/core/log.h"

namespace engine {

void Bone::SetToSetupPose() {
  x = data_->x;
  y = data_->y;
  rotation = data_->rotation;
  scaleX = data_->scaleX;
  scaleY = data_->scaleY;
}

Vector2 Bone::SkeletonToParentLocal(Vector2 p) const {
  if (!parent_) return p;
  return parent_->world_.Inverse().Apply(p);
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  if (!data_) return;
  bones_.reserve(data_->bones().size());
  for (const BoneData& b : data_->bones())
    bones_.push_back(std::make_unique<Bone>(b, b.parent >= 0 ? bones_[b.parent].get() : nullptr));
  SetSlotsToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) const {
  for (const auto& b : bones_)
    if (b->name() == name) return b.get();
  return nullptr;
}

bool Skeleton::SetSkin(const std::string& name) {
  if (!data_) return false;
  // "default" is accepted even when the data defines no such skin; the bones then show their own
  // shapes.
  if (name != "default" && !data_->FindSkin(name)) {
    Log::Error("Skeleton " + data_->name() + ": no skin '" + name + "'");
    return false;
  }
  skinName_ = name;
  SetSlotsToSetupPose();
  return true;
}

const BoneShape& Skeleton::ShapeOf(int bone) const { return shapes_[bone]; }

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (auto& b : bones_) b->SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  if (!data_) return;
  shapes_.clear();
  for (const BoneData& b : data_->bones()) shapes_.push_back(b.shape);
  if (const Skin* skin = data_->FindSkin(skinName_))
    for (const auto& [bone, shape] : skin->shapes) shapes_[bone] = shape;
}

void Skeleton::SetShape(int bone, const BoneShape& shape) {
  if (bone >= 0 && static_cast<size_t>(bone) < shapes_.size()) shapes_[bone] = shape;
}

void Skeleton::UpdateWorldTransform() {
  const Affine2 root = Affine2::Scaling({ScaleX, ScaleY});
  // One pass is enough because parents precede children. ScaleX and ScaleY enter only at
  // parentless bones and reach the rest through them.
  for (auto& b : bones_) {
    Affine2 local = Affine2::TRS({b->x, b->y}, b->rotation, {b->scaleX, b->scaleY});
    b->world_ = (b->parent_ ? b->parent_->world_ : root) * local;
  }
}

}  // namespace engine
