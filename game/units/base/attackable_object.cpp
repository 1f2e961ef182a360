#include "game/units/base/attackable_object.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "game/core/helper.h"
#include "game/core/math_helper.h"

AttackableObject::AttackableObject(const AttackableObject& o)
    : engine::Behaviour(o), side(o.side), Width(o.Width), Height(o.Height), Depth(o.Depth), Radius(o.Radius),
      maxHp(o.maxHp), currentHp(o.currentHp), armor(o.armor), weight(o.weight) {}

engine::Vector3 AttackableObject::position() const {
  return gameObject() ? gameObject()->transform().position() : engine::Vector3{};
}

void AttackableObject::TakeNewId() {
  if (hasId) return;
  id = seed++;
  hasId = true;
}

// stand-in: the units' damage rules (armour, knock-back, hit flash) come with the units; the base
// takes the damage off its hit points.
void AttackableObject::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  (void)source, (void)_force;
  if (dead || damage == 0 || IsInvincible()) return;
  currentHp = std::clamp(currentHp - static_cast<float>(damage), 0.0f, maxHp);
}

void AttackableObject::ApplyArrowDamage(uint32_t damage, AttackableObject* source, float _force) {
  ApplyDamage(damage, source, _force);
}

void AttackableObject::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) {
  (void)explosionPoint;
  ApplyDamage(damage, source, _force);
}

bool AttackableObject::IsCollided(engine::Vector3 a, engine::Vector3 b) {
  // The segment against the object's box: either end inside, or crossing one of its sides.
  const engine::Vector3 p = position();
  const engine::Vector2 lo{p.x - Radius, p.y}, hi{p.x + Radius, p.y + Height};
  auto inside = [&](engine::Vector3 q) { return q.x >= lo.x && q.x <= hi.x && q.y >= lo.y && q.y <= hi.y; };
  if (inside(a) || inside(b)) return true;
  const engine::Vector2 s{a.x, a.y}, e{b.x, b.y};
  const engine::Vector2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  for (int i = 0; i < 4; ++i)
    if (MathHelper::SegmentsIntersect2(s, e, corners[i], corners[(i + 1) % 4])) return true;
  return false;
}

void AttackableObject::Rescure(float value) {
  if (dead) return;
  currentHp = std::clamp(currentHp + value, 0.0f, maxHp);
}

void AttackableObject::GetBuff(std::shared_ptr<Buff> buff) {
  if (!buff) return;
  auto held = std::find_if(buffs.begin(), buffs.end(), [&](const auto& b) { return b->type == buff->type; });
  if (held != buffs.end()) {
    Buff& h = **held;
    switch (buff->pattern) {
      case HandleRepetitionPatterns::Overlying:
        break;
      case HandleRepetitionPatterns::Replace:
        h.Remove();
        buffs.erase(held);
        break;
      case HandleRepetitionPatterns::Additive:
        h.remainingTime += buff->duration;
        return;
      case HandleRepetitionPatterns::Refresh:
        if (buff->value == h.value) {
          h.remainingTime = std::max(h.remainingTime, buff->duration);
          return;
        }
        if (buff->value < h.value) return;
        h.Remove();
        buffs.erase(held);
        break;
    }
  }
  if (buff->Accept(this)) buffs.push_back(std::move(buff));
}

void AttackableObject::UpdateBuffs(float dt) {
  // A copy: a buff that leaves may change the list.
  for (int i = static_cast<int>(buffs.size()) - 1; i >= 0; --i) {
    if (static_cast<size_t>(i) >= buffs.size()) continue;
    std::shared_ptr<Buff> b = buffs[static_cast<size_t>(i)];
    if (b->Tick(dt)) continue;
    b->Remove();
    auto it = std::find(buffs.begin(), buffs.end(), b);
    if (it != buffs.end()) buffs.erase(it);
  }
}

void AttackableObject::ClearBuffs() {
  auto held = std::move(buffs);
  buffs.clear();
  for (auto& b : held) b->Remove();
}

bool AttackableObject::IsInvincible() const {
  return std::any_of(buffs.begin(), buffs.end(), [](const auto& b) { return b->type == BuffTypes::Invincible; });
}

void AttackableObject::CustomEvents_Move(float x, float y, EventCallback callback) {
  (void)x, (void)y;
  if (callback) callback();
}

void AttackableObject::CustomEvents_Dead(EventCallback callback) {
  if (callback) callback();
}
