/*
 * Runs the battle from its first moment to its result. The first entry of Play builds the battle
 * through StartBattle; after that its Update only sweeps the world lists at intervals. The
 * tutorial freezes time, moves a demonstration lever and passes to Play once the player steers.
 * Finish and Over share one ending that takes effect once. The states keep little of their own and
 * work on the stage manager's lists, panels and objects.
 */
#include "game/stage/play_states.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "game/aircraft/plane.h"
#include "game/core/cfg.h"
#include "game/core/helper.h"
#include "game/core/services/sdk_controller.h"
#include "game/core/sound/audio_manager.h"
#include "game/stage/airdrop.h"
#include "game/stage/bonus.h"
#include "game/stage/camera_controller.h"
#include "game/ui/battle/battle_end_panel.h"
#include "game/ui/battle/battle_panel.h"

namespace {
const engine::Vector3 kPlaneStart{-110, 10, 0};
// An object counts as fallen only once it is below this by its own height: with Height 10, below
// -64.
constexpr float kWorldBottom = -54;
}  // namespace

// The order matters: the aircraft is made and initialised before the camera is given it, and the
// blocks are armed before the first one is entered.
void StartBattle(StageManager& sm) {
  CameraController* cam = sm.GetCameraController();
  if (const engine::GameObject* prefab = sm.PlanePrefab.Get()) {
    engine::GameObject* go = engine::Instantiate(*prefab, kPlaneStart, {0, 0, 0});
    sm.SetPlane(go->GetComponent<Plane>());
  } else {
    engine::Log::Error("StageManager: the aircraft template did not load; the battle goes on without it");
  }
  // The plane can be null even with a template, if that carries no Plane component. The camera is
  // then passed null.
  if (Plane* plane = sm.GetPlane()) plane->Initialize(cam, &sm);
  if (cam) cam->OnStageLoadFinish(sm.GetPlane());
  for (Block* block : sm.GroundBlocks()) block->OnLoadingFinish(cam, &sm);
  // The list has served its purpose once each block is armed; emptying it keeps them from being
  // armed from it again.
  sm.GroundBlocks().clear();
  sm.EnterNextBlock();
  if (BattlePanel* panel = sm.GetBattlePanel()) panel->gameObject()->SetActive(true);
  sm.GetActorGroupManager().ActorWakeUp();
}

// Play can be entered more than once, so started guards the set-up. ResumeTime runs at each entry,
// because the tutorial leaves the time scale at 0.
void StageManager::PlayStatus::Enter(std::any) {
  if (!started) {
    StartBattle(stageManager);
    started = true;
  }
  stageManager.ResumeTime();
}

void StageManager::PlayStatus::Update() {
  // Real time keeps the interval the same whatever the time scale is.
  const double now = engine::Time::realtimeSinceStartup();
  if (now - lastTime <= kSweepRealSeconds) return;
  lastTime = now;
  Sweep();
}

namespace {

// Walks the list from its end and swap-removes what `gone` says is left behind (or destroyed).
template <class T, class Gone, class Remove>
void SweepList(std::vector<engine::Ref<T>>& list, Gone gone, Remove remove) {
  // Going backwards makes swap-removal sound: in A B C D, removing B at index 1 moves D into its
  // place, and D has already been checked.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    // The remove call can run code that shortens the list, so the index is checked against the
    // present size.
    if (static_cast<size_t>(i) >= list.size()) continue;
    T* o = list[static_cast<size_t>(i)].Get();
    if (!o) {
      Helper::SwapRemoveAt(list, i);
      continue;
    }
    if (!gone(*o)) continue;
    remove(*o);
    Helper::SwapRemoveAt(list, i);
  }
}

}  // namespace

void StageManager::PlayStatus::Sweep() { SweepLeftBehind(stageManager, true); }

void SweepLeftBehind(StageManager& sm, bool onlyInitialised) {
  const CameraController* cam = sm.GetCameraController();
  // Every test below but the fall is measured from the camera's x, so without a camera nothing is
  // swept.
  if (!cam) return;
  const float cx = cam->X();
  const float H = static_cast<float>(Cfg::HalfScreenUnitsWidth());
  const float W = static_cast<float>(Cfg::ScreenUnitsWidth());
  // True once the object's whole radius is past the left edge. If H were 100, an object at x 0
  // with radius 5 would go when the camera reaches 105. Objects ahead give a negative distance and
  // stay.
  auto behind = [&](float x, float radius) { return cx - x >= H + radius; };
  auto destroy = [](AttackableObject& o) { o.DestroyObj(); };
  auto leftOrFallen = [&](const AttackableObject& o) {
    const engine::Vector3 p = o.position();
    return (o.GetDirection() == 1 && cx - p.x >= 2 * W) || behind(p.x, o.Radius) || p.y < kWorldBottom - o.Height;
  };
  // Being in this list is not enough: an entry whose dead flag is off stays.
  SweepList(sm.GetActorGroupManager().GetDeadActorList(),
            [&](const AttackableObject& o) { return o.dead && behind(o.position().x, o.Radius); }, destroy);
  // With onlyInitialised set, an enemy not yet set up stays listed even when it is behind the
  // camera.
  SweepList(sm.Enemies, [&](const AttackableObject& o) { return (o.IsInit || !onlyInitialised) && behind(o.position().x, o.Radius); },
            destroy);
  // Items and crates come from the object pool and are given up through Abandon, not DestroyObj.
  SweepList(sm.Bonuses, [&](const Bonus& b) { return behind(b.gameObject()->transform().position().x, b.Radius()); },
            [](Bonus& b) { b.Abandon(); });
  SweepList(sm.Airdrops, [&](const Airdrop& a) { return behind(a.gameObject()->transform().position().x, a.Radius()); },
            [](Airdrop& a) { a.Abandon(); });
  SweepList(sm.Neutrals, [&](const AttackableObject& o) { return (o.IsInit || !onlyInitialised) && leftOrFallen(o); }, destroy);
  SweepList(sm.Actors1, leftOrFallen, destroy);
}

// With the time scale at 0, the lever has to move on unscaled time, which Update passes in.
void StageManager::TutorialStatus::Enter(std::any) {
  StageManager& sm = stageManager;
  engine::Time::setTimeScale(0);
  for (auto* o : {&sm.m_TutorialButton, &sm.m_DirectionCircle, &sm.m_DirectionLever, &sm.m_DirectionFinger})
    if (engine::GameObject* go = o->Get()) go->SetActive(true);
  currentDirection = engine::Random::Range(1, 5);
}

// A positive direction moves the lever outwards (1 is +y, 2 is -y, 3 is -x, 4 is +x), its negative
// brings it back, and 0 means the stroke is over. At speed 200 and limit 100 each way takes half a
// second: with dt 0.1 the step is 20, so five calls reach the limit.
void StageManager::TutorialStatus::MoveLever(float dt) {
  engine::GameObject* lever = stageManager.m_DirectionLever.Get();
  if (!lever) return;
  engine::Transform& t = lever->transform();
  engine::Vector3 p = t.localPosition();
  const float step = speed * dt;
  switch (currentDirection) {
    case 1: p.y += step; if (p.y >= limitValue) currentDirection = -1; break;
    case -1: p.y -= step; if (p.y <= 0) currentDirection = 0; break;
    case 2: p.y -= step; if (p.y <= -limitValue) currentDirection = -2; break;
    case -2: p.y += step; if (p.y >= 0) currentDirection = 0; break;
    case 3: p.x -= step; if (p.x <= -limitValue) currentDirection = -3; break;
    case -3: p.x += step; if (p.x >= 0) currentDirection = 0; break;
    case 4: p.x += step; if (p.x >= limitValue) currentDirection = -4; break;
    case -4: p.x -= step; if (p.x <= 0) currentDirection = 0; break;
    // A long frame can carry the lever past the centre, so it is set back to exactly zero before
    // the next stroke is chosen.
    default:
      p = {0, 0, 0};
      currentDirection = engine::Random::Range(1, 5);
      break;
  }
  // Must come before the finger is placed, since the finger is set from the lever's new world
  // position.
  t.setLocalPosition(p);
  if (engine::GameObject* finger = stageManager.m_DirectionFinger.Get())
    finger->transform().setPosition(t.position() + fingerOffset);
}

// The lesson lasts until the player steers; there is no time limit.
void StageManager::TutorialStatus::Update() {
  MoveLever(engine::Time::unscaledDeltaTime());
  StageManager& sm = stageManager;
  if (!sm.DirectionControlled()) return;
  sm.ChangeStatus(StageManagerStates::Play);
  for (auto* o : {&sm.m_TutorialButton, &sm.m_DirectionLever, &sm.m_DirectionCircle, &sm.m_DirectionFinger})
    if (engine::GameObject* go = o->Get()) go->SetActive(false);
}

namespace {

// Victory and defeat end alike: time runs, the display goes, the end panel shows, the result
// sounds and the level's end is reported (0 won, 1 lost). Both are final: the first end is the
// battle's, and entering either again repeats none of it (no second report, sound or reward).
void EndBattle(StageManager& sm, const engine::Ref<engine::AudioClip>& clip, int code) {
  if (sm.BattleEnded()) return;
  sm.ReportBattleEnd(code == 0 ? "Finish" : "Over");
  sm.ResumeTime();
  if (BattlePanel* panel = sm.GetBattlePanel()) panel->gameObject()->SetActive(false);
  if (BattleEndPanel* end = sm.GetBattleEndPanel()) end->Show(&sm);
  // A missing clip only costs the sound; the level's end is still reported.
  if (clip) AudioManager::Instance().PlaySound(clip.Get(), 1, false);
  SDKController::Instance().OutLevel(std::to_string(sm.StageId()), code);
}

}  // namespace

// Code 0 also selects the "Finish" report; the 1 passed by Over selects "Over".
void StageManager::FinishStatus::Enter(std::any) { EndBattle(stageManager, stageManager.m_VictoryClip, 0); }
void StageManager::OverStatus::Enter(std::any) { EndBattle(stageManager, stageManager.m_Failed, 1); }
