#include "game/stage/airdrop.h"

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/aircraft/plane.h"
#include "game/stage/stage_manager.h"
#include "game/units/base/actor.h"
#include "game/units/base/actor_group.h"

void Airdrop::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_ItemId", m_ItemId);
  v.Field("m_DropSpeed", m_DropSpeed);
  v.Field("m_PickTarget", m_PickTarget);
  v.Field("m_Radius", m_Radius);
  v.Field("m_Height", m_Height);
  v.Field("m_BuffType", m_BuffType);
  v.Field("m_BuffTarget", m_BuffTarget);
  v.Field("m_HandleRepetitionPattern", m_HandleRepetitionPattern);
  v.Field("m_Amount", m_Amount);
  v.Field("m_Duration", m_Duration);
  v.Field("m_EffectRadius", m_EffectRadius);
}

void Airdrop::Initialize(StageManager* _stageManager) { stageManager = _stageManager; }

void Airdrop::Show(engine::Vector3 position) {
  gameObject()->transform().setPosition(position);
  gameObject()->SetActive(true);
  ChangeStatus(AirdropStates::Fall);
}

bool Airdrop::IsCollided(float minx, float miny, float maxx, float maxy) const {
  const engine::Vector3 p = gameObject()->transform().position();
  return !(p.x + m_Radius < minx || maxx < p.x - m_Radius || p.y + m_Height < miny || maxy < p.y);
}

void Airdrop::DoEffect(Actor* actor) {
  if (states == AirdropStates::Unused) return;
  ChangeStatus(AirdropStates::Unused);
  gameObject()->SetActive(false);
  std::shared_ptr<Buff> first = Buff::CreateBuff(m_BuffType, m_HandleRepetitionPattern, m_Duration, m_Amount);
  if (!first || first->Type() == BuffTypes::Unknown || !stageManager) return;
  bool firstGiven = false;
  auto give = [&](AttackableObject* o) {
    if (!o || o->dead) return;
    o->GetBuff(firstGiven ? Buff::CreateBuff(m_BuffType, m_HandleRepetitionPattern, m_Duration, m_Amount) : first);
    firstGiven = true;
  };
  auto all = [&](const auto& list) {
    for (auto& ref : std::vector(list)) give(ref.Get());
  };
  auto& soldiers = stageManager->GetActorGroupManager().GetActorList();
  const Side camp = actor ? actor->side : Side::Neutral;
  switch (m_BuffTarget) {
    case BuffTargets::Player: give(stageManager->GetPlane()); break;
    case BuffTargets::SingleSoldier: {
      give(actor);
      if (!actor) break;
      const engine::Vector3 at = actor->position();
      const float r2 = static_cast<float>(m_EffectRadius) * static_cast<float>(m_EffectRadius);
      for (auto& ref : std::vector(soldiers)) {
        AttackableObject* o = ref.Get();
        if (!o || o == actor || o->Id() == actor->Id()) continue;
        const engine::Vector3 d = o->position() - at;
        if (d.x * d.x + d.y * d.y + d.z * d.z <= r2) give(o);
      }
      break;
    }
    case BuffTargets::GroupSoldiers:
      if (camp == Side::Justice && actor->mActorGroup) all(actor->mActorGroup->GetActorList());
      else if (camp == Side::Evil) all(stageManager->Enemies);
      break;
    case BuffTargets::AllSoldiers:
      if (camp == Side::Evil) all(stageManager->Enemies);
      else if (camp == Side::Justice) all(soldiers);
      break;
    case BuffTargets::PlayerAndSoldiers:
      give(stageManager->GetPlane());
      all(soldiers);
      break;
    case BuffTargets::Enemies: all(stageManager->Enemies); break;
  }
}

void Airdrop::Abandon() {
  ChangeStatus(AirdropStates::Unused);
  gameObject()->SetActive(false);
}

void Airdrop::ChangeStatus(AirdropStates state, std::any param) {
  (void)param;
  const int v = static_cast<int>(state);
  if (v >= 0 && v <= static_cast<int>(AirdropStates::Unused)) states = state;
}

// stand-in: the parachute's animations come later; the crate falls straight down and waits.
void Airdrop::Update() {
  if (states != AirdropStates::Fall) return;
  const float step = m_DropSpeed * engine::Time::deltaTime();
  engine::Transform& t = gameObject()->transform();
  const engine::Vector3 p = t.position();
  auto hit = engine::Physics::Raycast(p, {0, -1, 0}, step, engine::Layers::MaskOf(engine::Layers::kGround));
  if (hit) {
    t.setPosition({p.x, hit->point.y, p.z});
    ChangeStatus(AirdropStates::Idle);
    return;
  }
  t.Translate({0, -step, 0});
}
