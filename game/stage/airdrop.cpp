#include "game/stage/airdrop.h"

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

void Airdrop::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_ItemId", m_ItemId);
  v.Field("m_DropSpeed", m_DropSpeed);
  v.Field("m_PickTarget", m_PickTarget);
  v.Field("m_Radius", m_Radius);
  v.Field("m_Height", m_Height);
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

// stand-in: the crates' buffs come with the units; a taken crate is spent.
void Airdrop::DoEffect(Actor* actor) {
  (void)actor;
  Abandon();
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
