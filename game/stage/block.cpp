/*
 * Runs one stretch of the battle road: it waits for the camera to come near, then works its
 * spawners and, if it is the final block, ends the battle when the pass condition holds.
 * Initialize with the prefab list prepares spawners and events and leaves the block Idle;
 * OnLoadingFinish must follow to start Detect, which leads to Listen. Spawned units go into the
 * stage manager's lists, and the pass check reads them back from there. A block initialized with
 * just a camera starts as Obsolete and waits to be left behind.
 */
#include "game/stage/block.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/aircraft/plane.h"
#include "game/core/cfg.h"
#include "game/core/helper.h"
#include "game/stage/bonus.h"
#include "game/stage/camera_controller.h"
#include "game/stage/spawner.h"
#include "game/stage/stage_manager.h"
#include "game/ui/battle/battle_panel.h"
#include "game/units/base/actor.h"

// Keeps the block disabled while loading goes on, and disables it again if an update still
// arrives.
class Block::IdleStatus final : public Block::BlockStatus {
 public:
  explicit IdleStatus(Block& owner) : BlockStatus(owner, BlockStates::Idle) {}
  void Enter(std::any) override { owner.setEnabled(false); }
  void Update() override { owner.setEnabled(false); }
};

class Block::DetectStatus final : public Block::BlockStatus {
 public:
  explicit DetectStatus(Block& owner) : BlockStatus(owner, BlockStates::Detect) {}
  void Enter(std::any) override { owner.setEnabled(true); }
  void Update() override {
    const CameraController* cam = owner.cameraController;
    // With a cordon of 30 and the camera at 0, a block at x 25 starts to listen and one at 30 does
    // not yet. A block already behind the camera passes too, as its distance is negative.
    if (cam && owner.X() - cam->X() < owner.m_Cordon) owner.ChangeStatus(BlockStates::Listen);
  }
};

class Block::ListenStatus final : public Block::BlockStatus {
 public:
  explicit ListenStatus(Block& owner) : BlockStatus(owner, BlockStates::Listen) {}

  void Enter(std::any) override {
    // Starts the wait for the first pass check, which comes kPassCheckSeconds after the block
    // begins to listen.
    lastTime = engine::Time::time();
    BattlePanel* panel = owner.stageManager ? owner.stageManager->GetBattlePanel() : nullptr;
    if (owner.m_Final && panel) panel->SetStationalLbl(owner.m_PassCondition, owner.m_PassCounter);
    counter = owner.m_PassCounter;
    // The pass counter is a time limit in seconds; it runs for a final block and a value above 1,
    // so 0 or 1 means no limit.
    useCounter = owner.m_PassCounter > 1 && owner.m_Final;
  }

  void Update() override {
    StageManager* sm = owner.stageManager;
    if (!sm) return;
    const Plane* plane = sm->GetPlane();
    // While the plane is dead the whole block stands still: no countdown, no spawning and no win.
    if (plane && plane->dead) return;
    if (useCounter && owner.isCameraEntered) {
      counter -= engine::Time::deltaTime();
      if (BattlePanel* panel = sm->GetBattlePanel()) panel->SetStationalTimer(counter);
      // The frame the limit runs out still runs the spawners and the pass check.
      if (counter <= 0)
        if (Plane* p = sm->GetPlane()) p->Timeout();
    }
    owner.UpdateSpawners();
    owner.CallCast();
    // Other blocks keep spawning but never end the battle, so they remain in this state.
    if (!owner.m_Final) return;
    // A final block with an entrance scene waits for the camera: cleared before it arrives, the
    // battle would end with the scene unplayed.
    if (owner.enterEvents && !owner.enterEvents->empty() && !owner.isCameraEntered) return;
    const double now = engine::Time::time();
    // The check walks the unit lists, so it is spaced out instead of running each frame.
    if (now - lastTime < kPassCheckSeconds) return;
    lastTime = now;
    if (!owner.PassConditionHolds()) return;
    engine::Log::Info(owner.m_PassCondition == PassConditions::KillBoss ? "Boss 消灭完了, 玩家通关" : "敌人消灭完了, 玩家通关");
    if (owner.cameraController) owner.cameraController->OnGameComplete(owner.exitEvents, &owner);
    // Leaving Listen stops the pass checks, so the completion is reported once.
    owner.ChangeStatus(BlockStates::Obsolete);
  }

  bool useCounter = false;
  float counter = 0;
  double lastTime = 0;
};

class Block::ObsoleteStatus final : public Block::BlockStatus {
 public:
  explicit ObsoleteStatus(Block& owner) : BlockStatus(owner, BlockStates::Obsolete) {}
  void Enter(std::any) override {
    // Real time keeps running when game time is slowed or stopped, so the wait before removal does
    // not stretch.
    enterTime = engine::Time::realtimeSinceStartup();
    // The block may come here disabled, and it needs updates to notice that the camera has left.
    owner.setEnabled(true);
  }
  void Update() override {
    const CameraController* cam = owner.cameraController;
    if (!cam || engine::Time::realtimeSinceStartup() - enterTime < kObsoleteRealSeconds) return;
    // With a right border of 20 and a screen 18 units wide, the camera must be 38 past the block's
    // x, so the block is out of view when it is destroyed.
    if (cam->X() - owner.X() >= owner.m_RightBorder + static_cast<float>(Cfg::ScreenUnitsWidth()))
      engine::Destroy(owner.gameObject());
  }
  double enterTime = 0;
};

Block::Block() = default;
// A copy takes the settings alone; its working spawner lists, events and states come from
// Initialize.
Block::Block(const Block& o)
    : ComponentOf(o), m_Final(o.m_Final), m_PassCondition(o.m_PassCondition), m_PassCounter(o.m_PassCounter),
      m_LeftBorder(o.m_LeftBorder), m_RightBorder(o.m_RightBorder), m_TotalLength(o.m_TotalLength), m_Cordon(o.m_Cordon),
      m_EnterDistance(o.m_EnterDistance), m_EnterEventId(o.m_EnterEventId), m_ExitEventId(o.m_ExitEventId),
      m_Spawners(o.m_Spawners) {}
Block::~Block() = default;

void Block::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_Final", m_Final);
  v.Field("m_PassCondition", m_PassCondition);
  v.Field("m_PassCounter", m_PassCounter);
  v.Field("m_LeftBorder", m_LeftBorder);
  v.Field("m_RightBorder", m_RightBorder);
  v.Field("m_TotalLength", m_TotalLength);
  v.Field("m_Cordon", m_Cordon);
  v.Field("m_EnterDistance", m_EnterDistance);
  v.Field("m_EnterEventId", m_EnterEventId);
  v.Field("m_ExitEventId", m_ExitEventId);
  v.Field("m_Spawners", m_Spawners);
}

float Block::X() const { return gameObject()->transform().position().x; }

Block::BlockStates Block::States() const { return currStatus ? currStatus->States() : BlockStates::Idle; }

// ChangeStatus looks a state up by its number, so each slot must agree with the value of its
// BlockStates entry.
void Block::CreateStatuses() {
  statuses[0] = std::make_unique<IdleStatus>(*this);
  statuses[1] = std::make_unique<DetectStatus>(*this);
  statuses[2] = std::make_unique<ListenStatus>(*this);
  statuses[3] = std::make_unique<ObsoleteStatus>(*this);
}

// As with the crate, an unknown or unbuilt state leaves the current one in place and enters it
// again.
void Block::ChangeStatus(BlockStates states, std::any param) {
  const int v = static_cast<int>(states);
  if (v >= 0 && v < kStateCount && statuses[static_cast<size_t>(v)]) currStatus = statuses[static_cast<size_t>(v)].get();
  if (currStatus) currStatus->Enter(std::move(param));
}

// Returns the enemy ids that were not yet in enemyPrefabs.
std::vector<int> Block::Initialize(PrefabDict& enemyPrefabs) {
  std::vector<int> added;
  for (const auto& ref : m_Spawners) {
    Spawner* spawner = ref.Get();
    if (!spawner) {
      engine::Log::Error(gameObject()->name + "的 spawners 列表中有空对象, 请检查 prefab 是否正确");
      continue;
    }
    std::vector<int> ids;
    try {
      ids = spawner->Initialize();
    } catch (const SpawnTableError& e) {
      // A malformed spawn row costs that spawn point only; the block is still set up, so the
      // loader never places it a second time.
      engine::Log::Error(gameObject()->name + ": " + e.what() + "; the spawner is skipped");
      continue;
    }
    // A spawner without ids joins neither list, so it never runs and cannot hold up the pass
    // condition.
    if (ids.empty()) continue;
    for (int id : ids)
      if (!enemyPrefabs.ContainsKey(id)) {
        // The null entry marks the id as known, so another spawner or block that uses it does not
        // report it a second time.
        enemyPrefabs.Set(id, nullptr);
        added.push_back(id);
      }
    (spawner->IsStoryOnly() ? stroySpawners : spawners).push_back(spawner);
  }
  // An id of 0 means no scene, and the list pointer is left as it is.
  if (m_EnterEventId != 0) enterEvents = BlockEvent::CreateEventsList(m_EnterEventId);
  if (m_ExitEventId != 0) exitEvents = BlockEvent::CreateEventsList(m_ExitEventId);
  CreateStatuses();
  ChangeStatus(BlockStates::Idle);
  return added;
}

void Block::Initialize(CameraController* _cameraController) {
  cameraController = _cameraController;
  CreateStatuses();
  ChangeStatus(BlockStates::Obsolete);
}

void Block::OnLoadingFinish(CameraController* _cameraController, StageManager* _stageManager) {
  cameraController = _cameraController;
  stageManager = _stageManager;
  ChangeStatus(BlockStates::Detect);
}

// A spawner without a key may run at once. One with a key waits until the block's variable of that
// name has the spawner's value; a variable not set counts as a no.
bool Block::MayRun(const Spawner& spawner) const {
  if (spawner.VariableKey().empty()) return true;
  auto it = blockVariables.find(spawner.VariableKey());
  return it != blockVariables.end() && it->second == spawner.Variable();
}

// Needs a stage manager, which both callers check for first.
void Block::Deliver(Spawner* spawner, std::vector<Spawner*>& list, size_t index, std::vector<Actor*>& units,
                    std::vector<Bonus*>& bonuses, std::vector<AttackableObject*>& neutrals) {
  for (Actor* u : units) {
    stageManager->Enemies.emplace_back(u);
    // A boss stands in both lists, so either pass condition can see it.
    if (u->IsBoss()) stageManager->Bosses.emplace_back(u);
  }
  for (Bonus* b : bonuses) stageManager->Bonuses.emplace_back(b);
  for (AttackableObject* n : neutrals) stageManager->Neutrals.emplace_back(n);
  stageManager->AllEnemyCount += static_cast<int>(units.size());
  // A spent spawner is destroyed and dropped from its list, which disturbs the order from index
  // on. That is why UpdateSpawners returns right after this call and OnSpawnEvent walks backwards.
  if (spawner->GenerateCount() <= 0) {
    engine::Destroy(spawner->gameObject());
    Helper::SwapRemoveAt(list, static_cast<int>(index));
  }
}

void Block::UpdateSpawners() {
  if (spawners.empty() || !stageManager) return;
  std::vector<Actor*> units;
  std::vector<Bonus*> bonuses;
  std::vector<AttackableObject*> neutrals;
  for (size_t i = 0; i < spawners.size(); ++i) {
    Spawner* s = spawners[i];
    // One successful spawn ends the pass, so at most one spawner delivers per frame and earlier
    // ones in the list come first.
    if (!MayRun(*s) || !s->Spawn(stageManager, units, bonuses, neutrals)) continue;
    Deliver(s, spawners, i, units, bonuses, neutrals);
    return;
  }
}

void Block::CallCast() {
  if (castCalled || !enterEvents || enterEvents->empty() || !cameraController) return;
  // With the block at 100, an enter distance of 10 and a lead of 2, the cast is called once the
  // camera reaches 108.
  if (cameraController->X() < X() + m_EnterDistance - kCastLead) return;
  castCalled = true;
  OnSpawnEvent(kCastKey, 1);
}

void Block::OnSpawnEvent(const std::string& key, int value) {
  if (!stageManager) return;
  // Story spawners are started from here alone; UpdateSpawners never looks at their list.
  for (std::vector<Spawner*>* list : {&stroySpawners, &spawners}) {
    for (int i = static_cast<int>(list->size()) - 1; i >= 0; --i) {
      Spawner* s = (*list)[static_cast<size_t>(i)];
      if (s->VariableKey().empty() || s->VariableKey() != key || s->Variable() != value) continue;
      // Fresh lists for each spawner: Deliver registers all that they hold, so shared ones would
      // enter earlier units twice.
      std::vector<Actor*> units;
      std::vector<Bonus*> bonuses;
      std::vector<AttackableObject*> neutrals;
      if (s->Spawn(stageManager, units, bonuses, neutrals)) Deliver(s, *list, static_cast<size_t>(i), units, bonuses, neutrals);
    }
  }
}

bool Block::PassConditionHolds() const {
  // A boss still to be spawned also blocks the win, while ordinary enemies do not matter. The loop
  // tests the reference and not the dead flag, unlike the enemy check below.
  if (m_PassCondition == PassConditions::KillBoss) {
    for (const auto& b : stageManager->Bosses)
      if (b) return false;
    for (const Spawner* s : spawners)
      if (s->IsBoss()) return false;
    return true;
  }
  for (const auto& e : stageManager->Enemies)
    if (const AttackableObject* o = e.Get(); o && !o->dead) return false;
  // With no enemy alive, a spawner that still has units to give keeps the battle going. Story
  // spawners are not counted.
  return spawners.empty();
}

void Block::Update() {
  if (currStatus) currStatus->Update();
}
