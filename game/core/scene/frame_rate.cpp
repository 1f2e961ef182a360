#include "game/core/scene/frame_rate.h"

#include "engine/core/round.h"
#include "engine/time/time.h"

void FrameRate::Start() {
  text = GetComponent<engine::Text>();
  frameCount = 0;
  timer = 0;
  if (text) text->setEnabled(false);
}

void FrameRate::Update() {
  const float dt = engine::Time::deltaTime();
  // A frozen frame adds no time; counting it would make the first reading after a freeze far
  // too high.
  if (dt <= 0) return;
  timer += dt;
  frameCount += 1;
  if (timer < 1) return;
  const int value = engine::RoundHalfToEvenToInt(frameCount / static_cast<double>(timer));
  if (text) {
    text->setEnabled(true);
    text->text = "FPS:" + std::to_string(value);
  }
  frameCount = 0;
  timer = 0;
}
