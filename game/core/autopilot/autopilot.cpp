/*
 * Plays the game from the engine's input hook: each Step lets the current status look at the game,
 * and a press it makes is let go by the next Step. The statuses are built once and switched by
 * ChangeStatus, so they keep their fields between visits unless Enter resets them. Finish, GiveUp
 * and OnQuit meet in End, which settles the result once, prints it and asks the engine to quit.
 */
#include "game/core/autopilot/autopilot.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/autopilot/autopilot_steps.h"
#include "game/core/autopilot/battle_pilot.h"

namespace {

constexpr int kLeftButton = 0;

// The centre of the button's rectangle on the screen; false when it has none.
bool CentreOf(const engine::Button* button, engine::Vector2& out) {
  auto* rect = button->gameObject()->GetComponent<engine::RectTransform>();
  if (!rect) return false;
  const engine::Rect r = rect->WorldRect();
  out = {r.x + r.w / 2, r.y + r.h / 2};
  return true;
}

// The raycast may hit a label or icon that is a child of the button, so the walk goes up through
// the parents. A null object gives false.
bool IsAtOrBelow(const engine::GameObject* o, const engine::GameObject* root) {
  for (const engine::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

}  // namespace

Autopilot::Autopilot(int frameCap) : frameCap_(frameCap) {
  statuses_[static_cast<size_t>(AutopilotStates::EnterGame)] = std::make_unique<AutopilotSteps::EnterGame>(*this);
  statuses_[static_cast<size_t>(AutopilotStates::StartStage)] = std::make_unique<AutopilotSteps::StartStage>(*this);
  statuses_[static_cast<size_t>(AutopilotStates::Battle)] = std::make_unique<AutopilotSteps::Battle>(*this);
  statuses_[static_cast<size_t>(AutopilotStates::BackToMenu)] = std::make_unique<AutopilotSteps::BackToMenu>(*this);
  statuses_[static_cast<size_t>(AutopilotStates::Done)] = std::make_unique<AutopilotSteps::Done>(*this);
  // The table must be filled before this call enters a status, and the hooks come after it so that
  // Step finds a current status.
  ChangeStatus(AutopilotStates::EnterGame);
  inputHook_ = engine::Engine::AddInputHook([this] { Step(); });
  quitHook_ = engine::Engine::AddQuitHook([this] { OnQuit(); });
}

Autopilot::~Autopilot() { Detach(); }

void Autopilot::Detach() {
  // Zero means no hook, so a second call, as from the destructor after OnQuit, removes nothing
  // twice.
  if (inputHook_) engine::Engine::RemoveInputHook(inputHook_);
  if (quitHook_) engine::Engine::RemoveQuitHook(quitHook_);
  inputHook_ = quitHook_ = 0;
}

void Autopilot::ChangeStatus(AutopilotStates state, std::any param) {
  const auto index = static_cast<size_t>(state);
  if (index < statuses_.size()) {
    States = state;
    status_ = statuses_[index].get();
  }
  // Enter runs at once, inside the Update of the status that asked for the change, so callers
  // return straight after it.
  status_->Enter(std::move(param));
}

void Autopilot::Step() {
  // Counted before the early returns, so frames spent letting the button go use up the cap too.
  ++frames_;
  if (ended_) return;
  if (pointerDown_) {
    // A click is down in one frame and up in the next; the step looks again after it.
    engine::Input::SetMouseButton(kLeftButton, false);
    pointerDown_ = false;
    return;
  }
  // With a cap of 600 the 600th step still plays and the 601st can give up; an endless status is
  // exempt.
  if (frames_ > frameCap_ && !status_->Endless()) {
    GiveUp("no end after " + std::to_string(frameCap_) + " frames, waiting for " + status_->Waiting());
    return;
  }
  status_->Update();
}

bool Autopilot::IsUsable(const engine::Button* button) {
  if (!button || !button->IsAlive() || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
  engine::Vector2 at;
  if (!CentreOf(button, at)) return false;
  // A button covered at its centre is unusable even if its edges show, because the click would
  // land on whatever is on top.
  const engine::Graphic* top = engine::EventSystem::RaycastTop(at);
  return top && IsAtOrBelow(top->gameObject(), button->gameObject());
}

bool Autopilot::Press(const engine::Button* button) {
  if (pointerDown_ || !IsUsable(button)) return false;
  engine::Vector2 at;
  // IsUsable has just found this centre, so the result needs no test.
  CentreOf(button, at);
  engine::Input::SetMousePosition(at);
  engine::Input::SetMouseButton(kLeftButton, true);
  pointerDown_ = true;
  return true;
}

void Autopilot::Finish(const std::string& result) { End(true, "autopilot: " + result); }

void Autopilot::GiveUp(const std::string& why) {
  // The name is read before End switches to Done, so the line names the step that got stuck.
  End(false, "autopilot: gave up at " + std::string(status_->Name()) + " after " + std::to_string(frames_) +
                 " frames: " + why);
}

void Autopilot::End(bool success, const std::string& line) {
  // The first result stands; later calls change neither the line nor the exit code.
  if (ended_) return;
  ended_ = true;
  succeeded_ = success;
  resultLine_ = line;
  ChangeStatus(AutopilotStates::Done);
  // The line goes to the log and, as the run's result, to standard output.
  if (success) engine::Log::Info(line);
  else engine::Log::Error(line);
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  if (!success) engine::Engine::SetExitCode(1);
  engine::Engine::RequestQuit();
}

void Autopilot::OnQuit() {
  // Off the loop once it quits, so nothing is left hooked after the run (nor at process exit).
  Detach();
  if (ended_) return;
  // An endless status has no end of its own, so the quit counts as its success; for the others it
  // is a failure.
  if (status_->Endless()) {
    Finish(status_->EndlessResult() + " after " + std::to_string(frames_) + " frames");
    return;
  }
  const std::string at = status_->Name();
  End(false, "autopilot: stopped at " + at + " after " + std::to_string(frames_) +
                 " frames: the run ended before the road did");
}
