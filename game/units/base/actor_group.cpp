#include "game/units/base/actor_group.h"

#include "engine/core/log.h"
#include "game/data/save/player_data.h"
#include "game/stage/stage_manager.h"
#include "game/ui/battle/battle_panel.h"
#include "game/units/base/actor.h"

// stand-in: the squads' soldiers come with the units; a battle starts with none, so there is
// nothing to create yet.
void ActorGroup::CreateActor(const PlayerDataClass::Actor& _actorinfo, int _count, int _allCount, bool _isSummon) {
  (void)_actorinfo, (void)_count, (void)_allCount, (void)_isSummon;
}

int ActorGroup::SoldierCount() const {
  int n = 0;
  for (const auto& a : mActors)
    if (const AttackableObject* o = a.Get(); o && !o->dead) ++n;
  return n;
}

void ActorGroup::SaveGroupInfo() {
  PlayerDataClass::OrderedMap<int32_t, int32_t>* dead = nullptr;
  PlayerDataClass::OrderedMap<int32_t, int32_t>* planned = nullptr;
  switch (groupNumber) {
    case 1: dead = &PlayerData::DeadActors1; planned = &PlayerData::Battle.Group1; break;
    case 2: dead = &PlayerData::DeadActors2; planned = &PlayerData::Battle.Group2; break;
    case 3: dead = &PlayerData::DeadActors3; planned = &PlayerData::Battle.Group3; break;
    default: engine::Log::Error("invalid group number=" + std::to_string(groupNumber)); return;
  }
  PlayerDataClass::OrderedMap<int32_t, int32_t> living;
  for (const auto& ref : mActors) {
    const Actor* a = ref.Get() ? ref.Get()->AsActor() : nullptr;
    if (!a || a->dead || a->isSummon) continue;
    living.Set(a->m_ConfigID, living.GetOr(a->m_ConfigID, 0) + 1);
  }
  dead->Clear();
  for (const auto& [cfg, count] : *planned) {
    const int lost = count - living.GetOr(cfg, 0);
    if (lost != 0) dead->Set(cfg, lost);
  }
  *planned = living;
}

void ActorGroupManager::InitActorGroupManager(StageManager* _stageManager) {
  stageManager = _stageManager;
  for (int i = 0; i < 3; ++i) groups[static_cast<size_t>(i)] = std::make_unique<ActorGroup>(i + 1, this);
  mActors.clear();
  mDeadActors.clear();
}

ActorGroup* ActorGroupManager::GetGroup(int number) {
  return number >= 1 && number <= 3 ? groups[static_cast<size_t>(number - 1)].get() : nullptr;
}

void ActorGroupManager::ActorWakeUp() {
  BattlePanel* panel = stageManager ? stageManager->GetBattlePanel() : nullptr;
  if (!panel) return;
  auto count = [&](int n) { ActorGroup* g = GetGroup(n); return g ? g->SoldierCount() : 0; };
  panel->SetSoldierCounts(count(1), count(2), count(3));
}

void ActorGroupManager::SaveGroupInfo() {
  PlayerData::DeadActors1.Clear();
  for (int n = 1; n <= 3; ++n)
    if (ActorGroup* g = GetGroup(n)) g->SaveGroupInfo();
  PlayerData::Battle.Save();
}
