#pragma once
// What the three timed offers of the main menu share: the ready shake of a button whose step can
// be collected, the check of a saved step index, and the delayed call that shows a pop-up's
// collect button.
#include <functional>

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

namespace offer_shared {

// Five steps a day; step 5 means all of them were taken.
inline constexpr int kSteps = 5;

// A rotation shake about z, 0.5 s, 5 degrees, 10 vibrations, randomness 90, no fade-out,
// repeated back and forth for ever. Bound to the transform's object.
engine::Tween StartReadyShake(engine::Transform& t);
// Kills the shake and sets the button upright again.
void StopReadyShake(engine::Tween& shake, engine::Transform& t);
// A saved step must lie in 0..5; a bad one is logged and the caller starts a new day.
bool IsSavedStep(int step, const char* what);
// Runs `action` after `seconds` of game time, bound to `owner`; kills the previous call in `slot`.
void Delay(engine::Tween& slot, const engine::Object* owner, float seconds, std::function<void()> action);

}  // namespace offer_shared
