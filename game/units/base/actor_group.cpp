/*
 * Places soldiers in three squads behind the camera and writes survivors and losses back to the
 * player's data. A soldier is held twice, in its squad's list and in the manager's, and both
 * CreateActor overloads fill the two together. Removal has to start at the manager, which clears
 * both and records the fallen, because the squad's own RemoveActor touches only its own list.
 * InitActorGroupManager must run first, since it builds the squads. Squads 2 and 3 stand behind
 * those ahead of them, so their positions shift as those squads grow or shrink.
 */
#include "game/units/base/actor_group.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "game/core/cfg.h"
#include "game/data/save/player_data.h"
#include "game/stage/camera_controller.h"
#include "game/battle/battle_world.h"
#include "game/units/base/actor.h"

namespace {
// Falls back to 0 when the manager, the battle or the camera is absent, so positions are then
// measured from the world origin.
float CameraXOf(ActorGroupManager* manager) {
  BattleWorld* sm = manager ? manager->GetStageManager() : nullptr;
  CameraController* cam = sm ? sm->GetCameraController() : nullptr;
  return cam ? cam->X() : 0;
}
}  // namespace

// ---- ActorGroup ---------------------------------------------------------------------------

void ActorGroup::InitActorGroup(ActorGroupManager* manager) {
  actorGroupManager = manager;
  CameraX = CameraXOf(manager);
  StartX = CameraX - static_cast<float>(Cfg::HalfScreenUnitsWidth());
}

// Does nothing for an actor outside the squad. maxActorCount is not lowered here, so it stays the
// number of soldiers ever added, while GetActorCount and GroupWidth shrink.
void ActorGroup::RemoveActor(Actor* actor) {
  auto it = std::find_if(mActors.begin(), mActors.end(), [&](const auto& r) { return r.Peek() == actor; });
  if (it != mActors.end()) mActors.erase(it);
}

float ActorGroup::GroupWidth() const { return static_cast<float>(Cfg::ActorSpace * GetActorCount() + Cfg::FormationMinWidth); }

// Re-reads the camera on each call, so CameraX and StartX are only as fresh as the last one. With
// the camera at 100, squads 1 and 2 being 24 and 18 wide and a spacing of 8, squad 3 gets 90 - 32
// - 26 = 32. With isStart the same sum begins half a screen further left.
float ActorGroup::GetGroupStartX(bool isStart) {
  CameraX = CameraXOf(actorGroupManager);
  StartX = CameraX - static_cast<float>(Cfg::HalfScreenUnitsWidth());
  const float reference = (isStart ? StartX : CameraX) - 10;
  const float space = static_cast<float>(Cfg::FormationSpace);
  ActorGroupManager* m = actorGroupManager;
  const float w1 = m && m->Group1() ? m->Group1()->GroupWidth() : 0;
  const float w2 = m && m->Group2() ? m->Group2()->GroupWidth() : 0;
  switch (mGroupIndex) {
    case 1: return reference;
    case 2: return reference - (w1 + space);
    case 3: return reference - (w1 + space) - (w2 + space);
    default: return 0;
  }
}

// The band reaches one squad width to either side of the start, so it is twice GroupWidth across
// and moves with the camera.
float ActorGroup::GetLeftLimitX() { return GetGroupStartX(false) - GroupWidth(); }
float ActorGroup::GetRightLimitX() { return GetGroupStartX(false) + GroupWidth(); }

// The result has no camera term, unlike GetGroupStartX. If squad 1 is 24 wide and the spacing is
// 8, squad 2 draws from 42 up to 42 plus its own width.
float ActorGroup::GetRandomPointX() {
  const float w = GroupWidth();
  const float space = static_cast<float>(Cfg::FormationSpace);
  ActorGroupManager* m = actorGroupManager;
  const float w1 = m && m->Group1() ? m->Group1()->GroupWidth() : 0;
  const float w2 = m && m->Group2() ? m->Group2()->GroupWidth() : 0;
  switch (mGroupIndex) {
    case 1: return 10 + engine::Random::Range(0.0f, w);
    case 2: return w1 + space + 10 + engine::Random::Range(0.0f, w);
    case 3: return w1 + space + 10 + w2 + space + engine::Random::Range(0.0f, w);
    default: return 0;
  }
}

void ActorGroup::CreateActor(const PlayerDataClass::Actor& actorinfo, int count, int allCount, bool isSummon) {
  BattleWorld* sm = actorGroupManager ? actorGroupManager->GetStageManager() : nullptr;
  if (!sm) return;
  // The character comes from the save: a type the battle has no template for is skipped.
  const engine::GameObject* prefab = sm->ActorPrefab(static_cast<int>(actorinfo.CfgId));
  if (!prefab) {
    engine::Log::Error("没有这个角色的模板, 角色ID = " + std::to_string(actorinfo.CfgId));
    return;
  }
  const float front = sm->FrontLimitation(), back = sm->BackLimitation();
  for (int i = 0; i < count; ++i) {
    // Read again on each pass because the list grows inside the loop: every soldier added pushes
    // the next one ActorSpace further back and one depth lane along.
    const int n = GetActorCount();
    const float x = GetGroupStartX(true) - static_cast<float>(Cfg::ActorSpace * n) - static_cast<float>(engine::Random::Range(0, 3));
    // With front 0, back 12 and allCount 4 a lane is 3 deep, so the soldier with n = 2 lands
    // between 6 and 9. A zero allCount gives a zero lane and puts the soldier at front.
    const float lane = allCount > 0 ? (back - front) / static_cast<float>(allCount) : 0;
    const float z = front + lane * static_cast<float>(n) + engine::Random::Range(0.0f, lane);
    engine::GameObject* go = engine::Instantiate(*prefab, engine::Vector3{x, 0, z}, engine::Vector3{});
    Actor* actor = go ? go->GetComponent<Actor>() : nullptr;
    if (!actor) {
      engine::Log::Error("角色模板上没有 Actor, 角色ID = " + std::to_string(actorinfo.CfgId));
      if (go) engine::Destroy(go);
      // The slot is not used up, since n comes from the list and nothing was added to it.
      continue;
    }
    // These fields are filled in before PushActorList, which at once has the battle recount its
    // soldiers.
    actor->mActorGroup = this;
    actor->mPointZ = z;
    actor->isShowSummonIcon = isSummon;
    actor->isSummonActor = isSummon;
    actor->stageManager = sm;
    actor->mActorInfo = actorinfo;
    // Capped while still unsigned, so a huge saved level cannot turn negative in the cast to int.
    actor->mLv = static_cast<int>(std::min<uint32_t>(actorinfo.Level, 1u << 30));
    mActors.emplace_back(actor);
    actorGroupManager->PushActorList(actor);
    ++maxActorCount;
  }
}

// The unit keeps its present position and only receives a random depth in mPointZ. Being marked as
// summoned, it is left out of SaveGroupInfo and never enters the saved plan.
void ActorGroup::CreateActor(Actor* actor) {
  if (!actor || !actorGroupManager) return;
  BattleWorld* sm = actorGroupManager->GetStageManager();
  const float front = sm ? sm->FrontLimitation() : 0, back = sm ? sm->BackLimitation() : 0;
  actor->mActorGroup = this;
  actor->mPointZ = engine::Random::Range(front, back);
  actor->isSummonActor = true;
  actor->stageManager = sm;
  actor->mLv = 1;
  mActors.emplace_back(actor);
  actorGroupManager->PushActorList(actor);
  ++maxActorCount;
}

// Losses are the difference between the old plan and the living, so a plan of 5 with 3 alive
// records 2 lost and becomes 3. A second call with no deaths in between finds plan and survivors
// equal and leaves the dead counts empty.
void ActorGroup::SaveGroupInfo() {
  std::vector<GroupInfo> living;
  for (const auto& ref : mActors) {
    const Actor* a = ref.Get();
    if (!a || a->isSummonActor) continue;
    auto it = std::find_if(living.begin(), living.end(), [&](const GroupInfo& g) { return g.configId == a->m_ConfigID; });
    if (it == living.end()) living.push_back({a->m_ConfigID, 1});
    else ++it->count;
  }
  PlayerDataClass::OrderedMap<int32_t, int32_t>* planned = nullptr;
  PlayerDataClass::OrderedMap<int32_t, int32_t>* deadCounts = nullptr;
  switch (mGroupIndex) {
    case 1: planned = &PlayerData::Battle.Group1; deadCounts = &PlayerData::DeadActors1; break;
    case 2: planned = &PlayerData::Battle.Group2; deadCounts = &PlayerData::DeadActors2; break;
    case 3: planned = &PlayerData::Battle.Group3; deadCounts = &PlayerData::DeadActors3; break;
    default: engine::Log::Error("invalid group number=" + std::to_string(mGroupIndex)); return;
  }
  auto survivors = [&](int cfg) {
    auto it = std::find_if(living.begin(), living.end(), [&](const GroupInfo& g) { return g.configId == cfg; });
    return it == living.end() ? 0 : it->count;
  };
  deadCounts->Clear();
  for (const auto& [cfg, count] : *planned) {
    const int lost = count - survivors(cfg);
    if (lost != 0) deadCounts->Set(cfg, lost);
  }
  // Cleared only after the losses have been worked out from it. A type with no survivors drops out
  // of the plan altogether.
  planned->Clear();
  for (const GroupInfo& g : living) planned->Set(g.configId, g.count);
}

// ---- ActorGroupManager --------------------------------------------------------------------

void ActorGroupManager::InitActorGroupManager(BattleWorld* _stageManager) {
  // Set before the squads are initialised, because InitActorGroup reaches the camera through this
  // pointer.
  mStageManager = _stageManager;
  mActors.clear();
  mDeadActors.clear();
  allActorCount = 0;
  group1 = std::make_unique<ActorGroup>(1);
  group2 = std::make_unique<ActorGroup>(2);
  group3 = std::make_unique<ActorGroup>(3);
  group1->InitActorGroup(this);
  group2->InitActorGroup(this);
  group3->InitActorGroup(this);
}

ActorGroup* ActorGroupManager::GetGroup(int number) const {
  switch (number) {
    case 1: return group1.get();
    case 2: return group2.get();
    case 3: return group3.get();
    default: return nullptr;
  }
}

void ActorGroupManager::PushActorList(Actor* actor) {
  mActors.emplace_back(actor);
  RefreshCounts();
}

// The actor joins the fallen list even if it was not found among the living. The recount comes
// last so that it sees the updated lists.
void ActorGroupManager::RemoveActor(Actor* actor) {
  auto it = std::find_if(mActors.begin(), mActors.end(), [&](const auto& r) { return r.Peek() == actor; });
  if (it != mActors.end()) mActors.erase(it);
  if (actor && actor->mActorGroup) actor->mActorGroup->RemoveActor(actor);
  mDeadActors.emplace_back(actor);
  RefreshCounts();
}

void ActorGroupManager::ActorWakeUp() { RefreshCounts(); }

void ActorGroupManager::RefreshCounts() {
  // Until the squads exist there is nothing to count, so the call is dropped.
  if (mStageManager && group1) mStageManager->SetActorCount();
}

void ActorGroupManager::SaveGroupInfo() {
  PlayerData::DeadActors1.Clear();
  PlayerData::DeadActors2.Clear();
  PlayerData::DeadActors3.Clear();
  for (ActorGroup* g : {group1.get(), group2.get(), group3.get()})
    if (g) g->SaveGroupInfo();
  // Saved once, after the squads have rewritten their plans.
  PlayerData::Battle.Save();
}
