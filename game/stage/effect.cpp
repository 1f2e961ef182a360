/*
 * Runs the effect as a two-state machine. While Working, each Update polls the particle systems,
 * and once none is playing the machine moves to Unused, whose Enter deactivates the object. Show
 * reactivates it and reuses the status objects that Initialize made on the first use.
 */
#include "game/stage/effect.h"

#include "engine/scene/game_object.h"

class Effect::WorkingStatus final : public Effect::EffectStatus {
 public:
  explicit WorkingStatus(Effect& owner) : EffectStatus(owner, EffectStates::Working) {}
  void Enter(std::any) override {
    for (auto& p : owner.m_Particles)
      if (engine::ParticleSystem* ps = p.Get()) ps->Play();
  }
  void Update() override {
    // One system still playing keeps the effect Working; an empty list or only null refs ends it
    // on the first Update.
    for (auto& p : owner.m_Particles)
      if (engine::ParticleSystem* ps = p.Get(); ps && ps->isPlaying()) return;
    owner.ChangeStatus(EffectStates::Unused);
  }
};

class Effect::UnusedStatus final : public Effect::EffectStatus {
 public:
  explicit UnusedStatus(Effect& owner) : EffectStatus(owner, EffectStates::Unused) {}
  void Enter(std::any) override { owner.gameObject()->SetActive(false); }
};

Effect::Effect() = default;
// The status objects hold a reference to their owner, so they are not copied: the copy starts
// without any and makes its own.
Effect::Effect(const Effect& o) : ComponentOf(o), m_Particles(o.m_Particles) {}
Effect::~Effect() = default;

Effect::EffectStates Effect::States() const { return currStatus ? currStatus->States() : EffectStates::Unused; }

void Effect::SetStartRotation(float angle) {
  const float radians = angle * 3.14159274f / 180.0f;
  for (auto& p : m_Particles)
    if (engine::ParticleSystem* ps = p.Get()) ps->startRotation = radians;
}

void Effect::Initialize(engine::Vector3 position, std::optional<float> angle) {
  gameObject()->transform().setPosition(position);
  if (angle) SetStartRotation(*angle);
  workingStatus = std::make_unique<WorkingStatus>(*this);
  unusedStatus = std::make_unique<UnusedStatus>(*this);
  ChangeStatus(EffectStates::Working);
}

void Effect::Show(engine::Vector3 position, std::optional<float> angle) {
  gameObject()->SetActive(true);
  gameObject()->transform().setPosition(position);
  if (angle) SetStartRotation(*angle);
  // The angle is already applied above, so Initialize gets none and leaves the rotation alone.
  if (!workingStatus) Initialize(position);
  else ChangeStatus(EffectStates::Working);
}

void Effect::ChangeStatus(EffectStates states, std::any param) {
  if (states == EffectStates::Working && workingStatus) currStatus = workingStatus.get();
  else if (states == EffectStates::Unused && unusedStatus) currStatus = unusedStatus.get();
  // Enter runs even when the state stays the same, so Show on a playing effect calls Play again.
  if (currStatus) currStatus->Enter(std::move(param));
}

void Effect::Update() {
  if (currStatus) currStatus->Update();
}
