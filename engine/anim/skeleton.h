#pragma once
// One figure's pose: a bone per bone of its data, each with a local pose the animations (or the
// game, for bones no animation keys) may set, the skin's shapes, a tint, and the skeleton's X and
// Y scale (facing: X -1 mirrors the figure).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/render/geometry.h"

namespace engine {

class Bone {
 public:
  Bone(const BoneData& data, Bone* parent) : data_(&data), parent_(parent) { SetToSetupPose(); }

  const BoneData& data() const { return *data_; }
  const std::string& name() const { return data_->name; }
  Bone* parent() const { return parent_; }

  // Local pose, relative to the parent bone (rotation in degrees).
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  Vector2 localPosition() const { return {x, y}; }
  void SetLocalPosition(Vector2 p) { x = p.x; y = p.y; }
  void SetToSetupPose();

  // Bone space to skeleton space (the figure's object space, facing included); valid after
  // Skeleton::UpdateWorldTransform, which drawing runs (stepping the animations does not).
  const Affine2& world() const { return world_; }
  Vector2 WorldPosition() const { return world_.Apply({0, 0}); }
  // A point in skeleton space to this bone's parent space (where x and y live).
  Vector2 SkeletonToParentLocal(Vector2 p) const;

 private:
  friend class Skeleton;
  const BoneData* data_;
  Bone* parent_;
  Affine2 world_;
};

class Skeleton {
 public:
  // Without data the skeleton has no bones and draws nothing.
  explicit Skeleton(std::shared_ptr<const SkeletonData> data = nullptr);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const std::shared_ptr<const SkeletonData>& data() const { return data_; }
  std::vector<std::unique_ptr<Bone>>& bones() { return bones_; }
  const std::vector<std::unique_ptr<Bone>>& bones() const { return bones_; }
  Bone* FindBone(const std::string& name) const;

  // Facing and size of the whole figure.
  float ScaleX = 1, ScaleY = 1;

  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  void SetColor(float r, float g, float b, float a) { color_ = {r, g, b, a}; }

  // Changes the look to a skin of the data; an unknown name is logged and changes nothing.
  bool SetSkin(const std::string& name);
  const std::string& skinName() const { return skinName_; }
  // The shape a bone draws with the current skin.
  const BoneShape& ShapeOf(int bone) const;

  void SetToSetupPose();
  void SetBonesToSetupPose();
  // Shapes back to the current skin's (after the game changed them with SetShape).
  void SetSlotsToSetupPose();
  // Replaces one bone's shape until the skin or slots are set again.
  void SetShape(int bone, const BoneShape& shape);

  void UpdateWorldTransform();

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::unique_ptr<Bone>> bones_;
  std::vector<BoneShape> shapes_;  // per bone, from the skin
  std::string skinName_ = "default";
  Color color_ = Color::White();
};

}  // namespace engine
