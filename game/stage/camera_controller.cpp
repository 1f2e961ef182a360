/*
 * Moves the battle camera through state objects, one per CameraStates value, which work on the
 * controller's fields through a reference to it. ChangeStatus makes one current and calls its
 * Enter, and Update hands the frame to it. The scroll states choose between halting and moving,
 * publish the frame's step in velocity and tell the StageManager when a block is reached, which
 * can lead through Event back to Moving or on to Final. OnGameComplete leads to GameComplete, by
 * way of Event when a closing list exists or a list is still running.
 */
#include "game/stage/camera_controller.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/aircraft/plane.h"
#include "game/core/cfg.h"
#include "game/stage/block.h"
#include "game/stage/camera_event_status.h"
#include "game/stage/stage_manager.h"
#include "game/ui/battle/battle_panel.h"

StageManager* CameraController::GetStageManager() const { return m_StageManager.Get(); }

using CameraStates = CameraController::CameraStates;

class CameraController::LoadingStatus final : public CameraController::CameraStatus {
 public:
  explicit LoadingStatus(CameraController& o) : CameraStatus(o, CameraStates::Loading) {}
  void Enter(std::any) override {
    StageManager* sm = owner.GetStageManager();
    if (BattlePanel* panel = sm ? sm->GetBattlePanel() : nullptr) panel->TurnOffStationalTimer();
  }
};

class CameraController::GameStartStatus final : public CameraController::CameraStatus {
 public:
  explicit GameStartStatus(CameraController& o) : CameraStatus(o, CameraStates::GameStart) {}
};

class CameraController::GameEndStatus final : public CameraController::CameraStatus {
 public:
  explicit GameEndStatus(CameraController& o) : CameraStatus(o, CameraStates::GameEnd) {}
};

class CameraController::GameCompleteStatus final : public CameraController::CameraStatus {
 public:
  explicit GameCompleteStatus(CameraController& o) : CameraStatus(o, CameraStates::GameComplete) {}
  void Enter(std::any) override {
    // Both fields are reset on entry because the state object is kept and could be entered again.
    enterTime = engine::Time::time();
    notified = false;
    if (Plane* plane = owner.GetPlane()) plane->ChangeStatus(Plane::PlaneStates::GoOut);
  }
  void Update() override {
    // Entered at time 12, it asks for Finish in the first update at 15 or later. The flag keeps
    // the request from being repeated in the updates that follow.
    if (notified || engine::Time::time() - enterTime < notifySeconds) return;
    notified = true;
    if (StageManager* sm = owner.GetStageManager()) sm->ChangeStatus(StageManager::StageManagerStates::Finish);
  }
  float notifySeconds = 3;
  double enterTime = 0;
  bool notified = false;
};

// Moving and Final: the scroll, halted by the first live enemy at or before the stop line.
class CameraController::ScrollStatus : public CameraController::CameraStatus {
 public:
  ScrollStatus(CameraController& o, CameraStates s) : CameraStatus(o, s) {}
  void Enter(std::any) override {
    // The speed is taken on entry, so a change of m_Speed during scrolling has no effect until a
    // scroll state is entered again.
    speed = owner.m_Speed;
    owner.speed = owner.m_Speed;
  }
  void Update() override {
    StageManager* sm = owner.GetStageManager();
    if (!sm) return;
    const double now = engine::Time::time();
    // These checks run about once a second, also while an enemy halts the camera. Moving and Final
    // are separate objects, so each keeps its own count.
    if (now - lastBuffTime > 1) {
      sm->CheckAirdrop();
      sm->CheckSkill();
      lastBuffTime = now;
    }
    engine::Transform& t = owner.gameObject()->transform();
    const float cx = t.position().x;
    const float line = cx + owner.stopline;
    AttackableObject* target = currentTarget.Get();
    // The halting enemy is remembered, and the list is searched again once it is gone, dead or
    // beyond the line. With the camera at 200 and a stop line of 16, an enemy at 210 halts the
    // scroll and one at 220 does not.
    if (!target || target->dead || target->position().x > line) {
      target = owner.SearchTarget(line);
      currentTarget = target;
    }
    if (target) {
      // Cleared rather than left alone, since the balloon adds this value to its own movement and
      // would keep sliding beside a halted camera.
      owner.velocity = {};
    } else {
      const float d = speed * engine::Time::deltaTime();
      // The test uses the position after this step: from 99.9 with a step of 0.2, a block at 100
      // is entered now. One block at most is entered per update.
      if (cx + d >= sm->NextBlockPosition()) {
        // Fetched before EnterNextBlock, which moves the stage on, so that the hook receives the
        // block being entered.
        Block* entered = sm->NextBlock();
        sm->EnterNextBlock();
        OnBlockEntered(entered);
      }
      // OnBlockEntered may already have switched to Event, yet this step is still carried out, so
      // the camera really crosses the block's edge. The state object outlives the switch.
      owner.velocity = {d, 0, 0};
      t.Translate(owner.velocity);
    }
    // Adds at most one block per update, also while halted, so a short supply is refilled over
    // several frames.
    if (sm->Blocks().size() <= 3) sm->CreateExtraBlock();
  }

 protected:
  // Final keeps this empty version, so blocks entered in that state start no event list.
  virtual void OnBlockEntered(Block* block) { (void)block; }

 private:
  double lastBuffTime = 0;
  float speed = 0;
  engine::Ref<AttackableObject> currentTarget;
};

class CameraController::MovingStatus final : public CameraController::ScrollStatus {
 public:
  explicit MovingStatus(CameraController& o) : ScrollStatus(o, CameraStates::Moving) {}

 protected:
  void OnBlockEntered(Block* block) override;
};

class CameraController::FinalStatus final : public CameraController::ScrollStatus {
 public:
  explicit FinalStatus(CameraController& o) : ScrollStatus(o, CameraStates::Final) {}
};

void CameraController::MovingStatus::OnBlockEntered(Block* block) {
  if (!block || !block->EnterEvents() || block->EnterEvents()->empty()) return;
  auto* event = static_cast<EventStatus*>(owner.statuses[static_cast<size_t>(CameraStates::Event)].get());
  // The list has to be set before the switch, because Enter starts running whatever list is there.
  event->SetEvents(block->EnterEvents(), block);
  // The state to follow is chosen here and travels in the parameter, so the event runner needs no
  // knowledge of final blocks.
  if (block->Final())
    owner.ChangeStatus(CameraStates::Event, JumpStatusParam{CameraStates::Final, std::any(block->PassCounter())});
  else
    owner.ChangeStatus(CameraStates::Event, JumpStatusParam{CameraStates::Moving, {}});
}

CameraController::CameraController() = default;
// The state objects are not copied, as each refers to the controller that made it; the copy builds
// its own in Awake or on its first ChangeStatus.
CameraController::CameraController(const CameraController& o) : ComponentOf(o), m_StageManager(o.m_StageManager), m_Speed(o.m_Speed) {}
CameraController::~CameraController() = default;

void CameraController::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_StageManager", m_StageManager);
  v.Field("m_Speed", m_Speed);
}

// Each slot must match the number of its CameraStates value, since ChangeStatus and the casts to
// EventStatus index by it. A second run would destroy the object currStatus points to, so both
// callers check first.
void CameraController::CreateStatuses() {
  statuses[0] = std::make_unique<LoadingStatus>(*this);
  statuses[1] = std::make_unique<GameStartStatus>(*this);
  statuses[2] = std::make_unique<GameEndStatus>(*this);
  statuses[3] = std::make_unique<GameCompleteStatus>(*this);
  statuses[4] = std::make_unique<MovingStatus>(*this);
  statuses[5] = std::make_unique<FinalStatus>(*this);
  statuses[6] = std::make_unique<EventStatus>(*this);
}

void CameraController::Awake() {
  if (currStatus) return;
  CreateStatuses();
  // The line lies a tenth of the screen width ahead of the centre: a width of 160 units gives 16.
  stopline = static_cast<float>(Cfg::ScreenUnitsWidth()) / 10.0f;
  ChangeStatus(CameraStates::Loading);
}

CameraStates CameraController::States() const { return currStatus ? currStatus->States() : CameraStates::Loading; }

float CameraController::X() const { return gameObject()->transform().position().x; }

// The new state is made current before its Enter runs, because Enter may itself change state, as
// Event does for an empty list. A number outside the range keeps the current state but enters it
// again.
void CameraController::ChangeStatus(CameraStates states, std::any param) {
  if (!currStatus && !statuses[0]) CreateStatuses();
  const int v = static_cast<int>(states);
  if (v >= 0 && v < kStateCount) currStatus = statuses[static_cast<size_t>(v)].get();
  if (currStatus) currStatus->Enter(std::move(param));
}

void CameraController::OnStageLoadFinish(Plane* _plane) {
  plane = _plane;
  ChangeStatus(CameraStates::GameStart);
}

void CameraController::OnGameComplete(const BlockEventList& events, Block* block) {
  // A running list is not replaced, since that would cut its events short; the closing list is
  // handed over and played afterwards.
  if (States() == CameraStates::Event) {
    static_cast<EventStatus*>(currStatus)->CompleteAfter(events, block);
    return;
  }
  CompleteNow(events, block);
}

void CameraController::CompleteNow(const BlockEventList& events, Block* block) {
  if (!events || events->empty()) {
    ChangeStatus(CameraStates::GameComplete);
    return;
  }
  static_cast<EventStatus*>(statuses[static_cast<size_t>(CameraStates::Event)].get())->SetEvents(events, block);
  engine::Log::Info("通关事件: " + std::to_string(events->size()));
  ChangeStatus(CameraStates::Event, JumpStatusParam{CameraStates::GameComplete, {}});
}

void CameraController::OnSpeakClick() {
  if (States() == CameraStates::Event) static_cast<EventStatus*>(currStatus)->OnSpeakClick();
}

// The first match in list order wins, not the nearest. With the line at 216, enemies listed at
// 230, 210 and 190 give the one at 210. There is no left limit, so an enemy behind the view halts
// the camera too.
AttackableObject* CameraController::SearchTarget(float stopWorldLine) const {
  const StageManager* sm = GetStageManager();
  if (!sm) return nullptr;
  for (const auto& ref : sm->Enemies) {
    AttackableObject* e = ref.Get();
    if (e && !e->dead && e->position().x <= stopWorldLine) return e;
  }
  return nullptr;
}

void CameraController::Shake() {
  // A shake under way ends first, so the camera always comes back to the same height.
  shakeTween_.Kill(true);
  // The shake acts on y alone, because x is the measure that blocks, targets and the stop line
  // depend on.
  shakeTween_ = engine::Tweens::ShakePosition(gameObject()->transform(), 0.1f, {0, 2.5f, 0}, 10, 90, false, true);
  shakeTween_.SetTarget(gameObject());
}

void CameraController::Update() {
  if (currStatus) currStatus->Update();
}
