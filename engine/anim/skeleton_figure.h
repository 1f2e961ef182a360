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
  Skeleton& skeleton() { return *skeleton_; }
  const Skeleton& skeleton() const { return *skeleton_; }
  AnimationState& state() { return *state_; }

  // Advances the animations by dt seconds (callbacks run here), then poses the skeleton's bones.
  // Their world transforms wait for Draw: a headless run never needs them.
  void Step(float dt);
  // Appends the bones' shapes: `xf` maps the figure's space to the list's space; every colour is
  // multiplied by `multiply` and the skeleton's colour, then passed through the renderer's material.
  void Draw(DrawList& out, const Affine2& xf, Color multiply, const Renderable& renderer);
  // Where the figure may reach in its own space (the setup pose, with room for the animations).
  Rect Bounds() const;

 private:
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  bool posed_ = false;
};

}  // namespace engine
