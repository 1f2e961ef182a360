#pragma once
// A frame-rate label: once at least a second of game time has gathered it shows "FPS:" and the
// frames per second, rounded half to even. Nothing shows before the first measurement, and while
// the game is frozen the label keeps its last value.
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"

class FrameRate : public engine::ComponentOf<FrameRate> {
 public:
  static constexpr const char* kTypeName = "FrameRate";

  engine::Text* text = nullptr;
  int frameCount = 0;
  float timer = 0;

  FrameRate() = default;
  FrameRate(const FrameRate& o) : ComponentOf(o) {}

  void Start() override;
  void Update() override;
};
