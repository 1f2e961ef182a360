/*
 * Holds the shared battle state of anything that can be hit and gives neutral answers for hits,
 * collision tests and scripted events. Set-up gives an object its id, box and hit points; after
 * that GetBuff settles how a new buff meets a held one, and UpdateBuffs ages the held ones and
 * releases those that expire. The damage entry points funnel into one another, so a class that
 * overrides ApplyDamage also receives projectile hits through the default forms.
 */
#include "game/units/base/attackable_object.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/core/helper.h"

// Id, buffs, IsInit, dead and invincible stay at their defaults, so a copy shares no buff with its
// source and gets its own id when it is initialised.
AttackableObject::AttackableObject(const AttackableObject& o)
    : engine::Behaviour(o), Width(o.Width), Height(o.Height), Depth(o.Depth), Radius(o.Radius), maxHp(o.maxHp),
      currentHp(o.currentHp), armor(o.armor), weight(o.weight), side(o.side) {}

engine::Vector3 AttackableObject::position() const {
  return gameObject() ? gameObject()->transform().position() : engine::Vector3{};
}

// The inner max keeps the upper bound at 0 or more, because std::clamp is undefined when its
// bounds are reversed.
void AttackableObject::SetCurrentHp(float value) { currentHp = std::clamp(value, 0.0f, std::max(maxHp, 0.0f)); }

void AttackableObject::InitAttackableObject(float width, float height, float depth, Side _side) {
  // Id 0 doubles as "none yet": a pooled object set up again keeps the id it was given.
  if (id == 0) id = seed++;
  Width = width;
  Height = height;
  Depth = depth;
  side = _side;
  // Half the larger of the two horizontal sizes: width 4 and depth 6 give 3.
  Radius = std::max(Width, Depth) * 0.5f;
  IsInit = true;
  dead = false;
}

void AttackableObject::InitActorProperties(float hp, float _armor, float _weight) {
  maxHp = currentHp = hp;
  armor = _armor;
  weight = _weight;
}

void AttackableObject::InitUniqueId() { id = seed++; }

void AttackableObject::ChangeHp(float hp, bool changeCurrent) {
  if (changeCurrent) {
    // Needs the old maximum, so maxHp is written last. With 40 of 100, a new maximum of 150 gives
    // 90; with 30 of 100, a maximum of 50 would give -20 and is raised to 1.
    currentHp -= maxHp - hp;
    if (currentHp <= 0) currentHp = 1;
  } else if (currentHp > hp) {
    currentHp = hp;
  }
  maxHp = hp;
}

void AttackableObject::UpdateBuff() { UpdateBuffs(engine::Time::deltaTime()); }

void AttackableObject::UpdateBuffs(float dt) {
  // Backwards: the buff moved into a freed place has already been advanced this frame.
  for (int i = static_cast<int>(buffs.size()) - 1; i >= 0; --i) {
    if (static_cast<size_t>(i) >= buffs.size()) continue;  // a leave took more than one
    // This reference keeps the buff alive after its removal from the list, so Leave can still run
    // on it.
    std::shared_ptr<Buff> b = buffs[static_cast<size_t>(i)];
    if (!b->Update(dt)) continue;
    Helper::SwapRemoveAt(buffs, i);
    b->Leave();
  }
}

void AttackableObject::ClearBuffs() {
  // The list is emptied before any Leave runs, so the loop walks a private list that a Leave
  // cannot change.
  auto held = std::move(buffs);
  buffs.clear();
  for (auto& b : held) b->Leave();
}

// The incoming buff's pattern decides, not the held one's. Overlying skips the search, so several
// buffs of one type can run side by side.
void AttackableObject::GetBuff(std::shared_ptr<Buff> buff) {
  if (!buff) return;
  if (buff->HandleRepetitionPattern() != HandleRepetitionPatterns::Overlying) {
    auto held = std::find_if(buffs.begin(), buffs.end(), [&](const auto& b) { return b->Type() == buff->Type(); });
    if (held != buffs.end()) {
      std::shared_ptr<Buff> old = *held;
      const int index = static_cast<int>(held - buffs.begin());
      switch (buff->HandleRepetitionPattern()) {
        case HandleRepetitionPatterns::Replace:
          // The old effect is undone before the new one starts; the other way round, an old
          // invincibility would switch off the one just given.
          old->Leave();
          Helper::SwapRemoveAt(buffs, index);
          break;
        case HandleRepetitionPatterns::Additive:
          // Only time is added and the new buff is dropped: 3 s left plus a 5 s buff gives 8 s at
          // the held value.
          old->Remaining(old->Remaining() + buff->Duration());
          return;
        default:  // Refresh
          if (buff->Value() == old->Value()) {
            if (buff->Duration() > old->Remaining()) old->Remaining(buff->Duration());
            return;
          }
          // A weaker buff is dropped even if it would last longer; a stronger one takes the place
          // of the held one.
          if (buff->Value() < old->Value()) return;
          old->Leave();
          Helper::SwapRemoveAt(buffs, index);
          break;
      }
    }
  }
  // Gotten applies the effect and tells whether to keep the buff, so an instant heal acts here
  // without entering the list.
  if (buff->Gotten(this)) buffs.push_back(std::move(buff));
}

void AttackableObject::Rescure(float value) { currentHp = std::min(currentHp + value, maxHp); }

void AttackableObject::Rescure() { currentHp = maxHp; }

void AttackableObject::ApplyDamage(uint32_t damage, AttackableObject* source, float _force) {
  (void)damage, (void)source, (void)_force;
}

void AttackableObject::ApplyArrowDamage(uint32_t damage, float force, engine::Vector3 startPoint,
                                        engine::Vector3 endPoint, engine::Transform* arrowTransform, bool shootShield,
                                        AttackableObject* source) {
  (void)startPoint, (void)endPoint, (void)arrowTransform, (void)shootShield;
  // The order of source and force differs between the two signatures.
  ApplyDamage(damage, source, force);
}

void AttackableObject::ApplyArrowDamage(uint32_t damage, AttackableObject* source, float _force) {
  const engine::Vector3 p = position();
  // Goes through the virtual long form, so an override of that one also sees these hits, with a
  // path of zero length at the object's position.
  ApplyArrowDamage(damage, _force, p, p, nullptr, false, source);
}

void AttackableObject::ExplodeDamage(uint32_t damage, float _force, engine::Vector3 explosionPoint, AttackableObject* source) {
  (void)damage, (void)_force, (void)explosionPoint, (void)source;
}

bool AttackableObject::IsCollided(engine::Vector2 startPoint, engine::Vector2 endPoint) {
  (void)startPoint, (void)endPoint;
  return false;
}

bool AttackableObject::IsCollided(engine::Vector2 startPoint, engine::Vector2 endPoint, bool& shootShield) {
  (void)startPoint, (void)endPoint;
  shootShield = false;
  return false;
}

bool AttackableObject::IsCollided(engine::Vector2 startPoint, engine::Vector2 endPoint, float planeRadius, float minx,
                                  float miny, float maxx, float maxy) {
  (void)startPoint, (void)endPoint, (void)planeRadius, (void)minx, (void)miny, (void)maxx, (void)maxy;
  return false;
}

bool AttackableObject::IsCollided(engine::Vector3 a, engine::Vector3 b) { return IsCollided(engine::Vector2{a.x, a.y}, engine::Vector2{b.x, b.y}); }

void AttackableObject::CustomEvents_Move(float x, float y, EventCallback callback) {
  (void)x, (void)y;
  if (callback) callback();
}

void AttackableObject::CustomEvents_Dead(EventCallback callback) {
  // Calling an empty std::function throws, hence the test.
  if (callback) callback();
}
