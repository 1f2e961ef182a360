// The fighting half of the unit base: choosing targets in the battle's lists, losing hit points,
// the hit flash, knock-back records, the square explosion, loot and death.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/round.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/aircraft/plane.h"
#include "game/core/cfg.h"
#include "game/data/tables/cells.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/airdrop.h"
#include "game/stage/bonus.h"
#include "game/stage/object_pool.h"
#include "game/battle/battle_world.h"
#include "game/units/base/actor.h"
#include "game/units/base/actor_group.h"
#include "game/units/base/fly_base.h"
#include "game/units/projectiles/projectiles.h"

namespace {
using ConfigTables::Cells::ParseInt;
using ConfigTables::Cells::Split;
using RefList = std::vector<engine::Ref<AttackableObject>>;

// Depth counts too, so units in different lanes are further apart than they look on screen.
// Callers compare with a squared reach and need no root.
float SqrDistance(engine::Vector3 a, engine::Vector3 b) {
  const engine::Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The live entries of a battle list, taken before a walk whose effects may change the list.
std::vector<AttackableObject*> Snapshot(const RefList& list) {
  // The copies are plain pointers that don't follow later changes, so the callers use them at once
  // and test dead on each entry.
  std::vector<AttackableObject*> out;
  out.reserve(list.size());
  for (const auto& ref : list)
    if (AttackableObject* o = ref.Get()) out.push_back(o);
  return out;
}
}  // namespace

// ---- Targets ------------------------------------------------------------------------------

void Actor::FindTargets(bool isEngage, float ratio, int count, bool isNeutral) {
  FindTargets(isEngage ? m_EngageRange : m_AtkRadius, ratio, count, isNeutral);
}

// Fills mTargetObjs with up to count objects whose distance lies closest to reach * ratio: ratio 0
// prefers the nearest, ratio 1 those at the edge. With a reach of 10 and ratio 0.5, targets at 4
// and 9 score 1 and 4, so the one at 4 wins.
void Actor::FindTargets(float range, float ratio, int count, bool isNeutral) {
  // A count of 0 or less still looks for one target.
  const size_t n = count <= 0 ? 1 : static_cast<size_t>(count);
  // Cleared before the stage check, so a failed search leaves no old targets behind.
  mTargetObjs.clear();
  if (!stageManager) return;
  const engine::Vector3 me = position();
  // The reach grows by this unit's radius but not by the target's, unlike MaxAtkDistance.
  const float reach = Radius + range;
  std::vector<FindTargetInfo> kept;
  auto consider = [&](AttackableObject* c) {
    if (!c || c->dead || !c->IsInit || !PositionIsTrue(c, side)) return;
    const float d2 = SqrDistance(c->position(), me);
    if (d2 > reach * reach) return;
    kept.push_back({c, std::fabs(std::sqrt(d2) - reach * ratio)});
  };
  auto considerList = [&](const RefList& list) {
    for (const auto& ref : list) consider(ref.Get());
  };
  RefList& soldiers = stageManager->GetActorGroupManager().GetActorList();
  // Soldiers and enemies look at each other, and at neutrals only when asked. Neutral units go for
  // both camps. The plane is a candidate for Evil and Neutral, and consider drops it when there is
  // none.
  switch (side) {
    case Side::Justice:
      considerList(stageManager->Enemies);
      if (isNeutral) considerList(stageManager->Neutrals);
      break;
    case Side::Evil:
      considerList(soldiers);
      if (isNeutral) considerList(stageManager->Neutrals);
      consider(stageManager->GetPlane());
      break;
    case Side::Neutral:
      considerList(soldiers);
      considerList(stageManager->Enemies);
      consider(stageManager->GetPlane());
      break;
  }
  // Only the first n places are put in order, which is all that is kept. When every candidate
  // fits, the list stays in battle order, so index 0 is then not necessarily the best score.
  if (n < kept.size()) {
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i; j < kept.size(); ++j)
        if (kept[j].distance < kept[i].distance) std::swap(kept[i], kept[j]);
  }
  for (size_t i = 0; i < kept.size() && i < n; ++i) mTargetObjs.emplace_back(kept[i].target);
}

// Null covers both an index outside the list and a target that no longer exists, so callers need
// one test.
AttackableObject* Actor::GetTarget(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= mTargetObjs.size()) return nullptr;
  return mTargetObjs[static_cast<size_t>(index)].Get();
}

void Actor::SetTarget(int index, AttackableObject* value) {
  // Replaces an existing slot only; it can't add a target to a shorter list.
  if (index < 0 || static_cast<size_t>(index) >= mTargetObjs.size()) return;
  mTargetObjs[static_cast<size_t>(index)] = value;
}

bool Actor::PositionIsTrue(AttackableObject* target, Side _side) {
  if (!BalloonPositionIsTrue(target, _side)) return false;
  // Adds a height limit to the balloon test: the target's base may be no higher than the top of
  // this unit's body.
  return target->position().y <= position().y + Height;
}

// Justice units accept targets level with them or to the right, Evil units level or to the left,
// and Neutral units both ways.
bool Actor::BalloonPositionIsTrue(AttackableObject* target, Side _side) {
  const engine::Vector3 t = target->position(), me = position();
  if (_side == Side::Justice && t.x < me.x) return false;
  if (_side == Side::Evil && t.x > me.x) return false;
  // The target's left edge must be inside the right screen edge. With the camera at 0 and a half
  // width of 10, a target at 11 with radius 1.5 passes, since its edge is at 9.5. The left side
  // has no such limit.
  return t.x - target->Radius - GetCameraPosition().x <= static_cast<float>(Cfg::HalfScreenUnitsWidth());
}

// Returns -1 for a target that is null, dead or badly placed. Callers must test for it, because it
// would pass as a very short distance.
float Actor::GetTargetDistanceSqr(AttackableObject* target) {
  if (!target || target->dead || !PositionIsTrue(target, m_Side)) return -1;
  return SqrDistance(target->position(), position());
}

float Actor::GetTargetDistance(AttackableObject* target) {
  const float d2 = GetTargetDistanceSqr(target);
  return d2 < 0 ? -1 : std::sqrt(d2);
}

float Actor::MaxAtkDistance(AttackableObject* target, float atkRadius) const {
  // An atkRadius of -1 stands for the unit's own attack radius. Both bodies count: an attack
  // radius of 5 with radii 1 and 2 reaches 8 between centres.
  return (atkRadius == -1 ? m_AtkRadius : atkRadius) + Radius + (target ? target->Radius : 0);
}

bool Actor::IsAtkRadius(AttackableObject* target, float atkRadius) {
  const float d2 = GetTargetDistanceSqr(target);
  // Without this test the -1 would be below the squared reach and an invalid target would count as
  // in range.
  if (d2 == -1) return false;
  const float reach = MaxAtkDistance(target, atkRadius);
  return d2 <= reach * reach;
}

bool Actor::PanelInEngageRange() const {
  const Plane* plane = stageManager ? stageManager->GetPlane() : nullptr;
  // Compares centre to centre with the bare engage range; neither radius is added.
  return plane && SqrDistance(plane->position(), position()) <= m_EngageRange * m_EngageRange;
}

// Returns the first flyer in list order that fits, not the nearest. It uses the balloon test, so
// height above this unit does not rule a flyer out, though it still counts in the distance.
AttackableObject* Actor::BalloonInEngageRange() {
  if (!stageManager) return nullptr;
  const float reach = m_EngageRange + Radius;
  for (AttackableObject* e : Snapshot(stageManager->Enemies)) {
    if (!dynamic_cast<FlyBase*>(e) || e->dead || !e->IsInit || !BalloonPositionIsTrue(e, side)) continue;
    if (SqrDistance(e->position(), position()) <= reach * reach) return e;
  }
  return nullptr;
}

// ---- Damage -------------------------------------------------------------------------------

void Actor::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  (void)_force;
  // The base takes only the hit points; the force has no effect here.
  ChangeCurrentHp(damage, source);
}

void Actor::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) {
  (void)_force, (void)explosionPoint;
  ChangeCurrentHp(damage, source);
}

void Actor::ChangeCurrentHp(uint32_t damage, AttackableObject* source) {
  // A unit already at 0 waits for its type to lay it down: a second blow is not a second kill.
  if (dead || damage == 0 || invincible || mIsGameOver || currentHp <= 0) return;
  // Armor is a flat deduction, but a hit that gets this far costs at least 1: damage 10 against
  // armor 4 takes 6, against armor 12 it takes 1.
  float loss = static_cast<float>(damage) - armor;
  if (loss <= 0) loss = 1;
  SetCurrentHp(currentHp - loss);
  SetBloodImg();
  ShowDamageAni();
  // The rest runs once per kill, since the guard at the top stops later blows at 0. The dead flag
  // is not set here; that is left to Dead.
  if (currentHp > 0) return;
  if (source) source->TargetDead(this);
  if (side == Side::Evil && stageManager) ++stageManager->KillEnemyCount;
  // Evil and Neutral victims both yield their row's summon value, while the kill count above rises
  // for Evil ones only.
  if (side != Side::Justice && stageManager) {
    if (const ConfigData::角色Data* row = ConfigTables::角色::Items.Find(m_ConfigID)) stageManager->AddSummonValue(row->召唤值);
  }
}

void Actor::ShowDamageAni() {
  // The lookup runs once, and a unit without a renderer is remembered too, so it is not searched
  // again on every hit.
  if (!triedRenderer) {
    triedRenderer = true;
    meshRenderer = GetComponent<engine::SkeletonAnimation>();
    if (!meshRenderer) meshRenderer = GetComponent<engine::Renderable>();
  }
  if (!meshRenderer) return;
  engine::Material* m = meshRenderer->material();
  m->SetShader("SkeletonFill");
  m->SetFloat("_FillPhase", 0.6f);
  m->SetColor("_FillColor", engine::Color::White());
  // Ends the previous flash, which would otherwise go on writing the same fill value. It finds
  // that flash by the target set at the end of this method.
  engine::Tweens::Kill(this);
  engine::Sequence flash = engine::Tweens::NewSequence();
  // The white fill holds at 0.6 for 0.1 seconds, then fades to 0 over 0.2.
  flash.AppendInterval(0.1f);
  flash.Append(engine::Tweens::MaterialFloat([m] { return m->GetFloat("_FillPhase"); },
                                             [m](float v) { m->SetFloat("_FillPhase", v); }, 0, 0.2f));
  flash.SetTarget(this);
}

void Actor::Rescure(float value) {
  currentHp = std::min(currentHp + value, maxHp);
  SetBloodImg();
}

void Actor::Rescure() {
  currentHp = maxHp;
  SetBloodImg();
}

// ---- Knock-back ---------------------------------------------------------------------------

float Actor::GetHitForce(float force) const { return weight != 0 ? force / weight : 0; }

std::optional<GotHitData> Actor::GetApplyHitData(float force) const {
  // A force under a fifth of the weight does not move a living unit, but one at 0 hit points gets
  // a record however weak the blow. At weight 50 a force of 8 gives nothing while health remains,
  // and 12 does.
  if (std::fabs(force) < 0.2f * weight && currentHp > 0) return std::nullopt;
  const float quarter = std::numbers::pi_v<float> / 4;
  // The sign of the force picks the direction: positive throws up and to the right at 45 degrees,
  // negative up and to the left at 135.
  return GotHitData{force, force > 0 ? quarter : 3 * quarter};
}

std::optional<GotHitData> Actor::GetExplodeHitData(float force, engine::Vector3 explosionPoint) const {
  if (std::fabs(force) < 0.2f * weight && currentHp > 0) return std::nullopt;
  const engine::Vector3 p = position();
  // The angle points from the blast to the unit's position, so a unit 3 right of it and 3 above is
  // thrown at 45 degrees.
  return GotHitData{force, std::atan2(p.y - explosionPoint.y, p.x - explosionPoint.x)};
}

// ---- Explosions, death and loot -----------------------------------------------------------

void Actor::Explode(engine::Vector3 hitPoint, float damage) {
  if (!stageManager) return;
  const float R = mDamageRadius;
  // Every list is copied first: a victim that dies leaves its list during the walk.
  std::vector<AttackableObject*> victims;
  if (Plane* plane = stageManager->GetPlane()) victims.push_back(plane);
  // The blast asks for no side: soldiers, enemies, neutrals and the plane are all candidates,
  // whoever set it off.
  for (const RefList* list : {&stageManager->GetActorGroupManager().GetActorList(), &stageManager->Enemies, &stageManager->Neutrals}) {
    auto live = Snapshot(*list);
    victims.insert(victims.end(), live.begin(), live.end());
  }
  engine::Ref<Actor> self(this);
  for (AttackableObject* o : victims) {
    // Checked at each victim's turn, because an earlier hit may already have finished this one.
    if (o->dead || !o->IsAlive()) continue;
    const engine::Vector3 p = o->position();
    // A square in x and y that ignores depth. With R = 8 an offset of 7 and 7 is hit, although it
    // is about 9.9 away.
    if (std::fabs(p.x - hitPoint.x) > R || std::fabs(p.y - hitPoint.y) > R) continue;
    // Each victim gets its own random roll, so one blast deals different amounts.
    const double roll = static_cast<double>(damage) * engine::Random::Range(Cfg::RandomAttackMinRate, Cfg::RandomAttackMaxRate);
    o->ExplodeDamage(engine::RoundHalfToEvenToUInt(roll), m_ForceValue, hitPoint, self.Get());
  }
}

// Does the stage's bookkeeping for a death once; later calls return at the flag. An enemy is
// reported to the stage, a soldier leaves its group, and a Neutral unit only gets the flag.
void Actor::Dead() {
  if (dead) return;
  if (side == Side::Evil && stageManager) {
    stageManager->EnemyDead(id, m_IsBoss);
  } else if (side == Side::Justice && stageManager) {
    // Only a soldier with a roster entry leaves a soul item, placed by this unit's transform.
    if (mActorInfo) {
      if (ObjectPool* pool = stageManager->GetObjectPool()) pool->CreateActorSoulItem(*mActorInfo, &gameObject()->transform());
    }
    stageManager->GetActorGroupManager().RemoveActor(this);
  }
  dead = true;
}

void Actor::DestroyObj() {
  // Comes first so that a unit removed without dying is still struck off the stage; for one
  // already dead it does nothing.
  Dead();
  // Stuck projectiles and icons hang on these anchors, and letting them go keeps them from being
  // destroyed along with the unit.
  for (const engine::Ref<engine::GameObject>* anchor : {&m_BodyTransform, &m_BuffTransform})
    if (engine::GameObject* a = anchor->Get()) a->transform().DetachChildren();
  engine::Destroy(gameObject());
}

void Actor::PushArrow(BaseArrow* arrow) {
  if (!arrow) return;
  // The arrow follows the body from here on until DestroyObj detaches it; a unit without a body
  // anchor hides it instead.
  if (engine::Transform* body = BodyTransform()) arrow->gameObject()->transform().SetParent(body, true);
  else arrow->Hide();
}

// Draws one item from the character's drop group and releases it as a crate, a single bonus or a
// burst of coins. A missing row, group or pool means no loot.
void Actor::CreateBonus() {
  if (!actorData || !stageManager) return;
  const int groupId = actorData->金币掉落;
  if (groupId == 0) return;
  const ConfigData::掉落组Data* group = ConfigTables::掉落组::Items.Find(groupId);
  if (!group) {
    engine::Log::Error("掉落组表里没有这个ID: " + std::to_string(groupId));
    return;
  }
  std::vector<ConfigTables::Cells::WeightedEntry> entries;
  // Entries are "item,weight" joined by ';'. An unreadable one is logged and skipped, and the
  // others still take part.
  for (std::string_view piece : Split(group->掉落组, ';')) {
    auto fields = Split(piece, ',');
    int item = 0, w = 0;
    if (fields.empty() || !ParseInt(fields[0], item)) {
      engine::Log::Error("掉落组配置错误, 无法解析道具id, 组id = " + std::to_string(groupId) + ", id = " +
                         std::string(fields.empty() ? piece : fields[0]));
      continue;
    }
    if (fields.size() < 2 || !ParseInt(fields[1], w)) {
      engine::Log::Error("掉落组配置错误, 无法解析道具权重, 组id = " + std::to_string(groupId) + ", weight = " +
                         std::string(fields.size() < 2 ? "" : fields[1]));
      continue;
    }
    if (w == 0) continue;
    // The first entry for an item wins: "1,50;1,30;12,50" leaves items 1 and 12 at 50 each.
    if (std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.id == item; })) continue;
    entries.push_back({item, w});
  }
  if (ConfigTables::Cells::TotalWeight(entries) <= 0) return;
  const int item = ConfigTables::Cells::DrawWeighted(entries);
  // Item 0 means nothing drops, so a group can give "no loot" a weight of its own.
  if (item == 0) return;
  const ConfigData::道具资源Data* res = ConfigTables::道具资源::Items.Find(item);
  if (!res) {
    engine::Log::Error("道具资源表中没有这个ID: " + std::to_string(item));
    return;
  }
  ObjectPool* pool = stageManager->GetObjectPool();
  if (!pool) return;
  const engine::Vector3 p = position();
  // Loot starts at the top of the body and at depth 0, not in the unit's lane.
  const engine::Vector3 from{p.x, p.y + Height, 0};
  // Type 1 is a crate. Of type 0, item 1 and items above 10 appear as themselves, while 2 to 10
  // are not shown but set the largest number of coins.
  if (res->类型 == 1) {
    if (Airdrop* crate = pool->CreateAirdorp(item)) crate->Show(p);
  } else if (res->类型 == 0 && (item == 1 || item > 10)) {
    if (Bonus* bonus = pool->CreateBonus(item)) bonus->Show(from, engine::Random::Range(60.0f, 120.0f), stageManager);
  } else if (res->类型 == 0 && item >= 2) {
    const int k = engine::Random::Range(2, item + 1);  // 2 to the id, both included
    // Spreads the coins evenly down from 150: with k = 3 they get 150, 120 and 90, and the last
    // one stays above 30 for any k.
    for (int i = 0; i < k; ++i)
      if (Bonus* coin = pool->CreateBonus(1))
        coin->Show(from, 150.0f - static_cast<float>(i) * 120.0f / static_cast<float>(k + 1), stageManager);
  }
}
