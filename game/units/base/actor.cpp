#include "game/units/base/actor.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/round.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/aircraft/plane.h"
#include "game/core/formula_excuter.h"
#include "game/core/helper.h"
#include "game/data/tables/cells.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/airdrop.h"
#include "game/stage/bonus.h"
#include "game/stage/object_pool.h"
#include "game/stage/stage_manager.h"
#include "game/ui/battle/battle_panel.h"
#include "game/ui/battle/summon_actor_manager.h"

namespace {
using ConfigTables::Cells::ParseFloat;
using ConfigTables::Cells::ParseInt;
using ConfigTables::Cells::Split;
}  // namespace

void Actor::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_ConfigID", m_ConfigID);
  v.Field("m_IsBoss", m_IsBoss);
  v.Field("m_Side", m_Side);
  v.Field("m_Speed", m_Speed);
}

void Actor::Awake() {
  characterController = GetComponent<engine::CharacterController>();
  figure_ = GetComponent<engine::SkeletonAnimation>();
}

float Actor::Speed() const {
  const float base = m_Speed > 0 ? m_Speed : speed;
  return agility >= 0 ? base * (1 + 0.002f * agility) : base / (1 + 0.002f * std::fabs(agility));
}

void Actor::InitData(int _id) {
  const ConfigData::角色Data* row = ConfigTables::角色::Items.Find(_id);
  if (!row) {
    engine::Log::Error("角色id错误, 配置表中找不到id = " + std::to_string(_id) + " 的角色");
    return;
  }
  characterData = row;
  gravity = -100;
  attackCooldown = 2;
  maxHp = currentHp = row->生命值;
  armor = row->免伤;
  weight = row->重量;
  attack = row->攻击力;
  force = row->力量;
  speed = row->移动速度;
  maxSpeed = row->最大移动速度;
  alertDistance = row->警戒距离;
  attackDistance = row->攻击距离;
  minWaitTime = maxWaitTime = 0;
  if (row->反应时间区间 != "0") {
    auto parts = Split(row->反应时间区间, ',');
    float range[2] = {0, 0};
    for (size_t i = 0; i < 2; ++i) {
      if (i >= parts.size() || !ParseFloat(parts[i], range[i])) {
        range[i] = 0;
        engine::Log::Error("角色表，反应时间区间错误，角色ID = " + std::to_string(_id));
      }
    }
    minWaitTime = range[0] * 0.001f;
    maxWaitTime = range[1] * 0.001f;
  }
}

float Actor::GetRangeWaitTime() const { return engine::Random::Range(minWaitTime, maxWaitTime); }

void Actor::InitializeActor(Side _side) {
  characterController = GetComponent<engine::CharacterController>();
  if (characterController) {
    const engine::Vector3 scale = gameObject()->transform().lossyScale();
    Width = Depth = characterController->radius * 2 * std::fabs(scale.x);
    Height = characterController->height * std::fabs(scale.y);
    Radius = std::max(Width, Depth) / 2;
  }
  TakeNewId();
  side = _side;
  direction_ = side == Side::Justice ? 1 : -1;
  IsInit = true;
  dead = false;
  if (side == Side::Evil && stageManager) {
    const int stage = stageManager->StageId();
    const ConfigData::关卡Data* row = ConfigTables::关卡::Items.Find(stage);
    if (!row) {
      engine::Log::Error("关卡配置表里没有这个关卡ID:" + std::to_string(stage));
    } else if (row->特效 != "0") {
      for (std::string_view pair : Split(row->特效, '#')) {
        auto parts = Split(pair, ',');
        int effectId = 0, lv = 0;
        if (parts.size() != 2 || !ParseInt(parts[0], effectId) || !ParseInt(parts[1], lv)) {
          engine::Log::Error("关卡配置表里特效信息配置不对，关卡ID:" + std::to_string(stage));
          break;
        }
        Attribute(effectId, lv);
      }
    }
  } else if (side == Side::Justice) {
    const ConfigData::基础训练Data* row = ConfigTables::基础训练::Items.Find(m_ConfigID);
    if (!row) {
      engine::Log::Error("基础训练表里没有这个角色ID:" + std::to_string(m_ConfigID));
    } else {
      Attribute(row->体质影响效果, level);
      Attribute(row->攻击影响效果, level);
      Attribute(row->敏捷影响效果, level);
    }
  }
}

std::vector<Actor*> Actor::InitStageData(StageManager* _stageManager) {
  // stand-in: until the structures come, every unit on a child object counts as carried (a
  // tower's archers, a balloon's rider, a cage's prisoners); the caller binds and lists them.
  stageManager = _stageManager;
  InitData(m_ConfigID);
  InitializeActor(m_Side);
  std::vector<Actor*> carried;
  for (Actor* a : gameObject()->GetComponentsInChildren<Actor>(true))
    if (a != this) carried.push_back(a);
  return carried;
}

void Actor::Attribute(int _attributeid, int _effectLv) {
  const ConfigData::特效Data* row = ConfigTables::特效::Items.Find(_attributeid);
  if (!row) {
    engine::Log::Error("特效配置表里没有这个ID:" + std::to_string(_attributeid));
    return;
  }
  int target = 0;
  if (!ParseInt(row->适用角色, target)) {
    engine::Log::Error("特效配置表里适用角色id不对，特效ID:" + std::to_string(_attributeid));
    return;
  }
  if (target != m_ConfigID) return;
  double lv = _effectLv;
  if (row->Lv取值 >= 1 && row->Lv取值 <= 3) {
    const ConfigData::角色成长Data* growth = ConfigTables::角色成长::Items.Find(_effectLv);
    if (!growth) {
      engine::Log::Error("角色成长配置表里没有这个等级:" + std::to_string(_effectLv));
      return;
    }
    lv = row->Lv取值 == 1 ? growth->属性倍率1 : row->Lv取值 == 2 ? growth->属性倍率2 : growth->属性倍率3;
  }
  SetAttribute(_attributeid, FormulaExcuter::ExcuteFormula(row->公式, {lv}));
}

void Actor::SetAttribute(int _cfgId, double _value) {
  // stand-in: the unit types add their skills (indices 6 to 8).
  const float value = static_cast<float>(_value);
  switch (_cfgId % 10) {
    case 1: attack += value; break;
    case 2: armor += value; break;
    case 3: maxHp += value; currentHp += value; break;
    case 4: force += value; break;
    case 5: agility += value; break;
    default: break;
  }
}

void Actor::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  (void)_force;
  if (dead || IsInvincible() || isGameOver || damage == 0) return;
  float loss = static_cast<float>(damage) - armor;
  if (loss < 0) loss = 1;
  ChangeCurrentHp(-loss, source);
}

void Actor::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) {
  (void)explosionPoint;
  ApplyDamage(damage, source, _force);
}

void Actor::ChangeCurrentHp(float delta, AttackableObject* source) {
  (void)source;
  if (dead) return;
  currentHp = std::clamp(currentHp + delta, 0.0f, maxHp);
  if (currentHp > 0) return;
  if (side == Side::Evil && stageManager) ++stageManager->KillEnemyCount;
  if (side != Side::Justice && stageManager) {
    if (const ConfigData::角色Data* row = ConfigTables::角色::Items.Find(m_ConfigID)) {
      BattlePanel* panel = stageManager->GetBattlePanel();
      if (SummonActorManager* gauge = panel ? panel->GetSummonActorManager() : nullptr) gauge->AddSummonValue(row->召唤值);
    }
  }
  Dead();
}

void Actor::Dead() {
  if (dead) return;
  if (side == Side::Evil && stageManager) {
    stageManager->EnemyDead(id, m_IsBoss);
    CreateBonus();
  } else if (side == Side::Justice && stageManager) {
    auto& live = stageManager->GetActorGroupManager().GetActorList();
    for (int i = static_cast<int>(live.size()) - 1; i >= 0; --i)
      if (live[static_cast<size_t>(i)].Peek() == this) Helper::SwapRemoveAt(live, i);
  }
  dead = true;
  // stand-in: the unit types play their own deaths.
  engine::SkeletonAnimation* figure = figure_.Get();
  if (figure && figure->valid()) {
    playing_ = "dead";
    figure->SetAnimation(0, "dead", false);
  }
}

void Actor::GameOver() { isGameOver = true; }

void Actor::DestroyObj() {
  Dead();
  engine::Destroy(gameObject());
}

void Actor::CustomEvents_Attribute(int _effectid, int _attributeid, int _lv) {
  (void)_effectid;
  if (dead) return;
  InitData(m_ConfigID);
  Attribute(_attributeid, _lv);
}

void Actor::CustomEvents_BeginTalk(const std::string& speakContent) { (void)speakContent; }
void Actor::CustomEvents_EndTalk() {}

void Actor::CreateBonus() {
  if (!characterData || !stageManager) return;
  const int groupId = characterData->金币掉落;
  if (groupId == 0) return;
  const ConfigData::掉落组Data* group = ConfigTables::掉落组::Items.Find(groupId);
  if (!group) return;
  std::vector<ConfigTables::Cells::WeightedEntry> entries;
  for (std::string_view piece : Split(group->掉落组, ';')) {
    auto fields = Split(piece, ',');
    int item = 0, weight = 0;
    if (fields.empty() || !ParseInt(fields[0], item)) {
      engine::Log::Error("掉落组配置错误, 无法解析道具id, 组id = " + std::to_string(groupId) + ", id = " + std::string(fields.empty() ? piece : fields[0]));
      continue;
    }
    if (fields.size() < 2 || !ParseInt(fields[1], weight)) {
      engine::Log::Error("掉落组配置错误, 无法解析道具权重, 组id = " + std::to_string(groupId) + ", weight = " + std::string(fields.size() < 2 ? "" : fields[1]));
      continue;
    }
    if (weight == 0) continue;
    if (std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.id == item; })) continue;
    entries.push_back({item, weight});
  }
  if (ConfigTables::Cells::TotalWeight(entries) <= 0) return;
  const int item = ConfigTables::Cells::DrawWeighted(entries);
  if (item == 0) return;
  const ConfigData::道具资源Data* res = ConfigTables::道具资源::Items.Find(item);
  if (!res) {
    engine::Log::Error("道具资源表中没有这个ID: " + std::to_string(item));
    return;
  }
  ObjectPool* pool = stageManager->GetObjectPool();
  if (!pool) return;
  const engine::Vector3 p = position();
  if (res->类型 == 1) {
    if (Airdrop* crate = pool->CreateAirdorp(item)) crate->Show(p);
  } else if (res->类型 == 0 && (item == 1 || item > 10)) {
    if (Bonus* bonus = pool->CreateBonus(item)) bonus->Show({p.x, p.y + Height, 0}, engine::Random::Range(60.0f, 120.0f), stageManager);
  } else if (res->类型 == 0) {
    const int k = engine::Random::Range(2, item + 1);
    for (int i = 0; i < k; ++i)
      if (Bonus* coin = pool->CreateBonus(1))
        coin->Show({p.x, p.y + Height, 0}, 150.0f - 120.0f / static_cast<float>(k + 1) * static_cast<float>(i), stageManager);
  }
}

bool Actor::CheckBonus() {
  if (side != Side::Justice || !stageManager) return false;
  auto& list = stageManager->Bonuses;
  const engine::Vector3 p = position();
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    Bonus* b = list[static_cast<size_t>(i)].Get();
    if (!b || b->Type() == Bonus::BonusType::Gold || b->States() == Bonus::BonusStates::Unused) continue;
    if (b->gameObject()->transform().parent()) continue;
    if (!b->IsSoldierCollided(p.x - Radius, p.y, p.x + Radius, p.y + Height)) continue;
    if (b->Pick(this)) return true;
  }
  return false;
}

void Actor::CheckAirdrops() {
  if (!stageManager) return;
  auto& list = stageManager->Airdrops;
  const engine::Vector3 p = position();
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    if (static_cast<size_t>(i) >= list.size()) continue;
    Airdrop* crate = list[static_cast<size_t>(i)].Get();
    if (!crate) continue;
    const auto st = crate->States();
    if (st != Airdrop::AirdropStates::Land && st != Airdrop::AirdropStates::Idle) continue;
    const auto who = crate->PickTarget();
    const bool admits = who == Airdrop::PickTargets::All || (who == Airdrop::PickTargets::Enemies && side == Side::Evil) ||
                        (who == Airdrop::PickTargets::Soldiers && side == Side::Justice);
    if (!admits || !crate->IsCollided(p.x - Radius, p.y, p.x + Radius, p.y + Height)) continue;
    crate->DoEffect(this);
    Helper::SwapRemoveAt(list, i);
  }
}

void Actor::ShowBuffIcon(const Buff& buff) {
  if (stageManager && stageManager->GetObjectPool()) stageManager->GetObjectPool()->CreateBuffIcon(buff.type, &gameObject()->transform());
}

void Actor::ShowSummonIcon() {
  if (stageManager && stageManager->GetObjectPool()) stageManager->GetObjectPool()->CreateSummonIcon(&gameObject()->transform());
}

void Actor::GetBuff(std::shared_ptr<Buff> buff) {
  if (!buff) return;
  const Buff shown = *buff;
  AttackableObject::GetBuff(std::move(buff));
  ShowBuffIcon(shown);
}

// stand-in: the unit types bring their own per-frame behaviour. This one stands on the ground and
// walks toward the player's side, halting within its attack distance of the aircraft; a unit
// whose controller is off flies at its height, one without a top speed (a structure) stays put,
// and a carried unit rides its carrier.
void Actor::Update() {
  if (!IsInit || dead || !stageManager) return;
  const float dt = engine::Time::deltaTime();
  UpdateBuffs(dt);
  if (dt <= 0) return;
  const engine::Transform* parent = gameObject()->transform().parent();
  if (parent && parent->gameObject()->GetComponentInParent<Actor>()) return;
  const Plane* plane = stageManager->GetPlane();
  const float x = position().x;
  const bool inReach = plane && x - plane->position().x <= attackDistance;
  const bool walks = !isGameOver && !inReach && characterData && characterData->最大移动速度 > 0;
  const float dx = walks ? static_cast<float>(direction_) * Speed() * dt : 0;
  PlayLoop(walks ? "walk" : "idle");
  if (characterController && characterController->enabled()) {
    velocity.y += gravity * dt;
    characterController->Move({dx, velocity.y * dt, 0});
    if (characterController->isGrounded()) velocity.y = 0;
  } else {
    gameObject()->transform().Translate({dx, 0, 0});
  }
}

void Actor::PlayLoop(const char* name) {
  engine::SkeletonAnimation* figure = figure_.Get();
  if (!figure || !figure->valid() || playing_ == name) return;
  playing_ = name;
  figure->SetAnimation(0, name, true);
}
