#pragma once
// How the reference canvas sits in a window of any size: scaled evenly to fit, centred, with
// bars on the two sides that are left over. Window points (from the top-left) map back to
// reference pixels (from the bottom-left), which is what the game's input reads.
#include <algorithm>

#include "engine/core/math.h"
#include "engine/render/geometry.h"

namespace engine {

struct Letterbox {
  float referenceWidth = 1920, referenceHeight = 1080;
  float windowWidth = 1920, windowHeight = 1080;

  float scale() const {
    if (referenceWidth <= 0 || referenceHeight <= 0) return 1;
    return std::max(1e-6f, std::min(windowWidth / referenceWidth, windowHeight / referenceHeight));
  }
  // The part of the window the canvas covers (window pixels, top-left origin).
  Rect viewport() const {
    float s = scale(), w = referenceWidth * s, h = referenceHeight * s;
    return {(windowWidth - w) * 0.5f, (windowHeight - h) * 0.5f, w, h};
  }
  // A window point in reference pixels from the bottom-left. Points on the bars fall outside
  // 0..width / 0..height, so nothing on the canvas is hit through them.
  Vector2 WindowToReference(Vector2 window) const {
    Rect v = viewport();
    float s = scale();
    return {(window.x - v.x) / s, referenceHeight - (window.y - v.y) / s};
  }
  Vector2 ReferenceToWindow(Vector2 reference) const {
    Rect v = viewport();
    float s = scale();
    return {v.x + reference.x * s, v.y + (referenceHeight - reference.y) * s};
  }
};

}  // namespace engine
