/*
 * Hands out the battle's reusable objects: each request searches the list of its kind for a live,
 * free object, and only when there is none makes one from the template and appends it to that
 * list. Projectiles, waves, effects, icons, revive items and souls are also started here, by Reuse
 * or Show when found and by Initialize or Init when new. Pick-ups, balloons and crates get no such
 * call when reused; they are returned and entered in the stage manager's world lists. A failed
 * creation leaves the lists as they were.
 */
#include "game/stage/object_pool.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/stage/airdrop.h"
#include "game/stage/bonus.h"
#include "game/stage/bonus_balloon.h"
#include "game/stage/effect.h"
#include "game/stage/stage_manager.h"
#include "game/ui/battle/revive_item.h"
#include "game/units/base/actor_soul.h"
#include "game/units/base/buff_icon.h"

namespace {

// The first object of the list that passes the kind's free test, in the order they were made.
template <class T, class Free>
T* FirstFree(const std::vector<T*>& list, Free isFree) {
  // The lists hold no null, since each push_back in these methods comes after a null check.
  // IsAlive is tested first, so isFree is asked only of objects that are still alive.
  for (T* o : list)
    if (o->IsAlive() && isFree(*o)) return o;
  return nullptr;
}

// Each projectile class has its own state enum, so the real type must be found before its Unused
// value can be compared. A type not named here counts as busy: it would never be reused, and each
// request would make another, so a new projectile class needs its own line.
bool ArrowFree(const BaseArrow& a) {
  if (auto* x = dynamic_cast<const Arrow*>(&a)) return x->States() == Arrow::ArrowStates::Unused;
  if (auto* x = dynamic_cast<const TrollJavelinSpear*>(&a)) return x->States() == TrollJavelinSpear::SpearStates::Unused;
  if (auto* x = dynamic_cast<const Stone*>(&a)) return x->States() == Stone::StoneStates::Unused;
  if (auto* x = dynamic_cast<const TrollWizardBullet*>(&a)) return x->States() == TrollWizardBullet::WizardBulletStates::Unused;
  return false;
}

}  // namespace

// Passes the 18 templates to the visitor, each under its member name. A template added to the
// class needs a line here too, or the visitor never sees it.
void ObjectPool::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_ArrowPrefab", m_ArrowPrefab);
  v.Field("m_SpearPrefab", m_SpearPrefab);
  v.Field("m_AxeHitPrefab", m_AxeHitPrefab);
  v.Field("m_ArrowHitPrefab", m_ArrowHitPrefab);
  v.Field("m_CollisionPrefab", m_CollisionPrefab);
  v.Field("m_HitGroundPrefab", m_HitGroundPrefab);
  v.Field("m_InvinciblePrefab", m_InvinciblePrefab);
  v.Field("m_IncreaseForcePrefab", m_IncreaseForcePrefab);
  v.Field("m_IncreaseAgilityPrefab", m_IncreaseAgilityPrefab);
  v.Field("m_RecurePrefab", m_RecurePrefab);
  v.Field("m_MoraleUpPrefab", m_MoraleUpPrefab);
  v.Field("m_SummonIconPrefab", m_SummonIconPrefab);
  v.Field("m_OrgeWarriorStonePrefab", m_OrgeWarriorStonePrefab);
  v.Field("m_TrollWizardStonePrefab", m_TrollWizardStonePrefab);
  v.Field("m_SeismicWavePrefab", m_SeismicWavePrefab);
  v.Field("m_BonusBalloonPrefab", m_BonusBalloonPrefab);
  v.Field("m_ReviveItemPrefab", m_ReviveItemPrefab);
  v.Field("m_ActorSoulPrefab", m_ActorSoulPrefab);
}

// A manager already given through SetStageManager is kept; the lookup only fills an empty pointer.
void ObjectPool::Awake() {
  if (!stageManager) stageManager = GetComponent<StageManager>();
}

// Makes the object, turns it if asked, then looks for T on it. It neither initialises the object
// nor adds it to a list; both are left to the caller, which must first test the result for null. T
// needs a kTypeName for the log message.
template <class T>
T* ObjectPool::Make(const engine::GameObject* prefab, const char* what, engine::Vector3 rotation, bool withRotation) {
  if (!prefab) {
    engine::Log::Error(std::string("ObjectPool: no template for ") + what + "; nothing made");
    return nullptr;
  }
  engine::GameObject* made = engine::Instantiate(*prefab);
  if (withRotation) made->transform().setEulerAngles(rotation);
  T* component = made->GetComponent<T>();
  if (!component) {
    engine::Log::Error(std::string("ObjectPool: the template for ") + what + " carries no " + T::kTypeName + "; nothing made");
    // The copy is already in existence when the component turns out to be missing, so it is
    // destroyed here; the null component is then what the caller gets.
    engine::Destroy(made);
  }
  return component;
}

// One list holds the items of all ids, so a free object must match the id as well: a free item 3
// does not serve a request for item 5. Nothing here changes the state of a reused item, so the
// caller must put it to use before asking again, or it gets the same object twice.
Bonus* ObjectPool::CreateBonus(int _id) {
  Bonus* bonus = FirstFree(bonusPool, [_id](const Bonus& b) { return b.Id() == _id && b.States() == Bonus::BonusStates::Unused; });
  if (!bonus) {
    // Item templates are kept by id in the stage manager. Without a manager, or with an id it does
    // not know, the prefab is null and Make logs the id and gives nothing.
    const auto* prefab = stageManager ? stageManager->BonusPrefabs.Find(_id) : nullptr;
    bonus = Make<Bonus>(prefab ? prefab->Get() : nullptr, ("item " + std::to_string(_id)).c_str());
    if (!bonus) return nullptr;
    bonusPool.push_back(bonus);
  }
  // Runs for new and reused items alike, because the sweep takes an item off this list when it
  // falls behind. Gold is left out, so the sweep of that list does not reach it.
  if (bonus->Type() != Bonus::BonusType::Gold && stageManager) stageManager->Bonuses.emplace_back(bonus);
  return bonus;
}

// The free state of a balloon is Dead, not Unused. Initialize is called once, when the balloon is
// made, while the entry in Actors1 is added at every hand-out.
BonusBalloon* ObjectPool::CreateBonusBalloon() {
  BonusBalloon* balloon = FirstFree(bonusBalloonPool, [](const BonusBalloon& b) { return b.States() == BonusBalloon::BalloonStates::Dead; });
  if (!balloon) {
    balloon = Make<BonusBalloon>(m_BonusBalloonPrefab.Get(), "the bonus balloon");
    if (!balloon) return nullptr;
    balloon->Initialize(stageManager);
    bonusBalloonPool.push_back(balloon);
  }
  if (stageManager) stageManager->Actors1.emplace_back(balloon);
  return balloon;
}

// Works as CreateBonus does, with the id matched and the template taken from the same BonusPrefabs
// table, but each crate is entered in Airdrops whatever its kind.
Airdrop* ObjectPool::CreateAirdorp(int _id) {
  Airdrop* crate = FirstFree(airdropPool, [_id](const Airdrop& a) { return a.Id() == _id && a.States() == Airdrop::AirdropStates::Unused; });
  if (!crate) {
    const auto* prefab = stageManager ? stageManager->BonusPrefabs.Find(_id) : nullptr;
    crate = Make<Airdrop>(prefab ? prefab->Get() : nullptr, ("crate " + std::to_string(_id)).c_str());
    if (!crate) return nullptr;
    crate->Initialize(stageManager);
    airdropPool.push_back(crate);
  }
  if (stageManager) stageManager->Airdrops.emplace_back(crate);
  return crate;
}

namespace {
// Arrows, spears, stones and wizard bullets: the free one gets its new use, else a new one its first.
template <class T, class MakeFn>
void HandOutProjectile(std::vector<T*>& list, MakeFn make, engine::Vector3 rotation, bool withRotation, float damage,
                       float force, engine::Vector3 position, engine::Vector3 velocity, BattleWorld* sm, Actor* owner) {
  // ArrowFree takes the base class, so one test serves all four projectile lists.
  T* p = FirstFree(list, [](const T& x) { return ArrowFree(x); });
  if (p) {
    if (withRotation) p->gameObject()->transform().setEulerAngles(rotation);
    // The world pointer sm goes only to Initialize, on first use; a reused projectile gets new
    // damage, force, position, velocity and owner, but no new world.
    static_cast<BaseArrow*>(p)->Reuse(damage, force, position, velocity, owner);
    return;
  }
  p = make();
  // A failed make adds nothing, so the next request tries the template again.
  if (!p) return;
  static_cast<BaseArrow*>(p)->Initialize(damage, force, position, velocity, sm, owner);
  list.push_back(p);
}
}  // namespace

// The rotation is passed twice: Make applies it to a new arrow, HandOutProjectile to a reused one.
// Either way it is set before the arrow is started. Damage arrives whole and is handed on as a
// float.
void ObjectPool::CreateArrow(int _damage, float _force, engine::Vector3 _position, engine::Vector3 _rotation,
                             engine::Vector3 _velocity, BattleWorld* _stageManager, Actor* _owner) {
  HandOutProjectile<Arrow>(arrowPool, [&] { return Make<Arrow>(m_ArrowPrefab.Get(), "arrows", _rotation, true); },
                                 _rotation, true, static_cast<float>(_damage), _force, _position, _velocity, _stageManager, _owner);
}

void ObjectPool::CreateSpear(int _damage, float _force, engine::Vector3 _position, engine::Vector3 _rotation,
                             engine::Vector3 _velocity, BattleWorld* _stageManager, Actor* _owner) {
  HandOutProjectile<TrollJavelinSpear>(spearPool, [&] { return Make<TrollJavelinSpear>(m_SpearPrefab.Get(), "spears", _rotation, true); },
                                             _rotation, true, static_cast<float>(_damage), _force, _position, _velocity, _stageManager, _owner);
}

void ObjectPool::CreateOrgeStone(int _damage, float _force, engine::Vector3 _position, engine::Vector3 _rotation,
                                 engine::Vector3 _velocity, BattleWorld* _stageManager, Actor* _owner) {
  HandOutProjectile<Stone>(orgeStonePool, [&] { return Make<Stone>(m_OrgeWarriorStonePrefab.Get(), "ogre stones", _rotation, true); },
                                 _rotation, true, static_cast<float>(_damage), _force, _position, _velocity, _stageManager, _owner);
}

// Takes no rotation: the empty vector is only a filler, and false keeps a reused bullet from being
// turned to it.
void ObjectPool::CreateTrollWizardStone(int _damage, float _force, engine::Vector3 _position, engine::Vector3 _velocity,
                                        BattleWorld* _stageManager, Actor* _owner) {
  HandOutProjectile<TrollWizardBullet>(
      TrollWizardStonePool, [&] { return Make<TrollWizardBullet>(m_TrollWizardStonePrefab.Get(), "troll wizard bullets"); }, {}, false,
      static_cast<float>(_damage), _force, _position, _velocity, _stageManager, _owner);
}

// Kept apart from HandOutProjectile because a wave takes an added hp value and a direction in
// place of a velocity, and its damage stays an int.
void ObjectPool::CreateSeismicWave(int _damage, float _force, int _addHpValue, engine::Vector3 _position,
                                   SeismicWave::Direction _direction, BattleWorld* _stageManager, Actor* _owner) {
  if (SeismicWave* w = FirstFree(seismicWavePool, [](const SeismicWave& s) { return s.States() == SeismicWave::SeismicWaveStates::Unused; })) {
    w->Reuse(_damage, _force, _addHpValue, _position, _direction, _owner);
    return;
  }
  SeismicWave* w = Make<SeismicWave>(m_SeismicWavePrefab.Get(), "seismic waves");
  if (!w) return;
  w->Initialize(_damage, _force, _addHpValue, _position, _direction, _stageManager, _owner);
  seismicWavePool.push_back(w);
}

namespace {
bool EffectFree(const Effect& e) { return e.States() == Effect::EffectStates::Unused; }
}  // namespace

// Show and Initialize receive the same arguments, so Effect needs both for each argument set used
// below: a position alone, or a position with an angle.
template <class... Args>
void ObjectPool::HandOutEffect(std::vector<Effect*>& list, const engine::GameObject* prefab, const char* what, Args... args) {
  if (Effect* e = FirstFree(list, EffectFree)) {
    e->Show(args...);
    return;
  }
  Effect* e = Make<Effect>(prefab, what);
  if (!e) return;
  e->Initialize(args...);
  list.push_back(e);
}

void ObjectPool::CreateAxeHit(engine::Vector3 _position) { HandOutEffect(axeHitPool, m_AxeHitPrefab.Get(), "axe hits", _position); }
void ObjectPool::CreateArrowHit(engine::Vector3 _position) { HandOutEffect(arrowHitPool, m_ArrowHitPrefab.Get(), "arrow hits", _position); }
// Collisions and ground hits pass an angle as well; axe and arrow hits pass only the position.
void ObjectPool::CreateCollisionEffect(engine::Vector3 _position, float _angle) {
  HandOutEffect(collisionPool, m_CollisionPrefab.Get(), "collision effects", _position, _angle);
}
void ObjectPool::CreateHitGroundEffect(engine::Vector3 _position, float _angle) {
  HandOutEffect(hitGroundPool, m_HitGroundPrefab.Get(), "ground hits", _position, _angle);
}

namespace {
bool IconFree(const BuffIcon& i) { return i.States() == BuffIconStates::Unused; }
}  // namespace

// The switch picks list and template together, so an icon is stored only among those made from its
// own template. A new buff kind with an icon needs a case here; the default leaves before list is
// used, so it is never null below.
void ObjectPool::CreateBuffIcon(BuffTypes _type, engine::Transform* _parent) {
  std::vector<BuffIcon*>* list = nullptr;
  const engine::GameObject* prefab = nullptr;
  switch (_type) {
    case BuffTypes::Invincible: list = &InvincibleIconPool, prefab = m_InvinciblePrefab.Get(); break;
    case BuffTypes::IncreaseForce: list = &IncreaseForceIconPool, prefab = m_IncreaseForcePrefab.Get(); break;
    case BuffTypes::IncreaseAgility: list = &IncreaseAgilityIconPool, prefab = m_IncreaseAgilityPrefab.Get(); break;
    case BuffTypes::Recure: list = &RecurePool, prefab = m_RecurePrefab.Get(); break;
    case BuffTypes::MoraleUp: list = &MoraleUpPool, prefab = m_MoraleUpPrefab.Get(); break;
    default: return;  // no icon for the other kinds
  }
  if (BuffIcon* icon = FirstFree(*list, IconFree)) {
    // The same 0.5 goes to Initialize for a new icon, so change both together.
    icon->Show(_parent, 0.5f);
    return;
  }
  BuffIcon* icon = Make<BuffIcon>(prefab, "buff icons");
  if (!icon) return;
  icon->Initialize(_parent, 0.5f);
  list->push_back(icon);
}

// Uses the same icon class and free test as the buffs, but has its own list and passes 10 where
// they pass 0.5.
void ObjectPool::CreateSummonIcon(engine::Transform* _parent) {
  if (BuffIcon* icon = FirstFree(summonIconPool, IconFree)) {
    icon->Show(_parent, 10);
    return;
  }
  BuffIcon* icon = Make<BuffIcon>(m_SummonIconPrefab.Get(), "summon icons");
  if (!icon) return;
  icon->Initialize(_parent, 10);
  summonIconPool.push_back(icon);
}

// Does not go through Make, since the new icon has to be put under its parent before it is
// initialised. An item is free when IsUsed is false. The parent is used only for a new item; a
// reused one is just shown for the other actor.
ReviveItem* ObjectPool::CreateReviveItem(const PlayerDataClass::Actor& _actor, engine::Transform* _parent) {
  if (ReviveItem* item = FirstFree(reviveItemPool, [](const ReviveItem& r) { return !r.IsUsed; })) {
    item->Show(_actor);
    return item;
  }
  const engine::GameObject* prefab = m_ReviveItemPrefab.Get();
  if (!prefab) {
    engine::Log::Error("ObjectPool: no template for revive items; nothing made");
    return nullptr;
  }
  engine::GameObject* made = engine::Instantiate(*prefab);
  // Placed in the icons' area by its own rectangle (the area lays its icons out side by side).
  if (_parent) made->transform().SetParent(_parent, false);
  ReviveItem* item = made->GetComponent<ReviveItem>();
  if (!item) {
    engine::Log::Error("ObjectPool: the revive item template carries no ReviveItem; nothing made");
    engine::Destroy(made);
    return nullptr;
  }
  item->Init(stageManager, _actor);
  reviveItemPool.push_back(item);
  return item;
}

// Both paths pass the actor's record and the transform on; the stage manager is given only once,
// to a new soul.
ActorSoul* ObjectPool::CreateActorSoulItem(const PlayerDataClass::Actor& _actorInfo, engine::Transform* _position) {
  if (ActorSoul* soul = FirstFree(actorSoulPool, [](const ActorSoul& s) { return s.States() == ActorSoul::ActorSoulStates::Unused; })) {
    soul->Show(_actorInfo, _position);
    return soul;
  }
  ActorSoul* soul = Make<ActorSoul>(m_ActorSoulPrefab.Get(), "souls");
  if (!soul) return nullptr;
  soul->Initialize(stageManager, _actorInfo, _position);
  actorSoulPool.push_back(soul);
  return soul;
}
