#include "game/autopilot/battle_dodge.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/stage/object_pool.h"
#include "game/stage/stage_manager.h"
#include "game/units/flyers/enemy_bird.h"
#include "game/units/projectiles/projectiles.h"
#include "game/units/structures/enemy_fireworks.h"

namespace BattleDodge {

namespace {
constexpr float kStep = 1.0f / 40;
// Projectiles fall at this pull unless they fly straight (the bolt).
constexpr float kProjectileGravity = 100;
constexpr uint32_t kRocketKey = 1u << 31;
constexpr float kEdge = 0.5f;

// The nine choices a player has on the keys: each of the eight directions and none.
constexpr std::array<Keys, 9> kChoices{{{false, false, false, false},
                                        {false, true, false, false},
                                        {false, true, true, false},
                                        {false, false, true, false},
                                        {true, false, true, false},
                                        {true, false, false, false},
                                        {true, false, false, true},
                                        {false, false, false, true},
                                        {false, true, false, true}}};

float Length(engine::Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// How far a choice turns from what was wanted: 0 the same, up to 2 the opposite.
float Turn(const Keys& a, const Keys& b) {
  const engine::Vector2 u = a.Direction(), v = b.Direction();
  if (Length(u) == 0 && Length(v) == 0) return 0;
  if (Length(u) == 0 || Length(v) == 0) return 1;
  return 1 - (u.x * v.x + u.y * v.y);
}
}  // namespace

engine::Vector2 Keys::Direction() const {
  const float h = left ? -1.0f : right ? 1.0f : 0.0f;
  const float v = up ? 1.0f : down ? -1.0f : 0.0f;
  if (h != 0 && v != 0) return {h * 0.70710678f, v * 0.70710678f};
  return {h, v};
}

float Threat::Distance(engine::Vector2 p, float t) const {
  const engine::Vector2 q = At(t);
  const float dy = p.y < q.y ? q.y - p.y : p.y > q.y + height ? p.y - q.y - height : 0;
  return Length({p.x - q.x, dy});
}

engine::Vector2 Flight::After(const Keys& keys, float t) const {
  const engine::Vector2 d = keys.Direction();
  const float x = at.x + (scroll.x + d.x * speed) * t, y = at.y + (scroll.y + d.y * speed) * t;
  const float shift = scroll.x * t;
  return {std::clamp(x, back + shift, std::max(back, front) + shift), std::clamp(y, bottom, std::max(bottom, top))};
}

Outlook Foresee(const Flight& flight, const std::vector<Threat>& threats, const Keys& keys) {
  Outlook out;
  for (float t = kStep; t <= kHorizon + 1e-4f; t += kStep) {
    const engine::Vector2 p = flight.After(keys, t);
    for (const Threat& th : threats) {
      const float gap = th.Distance(p, t) - th.reach;
      out.clearance = std::min(out.clearance, gap);
      if (gap < kMargin && t < out.firstHit) out.firstHit = t;
    }
  }
  return out;
}

// The threats that can come near the aircraft within the horizon at all.
std::vector<Threat> InReach(const Flight& flight, const std::vector<Threat>& threats) {
  std::vector<Threat> near;
  const float own = (flight.speed + Length(flight.scroll)) * kHorizon;
  for (const Threat& th : threats) {
    const float fall = 0.5f * th.gravity * kHorizon * kHorizon;
    if (th.Distance(flight.at, 0) <= own + Length(th.velocity) * kHorizon + fall + th.reach + kMargin) near.push_back(th);
  }
  return near;
}

// Pressing on past the band's edge would touch the ground or the roof and bounce.
bool PressesOnAnEdge(const Flight& flight, const Keys& k) {
  return (k.down && flight.at.y <= flight.bottom + kEdge) || (k.up && flight.at.y >= flight.top - kEdge);
}

Keys Choose(const Flight& flight, const std::vector<Threat>& all, const Keys& asked) {
  Keys wanted = asked;
  if (flight.at.y <= flight.bottom + kEdge) wanted.down = false;
  if (flight.at.y >= flight.top - kEdge) wanted.up = false;
  const std::vector<Threat> threats = InReach(flight, all);
  if (threats.empty() || Foresee(flight, threats, wanted).firstHit > kHorizon) return wanted;
  Keys best = wanted;
  bool bestClear = false;
  float bestTurn = 1e9f, bestHit = -1, bestGap = -1e9f;
  for (const Keys& k : kChoices) {
    if (PressesOnAnEdge(flight, k)) continue;
    const Outlook o = Foresee(flight, threats, k);
    const bool clear = o.firstHit > kHorizon;
    const float turn = Turn(k, wanted);
    bool better;
    if (clear != bestClear) better = clear;
    else if (clear) better = turn < bestTurn - 1e-4f || (turn < bestTurn + 1e-4f && o.clearance > bestGap);
    else better = o.firstHit > bestHit + 1e-4f || (o.firstHit > bestHit - 1e-4f && o.clearance > bestGap);
    if (!better) continue;
    best = k;
    bestClear = clear;
    bestTurn = turn;
    bestHit = o.firstHit;
    bestGap = o.clearance;
  }
  return best;
}

std::vector<Threat> ThreatReader::Read(const StageManager& battle, float planeRadius, float dt, uint32_t rammed) {
  std::vector<Threat> out;
  // Projectiles thrown by the enemy's camp: a thin one strikes the aircraft's box (its corners
  // lie 1.41 radii out), a thick one (stone, bolt) the round body one radius above the aircraft's
  // position: followed here as if it flew that much lower, against the position itself.
  auto add = [&](const auto& pool, bool falls, bool thick) {
    for (const BaseArrow* a : pool) {
      if (!a || a->CurrentState() != ProjectileStates::Shooting) continue;
      const Actor* thrower = a->Owner();
      if (thrower && thrower->side != Side::Evil) continue;
      const engine::Vector3 p = a->gameObject()->transform().position();
      const engine::Vector3 v = a->Velocity();
      const float reach = thick ? planeRadius + a->m_Radius : 1.3f * planeRadius;
      out.push_back({{p.x, thick ? p.y - planeRadius : p.y}, {v.x, v.y}, falls ? kProjectileGravity : 0.0f, reach});
    }
  };
  if (const ObjectPool* pool = battle.GetObjectPool()) {
    add(pool->ArrowPool(), true, false);
    add(pool->SpearPool(), true, false);
    add(pool->OrgeStonePool(), true, true);
    add(pool->TrollWizardBulletPool(), false, true);
  }
  // Bodies, followed by their moves: every enemy a ram would meet (its box, widened by the
  // aircraft's), the birds, and the fireworks' rockets with the reach of their burst.
  std::unordered_map<uint32_t, engine::Vector2> seen;
  auto follow = [&](uint32_t key, engine::Vector2 at, float reach, float height) {
    seen[key] = at;
    const auto it = last_.find(key);
    engine::Vector2 v{};
    if (it != last_.end() && dt > 0) v = {(at.x - it->second.x) / dt, (at.y - it->second.y) / dt};
    out.push_back({at, v, 0, reach, height});
  };
  for (const auto& ref : battle.Enemies) {
    AttackableObject* e = ref.Get();
    if (!e || e->dead || !e->IsInit) continue;
    if (auto* fireworks = dynamic_cast<EnemyFireworks*>(e)) {
      const engine::GameObject* rocket = fireworks->m_ShootEffect.Get();
      if (rocket && rocket->activeSelf()) {
        const engine::Vector3 q = rocket->transform().position();
        follow(e->Id() | kRocketKey, {q.x, q.y}, fireworks->mDamageRadius + planeRadius, 0);
      }
    }
    if (e->Id() == rammed) continue;
    const engine::Vector3 q = e->position();
    follow(e->Id(), {q.x, q.y}, planeRadius + e->Radius, e->Height);
  }
  for (const auto& ref : battle.Neutrals) {
    AttackableObject* e = ref.Get();
    if (!e || e->dead || !e->IsInit || !dynamic_cast<EnemyBird*>(e)) continue;
    const engine::Vector3 q = e->position();
    follow(e->Id(), {q.x, q.y}, planeRadius + e->Radius, e->Height);
  }
  last_ = std::move(seen);
  return out;
}

}  // namespace BattleDodge
