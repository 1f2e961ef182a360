/*
 * Plays a battle with keys and pointer: each frame it steers with A, D, W and S, taps a repair
 * slot that shows a fault, and after the stage has ended presses the end panel's quit button. The
 * step finishes when the battle scene is no longer active, whatever caused that, and hands on the
 * stage and its outcome. Keys stay held until Hold is called again, so keyDown_ records whether
 * some must still be let go.
 */
#include "game/core/autopilot/battle_pilot.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/core/scene/game_app.h"
#include "game/stage/bonus.h"
#include "game/stage/camera_controller.h"
#include "game/stage/stage_manager.h"
#include "game/ui/battle/battle_end_panel.h"

namespace AutopilotSteps {

namespace {
using engine::KeyCode;
// Where the pilot keeps the aircraft: this far above the ground's top and ahead of the view's centre.
constexpr float kCruiseHeight = -12;
constexpr float kFrontOffset = 20;
// Slack on each side of the target, which keeps the aircraft from flipping between opposite keys.
// For a target x of 50, D is held below 48, A above 52, and neither in between.
constexpr float kDeadBand = 2;
constexpr float kReachAhead = 70;
}  // namespace

void Battle::Enter(std::any param) {
  const int* stage = std::any_cast<int>(&param);
  // 0 stands for an unknown stage; Update then fills it in from the battle.
  stage_ = stage ? *stage : 0;
  outcome_.clear();
  keyDown_ = pressed_ = false;
}

void Battle::Hold(bool left, bool right, bool up, bool down) {
  // All four keys are set on each call, so a new direction also releases the old one.
  engine::Input::SetKey(KeyCode::A, left);
  engine::Input::SetKey(KeyCode::D, right);
  engine::Input::SetKey(KeyCode::W, up);
  engine::Input::SetKey(KeyCode::S, down);
  keyDown_ = left || right || up || down;
}

// Keys held toward the place to be: the nearest crate or barrel ahead within reach, else the
// cruising spot near the front.
void Battle::Steer(const StageManager& battle) {
  const Plane* plane = battle.GetPlane();
  const CameraController* cam = battle.GetCameraController();
  const auto state = battle.States();
  if (state == StageManager::StageManagerStates::Tutorial) {
    // keyDown_ flips with each call, so D is down in one frame and up in the next for as long as
    // the tutorial lasts.
    Hold(false, !keyDown_, false, false);  // a tap on the stick ends the lesson
    return;
  }
  if (!plane || !cam || plane->states() != Plane::PlaneStates::Controlled || !battle.IsPlaying()) {
    if (keyDown_) Hold(false, false, false, false);
    return;
  }
  const engine::Vector3 p = plane->position();
  engine::Vector2 target{cam->X() + kFrontOffset, kCruiseHeight};
  float best = kReachAhead;
  for (const auto& ref : battle.Bonuses) {
    const Bonus* b = ref.Get();
    if (!b || b->Type() == Bonus::BonusType::Gold || b->States() == Bonus::BonusStates::Unused) continue;
    const engine::Vector3 q = b->gameObject()->transform().position();
    const float ahead = q.x - p.x;
    // best shrinks with each find, so the smallest distance wins: from x 100, a bonus at 130 (30
    // ahead) beats one at 160. One up to 10 behind still counts. Those past the aircraft's front
    // limit in the view are left out.
    if (ahead < -10 || ahead > best || q.x > cam->X() + plane->FrontLimit()) continue;
    best = ahead;
    // The target height never drops below -18, so a bonus at -30 is approached only down to there.
    target = {q.x, std::max(q.y, kCruiseHeight - 6)};
  }
  Hold(p.x > target.x + kDeadBand, p.x < target.x - kDeadBand, p.y < target.y - kDeadBand, p.y > target.y + kDeadBand);
}

// A tap on the first repair slot that shows a fault.
void Battle::Repair(const StageManager& battle) {
  const BattlePanel* hud = battle.GetBattlePanel();
  FaultPanel* faults = hud ? hud->GetFaultPanel() : nullptr;
  if (!faults || !faults->Shown()) return;
  for (int i = 0; i < FaultPanel::kSlotCount; ++i) {
    FaultPanel::FaultHandler& slot = faults->Handler(i);
    if (!slot.IsBound()) continue;
    // One press is all the pointer can take in a frame; a slot whose button cannot be pressed lets
    // the next one be tried.
    if (owner.Press(slot.btn.Get())) return;
  }
}

void Battle::Update() {
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene) return;
  if (scene->name() != GameApp::kBattleScene) {
    if (keyDown_) Hold(false, false, false, false);
    // An empty outcome means the scene changed before a won or lost state was seen, which is
    // reported as "left".
    owner.ChangeStatus(Autopilot::AutopilotStates::BackToMenu,
                       Autopilot::BattleReport{stage_, outcome_.empty() ? "left" : outcome_});
    return;
  }
  const StageManager* battle = scene->FindObjectOfType<StageManager>();
  if (!battle) return;
  if (stage_ == 0) stage_ = battle->StageId();
  Steer(*battle);
  Repair(*battle);
  const auto state = battle->States();
  if (state != StageManager::StageManagerStates::Finish && state != StageManager::StageManagerStates::Over) return;
  if (keyDown_) Hold(false, false, false, false);
  outcome_ = state == StageManager::StageManagerStates::Finish ? "won" : "lost";
  if (pressed_) return;
  const BattleEndPanel* end = battle->GetBattleEndPanel();
  // Until the panel exists and its button can be used, pressed_ stays false and the press is tried
  // again next frame.
  if (end) pressed_ = owner.Press(end->m_QuitButton.Get());
}

std::string Battle::Waiting() const {
  // Tested before outcome_, which stays set after the press and would otherwise hide this later
  // wait.
  if (pressed_) return "the way out of the battle after the end panel's quit";
  if (!outcome_.empty()) return "the end panel's quit button, usable";
  return "the end of the battle";
}

}  // namespace AutopilotSteps
