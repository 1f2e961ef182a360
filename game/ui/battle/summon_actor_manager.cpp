/*
 * Turns points into soldiers through a queue that Init copies from the roster and AddSummonValue
 * walks with mActorIndex. Points build up in mSummonValue; Threshold gives the price of the
 * soldier awaited, and SetIcon and SetBar show who is next and how far along. Init must run first,
 * as it fills the queue and stores the stage manager.
 */
#include "game/ui/battle/summon_actor_manager.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/stage_manager.h"
#include "game/ui/battle/portrait.h"

void SummonActorManager::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_Icon", m_Icon);
  v.Field("m_ValueBar", m_ValueBar);
}

int SummonActorManager::Threshold(int index) {
  // Table keys start at 1 and queue positions at 0, so position 0 reads row 1.
  if (const auto* row = ConfigTables::召唤值::Items.Find(index + 1)) return row->值;
  const auto& rows = ConfigTables::召唤值::Items.Values();
  return rows.empty() ? 100 : std::max(1, rows.back().值);
}

void SummonActorManager::Init(StageManager* _stageManager) {
  mStageManager = _stageManager;
  mActors.clear();
  // With an empty roster the queue stays empty as well, so AddSummonValue returns at its first
  // check.
  if (PlayerData::Actors.Items.Count() == 0) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  for (const auto& [uid, actor] : PlayerData::Actors.Items) mActors.push_back(actor);
  std::stable_sort(mActors.begin(), mActors.end(), [](const auto& a, const auto& b) { return a.Index < b.Index; });
  mActorIndex = 0;
  mSummonValue = 0;
  SetIcon(static_cast<int>(mActors.front().CfgId));
  SetBar(0);
}

void SummonActorManager::AddSummonValue(int value) {
  if (mActorIndex >= static_cast<int>(mActors.size())) return;
  mSummonValue += value;
  int n = Threshold(mActorIndex);
  // One call can summon several soldiers, and the surplus carries over: with prices 10, 20 and 30,
  // 35 points bring two soldiers and leave 5, so the bar is set to 5/30.
  while (mSummonValue >= n) {
    if (mStageManager) {
      ActorGroupManager& squads = mStageManager->GetActorGroupManager();
      if (ActorGroup* squad1 = squads.GetGroup(1))
        squad1->CreateActor(mActors[static_cast<size_t>(mActorIndex)], 1, squad1->GetActorCount() + 1, false);
      squads.AddMaxActorConunt(1);
    }
    ++mActorIndex;
    mSummonValue -= n;
    if (mActorIndex >= static_cast<int>(mActors.size())) {
      gameObject()->SetActive(false);
      return;
    }
    SetIcon(static_cast<int>(mActors[static_cast<size_t>(mActorIndex)].CfgId));
    n = Threshold(mActorIndex);
  }
  SetBar(static_cast<float>(mSummonValue) / static_cast<float>(n));
}

void SummonActorManager::SetIcon(int cfgid) {
  if (mStageManager) ShowPortrait(m_Icon.Get(), mStageManager->GetActorIconSprite(cfgid));
}

void SummonActorManager::SetBar(float value) {
  // Maps 0..1 onto a fill of 0.2..0.8: a quarter gives 0.35, a half 0.5.
  if (engine::Image* bar = m_ValueBar.Get()) bar->fillAmount = value * 0.6f + 0.2f;
}
