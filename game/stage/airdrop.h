#pragma once
// A supply crate that parachutes down and gives a buff to the unit of the right camp that
// reaches it: its chute opens as it starts to fall, it lands square on the ground it meets and
// packs the chute away, then waits. It comes from the pool and goes back to it when spent (Unused).
#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "game/units/base/buff.h"

class Actor;
class StageManager;

class Airdrop : public engine::ComponentOf<Airdrop> {
 public:
  static constexpr const char* kTypeName = "Airdrop";
  static constexpr float kDepth = -1;  // crates are drawn in front of the road's units

  enum class AirdropStates { Open = 0, Fall = 1, Land = 2, Idle = 3, Unused = 4 };
  enum class PickTargets { Soldiers = 0, Enemies = 1, All = 2 };

  class AirdropStatus {
   public:
    AirdropStatus(Airdrop& owner, AirdropStates states) : owner(owner), states(states) {}
    virtual ~AirdropStatus() = default;
    virtual void Enter(std::any param) { (void)param; }
    virtual void Update() {}
    Airdrop& Owner() const { return owner; }
    AirdropStates States() const { return states; }

   protected:
    Airdrop& owner;
    const AirdropStates states;
  };
  class OpenStatus;
  class FallStatus;
  class LandStatus;
  class IdleStatus;
  class UnusedStatus;

  int m_ItemId = 0;
  engine::Ref<engine::SkeletonAnimation> m_SkeletonAnimation;  // the crate's own figure when unset
  std::string m_IdleAnim = "idle", m_LandAnim = "land", m_OpenAnim = "open", m_FallAnim = "fall";
  float m_DropSpeed = 10;
  PickTargets m_PickTarget = PickTargets::Soldiers;
  BuffTypes m_BuffType = BuffTypes::Unknown;
  BuffTargets m_BuffTarget = BuffTargets::Player;
  HandleRepetitionPatterns m_HandleRepetitionPattern = HandleRepetitionPatterns::Refresh;
  float m_Amount = 0;
  float m_Duration = 0;
  int m_LayerMask = engine::Layers::MaskOf(engine::Layers::kGround);
  float m_Height = 4;
  float m_Radius = 3;
  engine::ClipRef m_OpenClip, m_AbsorbClip;
  int m_EffectRadius = 0;

  Airdrop();
  Airdrop(const Airdrop& o);
  ~Airdrop() override;

  int Id() const { return m_ItemId; }
  float Radius() const { return m_Radius; }
  PickTargets PickTarget() const { return m_PickTarget; }
  BuffTypes BuffType() const { return m_BuffType; }
  BuffTargets BuffTarget() const { return m_BuffTarget; }
  HandleRepetitionPatterns HandleRepetitionPattern() const { return m_HandleRepetitionPattern; }
  // Unused until the first Show.
  AirdropStates States() const;

  void Initialize(StageManager* _stageManager);
  // The same, then shown at `_position`.
  void Initialize(StageManager* _stageManager, engine::Vector3 _position);
  // Shown at (x, y) of `position`, always at the crate depth, upright, its chute opening.
  void Show(engine::Vector3 position);
  // Whether a unit's box touches the crate; a spent crate touches nothing. `actor` is not asked.
  bool IsCollided(float minx, float miny, float maxx, float maxy, Actor* actor) const;
  // The crate is taken by `actor`: its sound plays and its buff goes out by m_BuffTarget, once;
  // a spent crate gives nothing.
  void DoEffect(Actor* actor);
  // Taken by `actor` (DoEffect), and spent.
  void Pick(Actor* actor);
  void Abandon();
  // One fall step; on meeting the ground the crate stands on it and lands.
  void Movement();
  std::optional<engine::RaycastHit> IsGrounded(engine::Vector3 startPoint, engine::Vector3 endPoint) const;
  void ChangeStatus(AirdropStates state, std::any param = {});

  // The z turn (degrees) that stands a crate square on ground with this normal.
  static float SquareOn(engine::Vector3 normal);

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::SkeletonAnimation* Figure();
  std::shared_ptr<engine::TrackEntry> Play(const std::string& name, bool loop);
  void GiveBuff(Actor* actor);

  StageManager* stageManager = nullptr;
  std::array<std::unique_ptr<AirdropStatus>, 5> statuses;
  AirdropStatus* currStatus = nullptr;
};
