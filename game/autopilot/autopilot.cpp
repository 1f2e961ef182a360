/*
 * Drives the game from an input hook that calls Step. A call to Step either lifts the pointer,
 * plays one point of a drag, or checks the frame cap and updates the current status, so a status
 * never acts while a gesture is under way. Statuses act through Press and Drag, which put the
 * pointer down and leave the rest to later calls, and move on through ChangeStatus. Finish, GiveUp
 * and an outside quit meet in End, which fixes the result once and asks the engine to quit.
 */
#include "game/autopilot/autopilot.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/autopilot/autopilot_steps.h"
#include "game/autopilot/battle_pilot.h"
#include "game/autopilot/campaign.h"
#include "game/autopilot/campaign_steps.h"
#include "game/autopilot/screen.h"
#include "game/stage/stage_manager.h"

namespace {

constexpr int kLeftButton = 0;

constexpr int kDragSteps = 6;

// The centre of the object's rectangle on the screen; false when it has none.
bool CentreOf(const engine::GameObject* object, engine::Vector2& out) {
  auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  const engine::Rect r = rect->WorldRect();
  out = {r.x + r.w / 2, r.y + r.h / 2};
  return true;
}

// The object's names from its scene's root down ("Canvas/Panel_Title/PlayButton").
std::string PathOf(const engine::GameObject* object) {
  std::string path;
  // Walks from the object up to the root and puts each name in front, so the path reads from the
  // root down.
  for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    path = t->gameObject()->name + (path.empty() ? "" : "/" + path);
  return path.empty() ? "nothing" : path;
}

bool IsAtOrBelow(const engine::GameObject* o, const engine::GameObject* root) {
  for (const engine::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

}  // namespace

Autopilot::Autopilot(int frameCap, std::unique_ptr<Campaign> campaign)
    : campaign_(std::move(campaign)), frameCap_(frameCap) {
  // Slots are filled by enum value, not in road order. ChangeStatus uses a slot without a null
  // check, so a new state needs its entry here and a larger kStateCount.
  statuses_[static_cast<size_t>(AutopilotStates::EnterGame)] = std::make_unique<AutopilotSteps::EnterGame>(*this);
  statuses_[static_cast<size_t>(AutopilotStates::StartStage)] = std::make_unique<AutopilotSteps::StartStage>(*this);
  statuses_[static_cast<size_t>(AutopilotStates::Battle)] = std::make_unique<AutopilotSteps::WatchedBattle>(*this);
  statuses_[static_cast<size_t>(AutopilotStates::BackToMenu)] = std::make_unique<AutopilotSteps::BackToMenu>(*this);
  statuses_[static_cast<size_t>(AutopilotStates::Done)] = std::make_unique<AutopilotSteps::Done>(*this);
  statuses_[static_cast<size_t>(AutopilotStates::Spend)] = std::make_unique<AutopilotSteps::Spend>(*this);
  statuses_[static_cast<size_t>(AutopilotStates::ChooseStage)] = std::make_unique<AutopilotSteps::ChooseStage>(*this);
  // Has to come before the hooks, since Step and OnQuit use status_ without a check.
  ChangeStatus(AutopilotStates::EnterGame);
  inputHook_ = engine::Engine::AddInputHook([this] { Step(); });
  quitHook_ = engine::Engine::AddQuitHook([this] { OnQuit(); });
}

Autopilot::~Autopilot() { Detach(); }

void Autopilot::Detach() {
  if (inputHook_) engine::Engine::RemoveInputHook(inputHook_);
  if (quitHook_) engine::Engine::RemoveQuitHook(quitHook_);
  // Zero means no hook, so the destructor's call after OnQuit has already detached does nothing.
  inputHook_ = quitHook_ = 0;
}

void Autopilot::ChangeStatus(AutopilotStates state, std::any param) {
  const auto index = static_cast<size_t>(state);
  if (index < statuses_.size()) {
    States = state;
    status_ = statuses_[index].get();
  }
  // Runs for an unknown state as well, which enters the current status again with the new param.
  status_->Enter(std::move(param));
}

void Autopilot::Step() {
  ++frames_;
  if (ended_) return;
  if (pointerDown_) {
    // A click is down in one frame and up in the next; the step looks again after it.
    engine::Input::SetMouseButton(kLeftButton, false);
    pointerDown_ = false;
    return;
  }
  if (!gesture_.empty()) {
    // One point is played per frame. The status isn't updated in these frames, though they still
    // count towards the cap.
    const PointerPoint point = gesture_.front();
    gesture_.pop_front();
    engine::Input::SetMousePosition(point.at);
    engine::Input::SetMouseButton(kLeftButton, point.down);
    return;
  }
  // The endless road has no frame cap; what follows it (the way back once the aircraft is down)
  // is timed from its end.
  if (status_->Endless()) NewLeg();
  // Counted from the leg's start, so with a cap of 20000 frame 20001 of a leg gives up. On an
  // endless step the difference has just been set to 0.
  if (frames_ - legStart_ > frameCap_) {
    GiveUp("no end after " + std::to_string(frameCap_) + " frames, waiting for " + status_->Waiting());
    return;
  }
  status_->Update();
}

bool Autopilot::IsUsable(const engine::Button* button) {
  if (!button || !button->IsAlive() || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
  return IsTopmost(button->gameObject());
}

bool Autopilot::IsTopmost(const engine::GameObject* object) {
  engine::Vector2 at;
  if (!object || !object->activeInHierarchy() || !CentreOf(object, at)) return false;
  const engine::Graphic* top = engine::EventSystem::RaycastTop(at);
  // A ray often meets a label or picture inside the button, so a hit on a descendant counts as a
  // hit on the object.
  return top && IsAtOrBelow(top->gameObject(), object);
}

std::string Autopilot::TopmostOver(const engine::GameObject* object) {
  engine::Vector2 at;
  if (!object || !CentreOf(object, at)) return "nothing";
  const engine::Graphic* top = engine::EventSystem::RaycastTop(at);
  return top ? PathOf(top->gameObject()) : "nothing";
}

bool Autopilot::Press(const engine::Button* button) {
  // False leaves everything untouched, so the calling step can simply try again in a later frame.
  if (PointerBusy() || !IsUsable(button)) return false;
  if (!InBattlePlay()) NoteRoad("press " + PathOf(button->gameObject()));
  engine::Vector2 at;
  // The result needs no check: IsUsable has already found this centre.
  CentreOf(button->gameObject(), at);
  engine::Input::SetMousePosition(at);
  engine::Input::SetMouseButton(kLeftButton, true);
  pointerDown_ = true;
  return true;
}

bool Autopilot::Drag(const engine::GameObject* from, const engine::GameObject* to) {
  engine::Vector2 a, b;
  if (PointerBusy() || !IsTopmost(from) || !CentreOf(from, a) || !CentreOf(to, b)) return false;
  NoteRoad("drag " + PathOf(from) + " to " + PathOf(to));
  engine::Input::SetMousePosition(a);
  engine::Input::SetMouseButton(kLeftButton, true);
  // For x from 0 to 60 the held points are 10, 20 and so on up to 60, then the button comes up at
  // 60. With the press in frame N the release falls in N+7 and the status looks again in N+8.
  // pointerDown_ stays false, as Step would otherwise lift the button before the first point.
  for (int i = 1; i <= kDragSteps; ++i)
    gesture_.push_back({{a.x + (b.x - a.x) * i / kDragSteps, a.y + (b.y - a.y) * i / kDragSteps}, true});
  gesture_.push_back({b, false});
  return true;
}

void Autopilot::BeginBattle(int stage) {
  // The new leg starts before the battle step is entered, so time spent in the menus doesn't count
  // against the battle.
  NewLeg();
  if (campaign_) campaign_->OnBattleStarted(stage);
  ChangeStatus(AutopilotStates::Battle, stage);
}

bool Autopilot::InBattlePlay() {
  const StageManager* battle = AutopilotScreen::Find<StageManager>();
  return battle && battle->IsPlaying();
}

void Autopilot::RecordRoad(std::filesystem::path dir, Shoot shoot) { road_ = Road{std::move(dir), std::move(shoot)}; }

void Autopilot::NoteRoad(const std::string& what) {
  if (!road_) return;
  char number[16];
  // Two digits keep the files in order by name: step 7 becomes 07.
  std::snprintf(number, sizeof number, "%02d", ++road_->steps);
  const std::string step = status_->Name();
  const std::string line = "road: " + std::string(number) + " " + step + ": " + what;
  engine::Log::Info(line);
  std::printf("%s\n", line.c_str());
  if (!road_->shoot) return;
  // The file's name keeps the order and the step, in letters a shell takes as they are.
  std::string name = std::string(number) + "-" + step;
  for (char& c : name)
    if (c == ' ') c = '-';
  if (road_->shoot(road_->dir / (name + ".png"))) return;
  // As with --screenshot, a picture asked for and not written fails the run.
  engine::Log::Error("road: no screenshot for step " + std::string(number) + " in " + road_->dir.string());
  // The run goes on after a failed picture; just its exit code changes.
  engine::Engine::SetExitCode(1);
}

void Autopilot::Finish(const std::string& result) { End(true, "autopilot: " + result); }

void Autopilot::GiveUp(const std::string& why) {
  End(false, "autopilot: gave up at " + std::string(status_->Name()) + " after " + std::to_string(frames_) +
                 " frames: " + why);
}

void Autopilot::End(bool success, const std::string& line) {
  // The first result stands. The flag is set before the calls below, so an End reached from one of
  // them returns here.
  if (ended_) return;
  ended_ = true;
  succeeded_ = success;
  resultLine_ = line;
  // Noted before the change to Done, because the line carries the current status's name and should
  // show the step where the road ended.
  NoteRoad(success ? "the road's end" : "given up");
  ChangeStatus(AutopilotStates::Done);
  // The line goes to the log and, as the run's result, to standard output.
  if (success) engine::Log::Info(line);
  else engine::Log::Error(line);
  std::printf("%s\n", line.c_str());
  // Standard output may be buffered when it goes to a file or a pipe; the flush gets the result
  // out before the quit begins.
  std::fflush(stdout);
  if (!success) engine::Engine::SetExitCode(1);
  engine::Engine::RequestQuit();
}

void Autopilot::OnQuit() {
  // Off the loop once it quits, so nothing is left hooked after the run (nor at process exit).
  Detach();
  // The quit was asked for by End, so the result is already printed.
  if (ended_) return;
  // An endless step has no end of its own to reach, so the quit counts as its success; any other
  // step cut short here fails the run.
  if (status_->Endless()) {
    Finish(status_->EndlessResult() + " after " + std::to_string(frames_) + " frames");
    return;
  }
  const std::string at = status_->Name();
  End(false, "autopilot: stopped at " + at + " after " + std::to_string(frames_) +
                 " frames: the run ended before the road did");
}
