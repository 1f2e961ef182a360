#pragma once
// What the three timed offers of the main menu share: the ready shake of a button whose step can
// be collected, the check of a saved step index, and the delayed call that shows a pop-up's
// collect button.
#include <cstdint>
#include <functional>

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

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
// Writes the countdown of a step begun at `tick` with a wait of `timeOut` seconds into `label`;
// true (and nothing written) once the wait is over.
bool CountDown(engine::Text* label, int64_t tick, int64_t timeOut);
// The step that follows `savedStep` once it was collected or declined: the next one, kSteps after
// the day's last, or 0 when the day has changed since `tick` (or the saved step is bad).
int NextStep(int64_t tick, int savedStep, const char* what);
// Runs `action` after `seconds` of game time, bound to `owner`; kills the previous call in `slot`.
void Delay(engine::Tween& slot, const engine::Object* owner, float seconds, std::function<void()> action);

}  // namespace offer_shared
