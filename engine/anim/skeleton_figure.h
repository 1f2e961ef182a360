#pragma once
// A figure: skeleton data, the pose built from it, the animation state that poses it, and the
// clock that drives it. SkeletonAnimation (world) and SkeletonGraphic (interface) both show one.
#include <memory>
#include <string>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/render/draw_list.h"

namespace engine {

class Renderable;

class SkeletonFigure {
 public:
  SkeletonFigure() : skeleton_(std::make_unique<Skeleton>()), state_(std::make_unique<AnimationState>()) {}

  // Builds a fresh pose and state for `data` (nullptr: an empty figure that draws nothing).
  void Build(std::shared_ptr<const SkeletonData> data);
  const std::shared_ptr<const SkeletonData>& data() const { return skeleton_->data(); }
  // The pose of the last step is set on the bones before either is handed out.
  Skeleton& skeleton() { FlushPose(); return *skeleton_; }
  const Skeleton& skeleton() const { FlushPose(); return *skeleton_; }
  AnimationState& state() { FlushPose(); return *state_; }
  // The skeleton's facing, which no pose changes.
  float scaleX() const { return skeleton_->ScaleX; }

  // Advances the animations by dt seconds (callbacks run here). The bones take the pose this
  // leaves when the skeleton or the state is next handed out, or at Draw: a headless run poses
  // only the figures something looks into. Their world transforms wait for Draw.
  void Step(float dt);
  // Appends the bones' shapes: `xf` maps the figure's space to the list's space; every colour is
  // multiplied by `multiply` and the skeleton's colour, then passed through the renderer's material.
  void Draw(DrawList& out, const Affine2& xf, Color multiply, const Renderable& renderer);
  // Where the figure may reach in its own space (the setup pose, with room for the animations).
  Rect Bounds() const;

 private:
  std::unique_ptr<Skeleton> skeleton_;
  // Poses the bones as the state stands, if a step left that undone. Nothing can change the
  // state or the bones in between, so the result is the pose the step would have set.
  void FlushPose() const;

  std::unique_ptr<AnimationState> state_;
  bool posed_ = false;
  mutable bool posePending_ = false;
};

}  // namespace engine
