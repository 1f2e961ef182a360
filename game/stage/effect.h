#pragma once
// A one-shot particle effect: plays all its particle systems at a position, optionally turned by
// an angle, and once none is playing any more it deactivates its object and counts as free.
#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"

class Effect : public engine::ComponentOf<Effect> {
 public:
  static constexpr const char* kTypeName = "Effect";

  enum class EffectStates { Working = 0, Unused = 1 };

  class EffectStatus {
   public:
    EffectStatus(Effect& owner, EffectStates states) : owner(owner), states(states) {}
    virtual ~EffectStatus() = default;
    virtual void Enter(std::any param) { (void)param; }
    virtual void Update() {}
    Effect& Owner() const { return owner; }
    EffectStates States() const { return states; }

   protected:
    Effect& owner;
    const EffectStates states;
  };
  class WorkingStatus;
  class UnusedStatus;

  std::vector<engine::Ref<engine::ParticleSystem>> m_Particles;

  Effect();
  Effect(const Effect& o);
  ~Effect() override;

  // First use: placed at `position`, fresh states, playing. With an angle (degrees) every particle
  // system starts turned by it; without one each keeps the start rotation it has.
  void Initialize(engine::Vector3 position, std::optional<float> angle = std::nullopt);
  // A later use: active again, placed, playing (the first use when it was never initialised).
  void Show(engine::Vector3 position, std::optional<float> angle = std::nullopt);
  void ChangeStatus(EffectStates states, std::any param = {});
  // Unused until the first Initialize.
  EffectStates States() const;

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override { v.Field("m_Particles", m_Particles); }

 private:
  void SetStartRotation(float angle);
  std::unique_ptr<EffectStatus> workingStatus, unusedStatus;
  EffectStatus* currStatus = nullptr;
};
