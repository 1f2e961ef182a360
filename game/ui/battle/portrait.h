#pragma once
// A soldier's portrait shown in a battle icon: the picture of the character's head-icon template,
// or nothing (a clear image, so a missing portrait leaves the icon's own colour) when it has none.
#include "engine/ui/graphic.h"

inline void ShowPortrait(engine::Image* target, const engine::Image* source) {
  if (!target) return;
  target->sprite = source ? source->sprite : nullptr;
  target->spritePath = source ? source->spritePath : std::string();
  target->color.a = source && (source->sprite || !source->spritePath.empty()) ? 1.0f : 0.0f;
}
