/*
 * Common steps of the menu's timed offers: a looping shake that signals a collectable step, the
 * countdown to it, the choice of the following step and a replaceable delayed call.
 */
#include "game/ui/menus/offer_shared.h"

#include <string>

#include "engine/core/log.h"
#include "game/core/wall_clock.h"

namespace offer_shared {

engine::Tween StartReadyShake(engine::Transform& t) {
  return engine::Tweens::ShakeRotation(t, 0.5f, {0, 0, 5}, 10, 90, false).SetLoops(-1, engine::LoopType::Yoyo);
}

void StopReadyShake(engine::Tween& shake, engine::Transform& t) {
  shake.Kill();
  // Killing leaves the button at whatever angle the shake had reached, so the reset must come
  // second.
  t.setLocalEulerAngles({0, 0, 0});
}

bool IsSavedStep(int step, const char* what) {
  if (step >= 0 && step <= kSteps) return true;
  engine::Log::Error(std::string(what) + " holds the step " + std::to_string(step) + ", a new day starts");
  return false;
}

bool CountDown(engine::Text* label, int64_t tick, int64_t timeOut) {
  const int64_t remaining = WallClock::Remaining(tick, timeOut);
  if (remaining <= 0) return true;
  if (label) label->text = WallClock::CountdownText(remaining);
  return false;
}

int NextStep(int64_t tick, int savedStep, const char* what) {
  if (!WallClock::IsToday(tick) || !IsSavedStep(savedStep, what)) return 0;
  // Step 3 leads to 4, step 4 to 5, and 5 stays 5.
  return savedStep < kSteps - 1 ? savedStep + 1 : kSteps;
}

void Delay(engine::Tween& slot, const engine::Object* owner, float seconds, std::function<void()> action) {
  slot.Kill();
  slot = engine::Tweens::NewSequence().AppendInterval(seconds).AppendCallback(std::move(action)).SetTarget(owner);
}

}  // namespace offer_shared
