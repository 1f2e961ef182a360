// The unit base's set-up, numbers and field checks. Targets, damage and death are in
// actor_combat.cpp, the hit tests in actor_hit_tests.cpp.
#include "game/units/base/actor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/round.h"
#include "engine/time/time.h"
#include "game/core/cfg.h"
#include "game/core/formula_excuter.h"
#include "game/core/helper.h"
#include "game/data/tables/cells.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/airdrop.h"
#include "game/stage/bonus.h"
#include "game/stage/camera_controller.h"
#include "game/stage/object_pool.h"
#include "game/battle/battle_world.h"
#include "game/units/base/actor_blood.h"
#include "game/units/base/actor_group.h"
#include "game/units/base/actor_talking.h"

namespace {
using ConfigTables::Cells::ParseFloat;
using ConfigTables::Cells::ParseInt;
using ConfigTables::Cells::Split;

// Positive agility multiplies the base and negative agility divides it, so a positive base never
// reaches zero or turns negative however low agility falls. With base 10 and per 0.01, agility 50
// gives 15 and agility -50 gives 10 / 1.5, about 6.7.
float Scaled(float base, float agility, float per) {
  return agility >= 0 ? base * (1 + per * agility) : base / (1 + per * std::fabs(agility));
}
}  // namespace

// The eleven fields copied here are the same ones VisitFields lists, so a new template field
// belongs in both places. The rest starts from the defaults in the header, which leaves the combat
// numbers at 0 until InitData has run.
Actor::Actor(const Actor& o)
    : engine::ComponentOf<Actor, AttackableObject>(o), m_ConfigID(o.m_ConfigID), m_SkillCD(o.m_SkillCD),
      m_Agility(o.m_Agility), m_IsBoss(o.m_IsBoss), m_Side(o.m_Side), m_BodyTransform(o.m_BodyTransform),
      m_BuffTransform(o.m_BuffTransform), m_ActorBlood(o.m_ActorBlood), m_ActorTalking(o.m_ActorTalking),
      m_IsRandomZ(o.m_IsRandomZ), m_Speed(o.m_Speed) {}

void Actor::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_ConfigID", m_ConfigID);
  v.Field("m_SkillCD", m_SkillCD);
  v.Field("m_Agility", m_Agility);
  v.Field("m_IsBoss", m_IsBoss);
  v.Field("m_Side", m_Side);
  v.Field("m_Speed", m_Speed);
  v.Field("m_BodyTransform", m_BodyTransform);
  v.Field("m_BuffTransform", m_BuffTransform);
  v.Field("m_ActorBlood", m_ActorBlood);
  v.Field("m_ActorTalking", m_ActorTalking);
  v.Field("m_IsRandomZ", m_IsRandomZ);
}

void Actor::Awake() {
  characterController = GetComponent<engine::CharacterController>();
  // Id 0 is no character (the pick-up balloon is an Actor without a row): nothing to load.
  if (m_ConfigID != 0) InitData(m_ConfigID);
  // The marker returns through ActorBlood::Init for a Justice unit, and the speech bubble through
  // CustomEvents_BeginTalk.
  if (ActorBlood* blood = m_ActorBlood.Get()) blood->gameObject()->SetActive(false);
  if (ActorTalking* talk = m_ActorTalking.Get()) talk->gameObject()->SetActive(false);
}

engine::Transform* Actor::BodyTransform() const {
  engine::GameObject* body = m_BodyTransform.Get();
  return body ? &body->transform() : nullptr;
}

// Without a stage or camera this is the origin, so the screen checks that use it then measure from
// x = 0.
engine::Vector3 Actor::GetCameraPosition() const {
  CameraController* cam = stageManager ? stageManager->GetCameraController() : nullptr;
  return cam ? cam->gameObject()->transform().position() : engine::Vector3{};
}

float Actor::Speed() const { return Scaled(m_Speed, m_Agility, 0.002f); }
float Actor::MaxSpeed() const { return Scaled(m_MaxSpeed, m_Agility, 0.004f); }
// At agility 100 this doubles the scale while Speed grows by 20% and MaxSpeed by 40%. AtkCD
// divides by it, so a cooldown of 2 becomes 1.
float Actor::GetActionTimeScale(float nowScale) const { return Scaled(nowScale, m_Agility, 0.01f); }

// Overwrites the combat numbers with the table's, which drops effects added to them earlier and
// refills the hit points. Agility and the attack multiplier are not touched. An unknown id is
// logged and leaves the present numbers standing.
void Actor::InitData(int id) {
  const ConfigData::角色Data* row = ConfigTables::角色::Items.Find(id);
  if (!row) {
    engine::Log::Error("角色id错误, 配置表中找不到id = " + std::to_string(id) + " 的角色");
    return;
  }
  actorData = row;
  m_Gravity = -100;
  m_EngageRange = row->警戒距离;
  m_AtkRadius = row->攻击距离;
  m_AtkValue = row->攻击力;
  m_ForceValue = row->力量;
  m_Speed = row->移动速度;
  m_MaxSpeed = row->最大移动速度;
  m_AtkCD = 2;
  maxHp = currentHp = row->生命值;
  armor = row->免伤;
  weight = row->重量;
  mMinWaitTime = mMaxWaitTime = 0;
  // "0" means no reaction wait, and both bounds keep the zero set just above.
  if (row->反应时间区间 == "0") return;
  auto parts = Split(row->反应时间区间, ',');
  float range[2] = {0, 0};
  for (size_t i = 0; i < 2; ++i) {
    // Each bound fails on its own: a missing or unreadable one is logged and becomes 0 while the
    // other is kept.
    if (i < parts.size() && ParseFloat(parts[i], range[i])) continue;
    range[i] = 0;
    engine::Log::Error("角色表，反应时间区间错误，角色ID = " + std::to_string(row->编号));
  }
  // The table holds thousandths, so "300,800" becomes a wait between 0.3 and 0.8.
  mMinWaitTime = range[0] * 0.001f;
  mMaxWaitTime = range[1] * 0.001f;
}

std::vector<Actor*> Actor::InitStageData(BattleWorld* _stageManager) {
  stageManager = _stageManager;
  return {};
}

std::vector<Actor*> Actor::ChildActors() const {
  std::vector<Actor*> out;
  // The search can return this unit's own component as well, hence the test against this.
  for (Actor* a : gameObject()->GetComponentsInChildren<Actor>(true))
    if (a != this) out.push_back(a);
  return out;
}

// The stage and mLv must be set before this call, because the lane limits, the stage's effects and
// the training level are read from them. Most effects add to the current numbers, so a second call
// without InitData in between would stack them.
void Actor::InitializeActor(Side _side) {
  characterController = GetComponent<engine::CharacterController>();
  const engine::Vector3 s = gameObject()->transform().localScale();
  const float r = characterController ? characterController->radius : 0;
  const float h = characterController ? characterController->height : 0;
  // The absolute scale keeps the body box positive for a mirrored unit: scale x of -2 with a
  // controller radius of 1.5 gives 3.
  InitAttackableObject(std::fabs(s.x) * r, std::fabs(s.y) * h, std::fabs(s.x) * r, _side);
  ShowSummonIcon();
  // Init reads side and mLv, so it has to follow the call that is given the side.
  if (ActorBlood* blood = m_ActorBlood.Get()) blood->Init(this);
  if (side == Side::Evil) {
    engine::Transform& t = gameObject()->transform();
    // Only Evil units draw a lane. One with m_IsRandomZ off, or without a stage, keeps the depth
    // it was placed at.
    if (m_IsRandomZ && stageManager) {
      mPointZ = engine::Random::Range(stageManager->BackLimitation(), stageManager->FrontLimitation());
      const engine::Vector3 p = t.position();
      t.setPosition({p.x, p.y, mPointZ});
    } else {
      mPointZ = t.position().z;
    }
    const int stage = stageManager ? stageManager->StageId() : 0;
    const ConfigData::关卡Data* row = ConfigTables::关卡::Items.Find(stage);
    if (!row) {
      engine::Log::Error("关卡配置表里没有这个关卡ID:" + std::to_string(stage));
      return;
    }
    if (row->特效 == "0") return;
    // Entries are "effect,level" joined by '#': "21,3#22,5" applies effect 21 at level 3, then 22
    // at level 5.
    for (std::string_view entry : Split(row->特效, '#')) {
      auto parts = Split(entry, ',');
      int effectId = 0, lv = 0;
      // A bad entry ends the whole list, but the effects ahead of it stay applied.
      if (parts.size() < 2 || !ParseInt(parts[0], effectId) || !ParseInt(parts[1], lv)) {
        engine::Log::Error("关卡配置表里特效信息配置不对，关卡ID:" + std::to_string(stage));
        return;
      }
      Attribute(effectId, lv);
    }
  } else if (side == Side::Justice) {
    // A soldier's training row names three effects, and all three are applied at the same level,
    // mLv.
    const ConfigData::基础训练Data* row = ConfigTables::基础训练::Items.Find(m_ConfigID);
    if (!row) {
      engine::Log::Error("基础训练表里没有这个角色ID:" + std::to_string(m_ConfigID));
      return;
    }
    Attribute(row->体质影响效果, mLv);
    Attribute(row->攻击影响效果, mLv);
    Attribute(row->敏捷影响效果, mLv);
  }
}

// Resolves one effect in three steps: check that it is meant for this character, turn the level
// into the formula's input, then hand the result to SetAttribute. A failed lookup or parse is
// logged and changes nothing.
void Actor::Attribute(int attributeid, int effectLv) {
  const ConfigData::特效Data* row = ConfigTables::特效::Items.Find(attributeid);
  if (!row) {
    engine::Log::Error("特效配置表里没有这个ID:" + std::to_string(attributeid));
    return;
  }
  int target = 0;
  if (!ParseInt(row->适用角色, target)) {
    engine::Log::Error("特效配置表里适用角色id不对，特效ID:" + std::to_string(attributeid));
    return;
  }
  // Not an error: a stage's list is offered to each Evil unit, and each takes only the effects
  // that name its own character.
  if (target != m_ConfigID) return;
  double lv = effectLv;
  // Values 1 to 3 pick a multiplier column from the growth row of this level. With any other value
  // the level itself goes into the formula.
  if (row->Lv取值 >= 1 && row->Lv取值 <= 3) {
    // A level that came from a save is checked before it picks a growth row.
    const ConfigData::角色成长Data* growth = ConfigTables::角色成长::Items.Find(effectLv);
    if (!growth) {
      engine::Log::Error("角色成长表里没有这个等级:" + std::to_string(effectLv) + ", 特效ID:" + std::to_string(attributeid));
      return;
    }
    lv = row->Lv取值 == 1 ? growth->属性倍率1 : row->Lv取值 == 2 ? growth->属性倍率2 : growth->属性倍率3;
  }
  SetAttribute(attributeid, FormulaExcuter::ExcuteFormula(row->公式, {lv}));
}

// The last digit of cfgId picks the number to change and the digits before it name the character.
// 1012 is character 101 with digit 2, so armor; 101012 and 201012 reach the same case through
// characters 10101 and 20101. Unlisted characters are ignored without a log.
void Actor::SetAttribute(int cfgId, double value) {
  const int character = cfgId / 10;
  const int base = character % 10000;
  static constexpr int kTypes[] = {101, 102, 103, 111, 112, 121, 122, 123};
  // Only the plain id and the bands 10000 and 20000 above it pass. Character 30101 also has base
  // 101 but is turned away here.
  if (character != base && character != base + 10000 && character != base + 20000) return;
  if (std::find(std::begin(kTypes), std::end(kTypes), base) == std::end(kTypes)) return;
  const float v = static_cast<float>(value);
  switch (cfgId % 10) {
    case 1: m_AtkValue = std::max(0.0f, m_AtkValue + v); break;
    case 2: armor += v; break;
    case 3:
      maxHp += v;
      currentHp += v;
      // An effect that lowers health can't kill: 50 hit points with a change of -80 end at 1, not
      // -30.
      if (currentHp <= 0) currentHp = 1;
      break;
    case 4: m_ForceValue = std::max(0.0f, m_ForceValue + v); break;
    // Agility is replaced where the other numbers add up. InitData does not reset it, so adding
    // would pile up each time an effect is applied again.
    case 5: m_Agility = v; break;
    case 6:
      // For base 103 digit 6 is treated as digit 3: 1036 runs again as 1033 and changes health.
      // The call is virtual, so an override sees both ids.
      if (base == 103) SetAttribute(cfgId - 3, value);
      break;
    default: break;
  }
}

// Within ten seconds of HaflCDTimeOut the start is stored half a cooldown early. With AtkCD 2 and
// t = 100 it stores 99, so the next attack is due at 101 instead of 102.
void Actor::AtkTimeOut(double t) {
  const bool half = engine::Time::time() - mIsHalfCDTimeOut <= 10;
  mAtkTimeOut = half ? t - 0.5 * AtkCD() : t;
}

void Actor::SkillTimeOut(double t) {
  const bool half = engine::Time::time() - mIsHalfCDTimeOut <= 10;
  mSkillTimeOut = half ? t - 0.5 * m_SkillCD : t;
}

// AtkCD is worked out at each query, so a change of agility also shortens or stretches a cooldown
// already running.
bool Actor::IsAttackTime() const { return engine::Time::time() - mAtkTimeOut >= AtkCD(); }

// A start of 0 or less counts as ready, so the first skill does not wait for a cooldown.
bool Actor::IsSkillTime() const { return mSkillTimeOut <= 0 || engine::Time::time() - mSkillTimeOut >= m_SkillCD; }

// Dates both starts exactly one cooldown back, so attack and skill are ready at once. The fields
// are written directly because the setters could take off another half cooldown.
void Actor::ResetCoolDown() {
  const double now = engine::Time::time();
  mAtkTimeOut = now - AtkCD();
  mSkillTimeOut = now - m_SkillCD;
}

// Makes both ready now and opens the ten seconds in which new cooldowns are halved.
void Actor::PromoteCoolDown() {
  ResetCoolDown();
  HaflCDTimeOut();
}

void Actor::HaflCDTimeOut() { mIsHalfCDTimeOut = engine::Time::time(); }

// Promotions compound: from 1, a rate of 0.5 gives 1.5 and a second one gives 2.25. AtkValue
// applies the multiplier, so m_AtkValue itself stays unchanged.
void Actor::PromoteAtkValue(float promoteRate) {
  atkRate = static_cast<float>(engine::RoundHalfToEven(static_cast<double>((promoteRate + 1) * atkRate * 100)) / 100);
}

// Divides rather than subtracts, so it undoes a promotion of the same rate apart from rounding:
// 1.5 demoted by 0.5 is 1 again.
void Actor::DemoteAtkValue(float demoteRate) {
  const float divisor = demoteRate + 1;
  // A rate of -1 would divide by zero, so it leaves the multiplier alone.
  if (divisor == 0) return;
  atkRate = static_cast<float>(engine::RoundHalfToEven(static_cast<double>(atkRate / divisor * 100)) / 100);
}

void Actor::ShowSummonIcon() {
  if (!isShowSummonIcon) return;
  // The request is used up even when there is no pool to show the icon.
  isShowSummonIcon = false;
  engine::GameObject* anchor = m_BuffTransform.Get();
  if (ObjectPool* pool = stageManager ? stageManager->GetObjectPool() : nullptr)
    pool->CreateSummonIcon(anchor ? &anchor->transform() : nullptr);
}

void Actor::ShowBuffIcon(BuffTypes type) {
  engine::GameObject* anchor = m_BuffTransform.Get();
  if (ObjectPool* pool = stageManager ? stageManager->GetObjectPool() : nullptr)
    pool->CreateBuffIcon(type, anchor ? &anchor->transform() : nullptr);
}

float Actor::GetRangeWaitTime() const { return engine::Random::Range(mMinWaitTime, mMaxWaitTime); }

// A chance of 0 never fires (a draw of exactly 0 would otherwise start a trait nobody has).
bool Actor::IsTriggering(float value) const { return value > 0 && value >= engine::Random::Range(0.0f, 1.0f); }

void Actor::AddForce(float value) {
  m_ForceValue += value;
  // Buffs can't push force below 1, while SetAttribute lets it go down to 0.
  if (m_ForceValue < 1) m_ForceValue = 1;
}

void Actor::AddAgility(float value) { m_Agility += value; }

void Actor::GetBuff(std::shared_ptr<Buff> buff) {
  if (!buff) return;
  // The type has to be read first, since buff is empty after the move.
  const BuffTypes type = buff->Type();
  AttackableObject::GetBuff(std::move(buff));
  ShowBuffIcon(type);
}

void Actor::SetBloodImg() {
  if (ActorBlood* blood = m_ActorBlood.Peek()) blood->SetBloodImg(currentHp, maxHp);
}

// True means the unit is being sent back or is dead, so the caller should not carry on with its
// normal action. ActorGoBack receives true when only the group's limits were crossed and false
// when the unit is too far from the camera.
bool Actor::IsFallBehind(bool isLimitX) {
  if (dead) return true;
  const float x = position().x;
  bool outside = false;
  if (isLimitX && mActorGroup) outside = x < mActorGroup->GetLeftLimitX() || x > mActorGroup->GetRightLimitX();
  // Measures from the camera to the unit's right edge. With the camera at 0, a half width of 10
  // and a radius of 1, a unit is far below x = -11 or above x = 9.
  const bool far = std::fabs(GetCameraPosition().x - x - Radius) > static_cast<float>(Cfg::HalfScreenUnitsWidth());
  if (!outside && !far) return false;
  ActorGoBack(!far);
  return true;
}

bool Actor::IsCrossBorder() {
  if (side != Side::Justice || !stageManager) return false;
  CameraController* cam = stageManager->GetCameraController();
  // The check rests while the camera moves; once it stands, a soldier whose centre has passed the
  // camera's is sent back.
  if (!cam || cam->States() == CameraController::CameraStates::Moving) return false;
  if (position().x <= GetCameraPosition().x) return false;
  ActorGoBack(false);
  return true;
}

void Actor::CorrectPosition() {
  if (!stageManager) return;
  engine::Transform& t = gameObject()->transform();
  engine::Vector3 p = t.position();
  // The front limit is the smaller z and the back limit the larger. A unit between them returns
  // without its position being written.
  if (p.z < stageManager->FrontLimitation()) p.z = stageManager->FrontLimitation();
  else if (p.z > stageManager->BackLimitation()) p.z = stageManager->BackLimitation();
  else return;
  t.setPosition(p);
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
    // A refused pick moves on to the next item, while a successful one ends the call, so a unit
    // takes at most one item each time.
    if (!b->Pick(this)) continue;
    PlayAni_PickUp();
    return true;
  }
  return false;
}

void Actor::CheckAirdrops() {
  if (!stageManager) return;
  auto& list = stageManager->Airdrops;
  const engine::Vector3 p = position();
  // Walking from the end keeps the lower indices, still to be visited, in place when a crate is
  // removed. Unlike CheckBonus, one call can take several crates.
  for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
    // An effect may have shortened the list, so the index is checked again before use.
    if (static_cast<size_t>(i) >= list.size()) continue;
    Airdrop* crate = list[static_cast<size_t>(i)].Get();
    if (!crate) continue;
    const auto st = crate->States();
    if (st != Airdrop::AirdropStates::Land && st != Airdrop::AirdropStates::Idle) continue;
    const auto who = crate->PickTarget();
    const bool admits = who == Airdrop::PickTargets::All || (who == Airdrop::PickTargets::Enemies && side == Side::Evil) ||
                        (who == Airdrop::PickTargets::Soldiers && side == Side::Justice);
    if (!admits || !crate->IsCollided(p.x - Radius, p.y, p.x + Radius, p.y + Height, this)) continue;
    crate->DoEffect(this);
    Helper::SwapRemoveAt(list, i);
  }
}

void Actor::CustomEvents_BeginTalk(const std::string& text) {
  if (dead) return;
  if (ActorTalking* talk = m_ActorTalking.Get()) talk->Show(text, this);
}

void Actor::CustomEvents_EndTalk() {
  if (dead) return;
  if (ActorTalking* talk = m_ActorTalking.Get()) talk->Hide();
}

void Actor::CustomEvents_Attribute(int effectid, int attributeid, int lv) {
  (void)effectid;
  if (dead) return;
  // Starts again from the table, so the event's effect replaces earlier additions to attack,
  // health, armor and force instead of joining them. It also refills the hit points.
  InitData(m_ConfigID);
  Attribute(attributeid, lv);
}
