/*
 * Runs the life of one revive icon. Init stores the stage manager and ends in Show, which restarts
 * the wait for a soldier; Update measures the game time since then and, when it is up, calls
 * Revive. IsUsed and isRevive gate Update, so the soldier is created once for each Show.
 */
#include "game/ui/battle/revive_item.h"

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/graphic.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/stage_manager.h"
#include "game/ui/battle/portrait.h"
#include "game/units/base/actor_group.h"

void ReviveItem::VisitFields(engine::FieldVisitor& v) {
  engine::Behaviour::VisitFields(v);
  v.Field("m_Cooldown", m_Cooldown);
  v.Field("m_ActorImg", m_ActorImg);
}

void ReviveItem::Init(StageManager* _stageManager, const PlayerDataClass::Actor& _actor) {
  mStageManager = _stageManager;
  Show(_actor);
}

void ReviveItem::Show(const PlayerDataClass::Actor& _actor) {
  isRevive = false;
  IsUsed = true;
  mActorInfo = _actor;
  // Whole seconds: the table gives milliseconds and the rest is dropped.
  const auto* row = ConfigTables::角色::Items.Find(static_cast<int>(_actor.CfgId));
  // A soldier without a table row waits 0 seconds, so the next Update revives it and does not
  // reach the division by this value. With a row, 2500 ms gives 2 seconds.
  mSumTime = row ? static_cast<float>(row->复活时间 / 1000) : 0;
  mBeginTime = engine::Time::time();
  if (mStageManager) ShowPortrait(m_ActorImg.Get(), mStageManager->GetActorIconSprite(static_cast<int>(_actor.CfgId)));
  if (engine::Image* fill = m_Cooldown.Get()) fill->fillAmount = 0;
  gameObject()->SetActive(true);
}

void ReviveItem::Hide() {
  IsUsed = false;
  gameObject()->SetActive(false);
}

void ReviveItem::Update() {
  if (!IsUsed || isRevive) return;
  // Game time: the wait stops while the battle is paused.
  const double elapsed = engine::Time::time() - mBeginTime;
  if (elapsed >= mSumTime) {
    Revive();
    return;
  }
  if (engine::Image* fill = m_Cooldown.Get()) fill->fillAmount = static_cast<float>(elapsed / mSumTime);
}

void ReviveItem::Revive() {
  // The icon is out of use before the squad is asked, so a missing stage manager or squad still
  // frees it.
  isRevive = true;
  Hide();
  if (!mStageManager) return;
  if (ActorGroup* squad = mStageManager->GetActorGroupManager().Group1())
    squad->CreateActor(mActorInfo, 1, squad->GetActorCount() + 1, false);
}
