#pragma once
// The javelin-throwing troll of both camps (122 enemy, 10122 the player's, 20122 boss). It flees
// targets that come too close, makes a one-second run-up at one in its engage range and throws a
// lobbed spear that may cripple (agility loss) and may finish a victim below 30 %. Unlike the
// other fighters it may aim above its head: at the aircraft and the flyers.
#include <string>

#include "game/units/types/type_kit.h"

class TrollJavelin;

namespace TrollJavelinStatus {

enum class TrollJavelinStates { Idle = 0, Walk, Run, RunUp, Throw, Take, GotHit, Dead, GoBack, Create, CustomEvent };
constexpr int kStateCount = 11;

class TrollJavelinStatus : public UnitStatus<TrollJavelin, TrollJavelinStates> {
 public:
  TrollJavelinStatus(TrollJavelin& t, TrollJavelinStates s) : UnitStatus(t, s) {}
  // Cooldown over and a target in the engage range: the run-up starts (answers true).
  bool IsAttackTime();
};

class IdleStatus : public TrollJavelinStatus {
 public:
  using TrollJavelinStatus::TrollJavelinStatus;
  void Enter(std::any param) override;
  void Update() override;
};

class WalkStatus : public TrollJavelinStatus {
 public:
  using TrollJavelinStatus::TrollJavelinStatus;
  void Enter(std::any param) override;
  void Update() override;
  float AniTimeScale = 1, speed = 0;
};

// Running: away from a close target (Run) or at the target before a throw (RunUp).
class RunStatus : public TrollJavelinStatus {
 public:
  using TrollJavelinStatus::TrollJavelinStatus;
  void Enter(std::any param) override;
  void Update() override;
  void Accelerate();
  float speed = 0, minSpeed = 0, maxSpeed = 0, timeScale = 1;
  double beginRunTime = 0;
  float runTime = 1;
};

class ThrowStatus : public TrollJavelinStatus {
 public:
  using TrollJavelinStatus::TrollJavelinStatus;
  void Enter(std::any param) override;
  // The spear leaves the hand (the release event).
  void Throwing();
  bool thrown = false;
};

class TakeStatus : public TrollJavelinStatus {
 public:
  using TrollJavelinStatus::TrollJavelinStatus;
  void Enter(std::any param) override;
  void TakeOver();
};

}  // namespace TrollJavelinStatus

class TrollJavelin
    : public engine::ComponentOf<TrollJavelin, FighterType<TrollJavelin, TrollJavelinStatus::TrollJavelinStates, TrollJavelinStatus::kStateCount>> {
 public:
  static constexpr const char* kTypeName = "TrollJavelin";
  using States = TrollJavelinStatus::TrollJavelinStates;
  static constexpr States kEventEnd = States::Walk;

  std::string m_RunUp = "run_up", m_Throw = "throw", m_Take = "take", m_AttackEvent = "release";
  engine::Ref<engine::GameObject> m_ShootStartTrsf;
  float m_Accuracy = 100;
  engine::Ref<engine::AudioClip> m_SkillClip;

  float mDiffAgilityRate = 0, mDiffAgilityValue = 150, mDiffAgilityTime = 5, mKillRate = 0;

  TrollJavelin() = default;
  TrollJavelin(const TrollJavelin&) = default;

  bool RedirectsOnGameOver(States s) const { return s == States::Walk || s == States::Run; }
  bool ClearsTargetOnGoBack() const { return true; }
  bool SinksInFlight() const { return true; }
  const std::string& GoBackAnimation() const { return m_Run; }
  float GoBackTimeScale() const { return 1; }
  States GoBackLeftEnd() const { return States::Walk; }
  void GotHitOver() { ChangeStatus(States::Idle); }
  engine::Vector3 ShootStart() const;

  bool PositionIsTrue(AttackableObject* target, Side side) override;
  void SetAttribute(int cfgId, double value) override;
  void HandleAnimationStateEvent(const engine::AnimationEvent& e) override;
  void HandleAnimationComplete(const std::string& animationName) override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  const engine::EventData* atkEventData = nullptr;
  TrollJavelinStatus::ThrowStatus* throwStatus = nullptr;
};
