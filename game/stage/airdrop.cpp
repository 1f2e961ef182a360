/*
 * Takes a supply crate through its states: it opens its chute while falling, falls, lands, waits,
 * and is switched off once taken or given up. Initialize builds one object for each state, Update
 * passes the frame to the current one, and ChangeStatus swaps it and calls Enter at once, even in
 * the middle of a state's own Update. Each fall step tests the line from the old position to the
 * new one, so a fast crate does not skip through the ground. A spent crate keeps its states, and
 * Show can start it again.
 */
#include "game/stage/airdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/aircraft/plane.h"
#include "game/core/sound/audio_manager.h"
#include "game/stage/stage_manager.h"
#include "game/units/base/actor.h"
#include "game/units/base/actor_group.h"

namespace {
void PlayClip(const engine::ClipRef& clip) {
  if (clip) AudioManager::Instance().PlaySound(clip, 1, false);
}
}  // namespace

// The chute opens while the crate already falls; ground met first lands it at once.
class Airdrop::OpenStatus final : public Airdrop::AirdropStatus {
 public:
  explicit OpenStatus(Airdrop& owner) : AirdropStatus(owner, AirdropStates::Open) {}
  void Enter(std::any) override {
    trackEntry = owner.Play(owner.m_OpenAnim, false);
    PlayClip(owner.m_OpenClip);
  }
  void Update() override {
    owner.Movement();
    // Movement may have met the ground and entered Land already; without this return a finished
    // opening animation would send the landed crate back to Fall.
    if (owner.currStatus != this) return;
    // Without a usable figure there is no track entry, and the crate goes on at once instead of
    // waiting for an animation that never ends.
    if (!trackEntry || trackEntry->IsComplete()) owner.ChangeStatus(AirdropStates::Fall);
  }

 private:
  std::shared_ptr<engine::TrackEntry> trackEntry;
};

// Has no way out of its own: Movement changes to Land when the step meets the ground, and until
// then the crate keeps sinking.
class Airdrop::FallStatus final : public Airdrop::AirdropStatus {
 public:
  explicit FallStatus(Airdrop& owner) : AirdropStatus(owner, AirdropStates::Fall) {}
  void Enter(std::any) override { owner.Play(owner.m_FallAnim, true); }
  void Update() override { owner.Movement(); }
};

// Packs the chute away; the crate can already be taken meanwhile.
class Airdrop::LandStatus final : public Airdrop::AirdropStatus {
 public:
  explicit LandStatus(Airdrop& owner) : AirdropStatus(owner, AirdropStates::Land) {}
  void Enter(std::any) override { trackEntry = owner.Play(owner.m_LandAnim, false); }
  void Update() override {
    // As in the open state, a missing track entry counts as a finished animation.
    if (!trackEntry || trackEntry->IsComplete()) owner.ChangeStatus(AirdropStates::Idle);
  }

 private:
  std::shared_ptr<engine::TrackEntry> trackEntry;
};

// Needs no Update, since the crate only waits to be taken or abandoned.
class Airdrop::IdleStatus final : public Airdrop::AirdropStatus {
 public:
  explicit IdleStatus(Airdrop& owner) : AirdropStatus(owner, AirdropStates::Idle) {}
  void Enter(std::any) override { owner.Play(owner.m_IdleAnim, true); }
};

class Airdrop::UnusedStatus final : public Airdrop::AirdropStatus {
 public:
  explicit UnusedStatus(Airdrop& owner) : AirdropStatus(owner, AirdropStates::Unused) {}
  void Enter(std::any) override { owner.gameObject()->SetActive(false); }
  // If the object is made active by other means than Show, the next update switches it off again.
  void Update() override { owner.gameObject()->SetActive(false); }
};

Airdrop::Airdrop() = default;
// A copy takes the template values; its states are built when the pool initializes it.
Airdrop::Airdrop(const Airdrop& o)
    : ComponentOf(o), m_ItemId(o.m_ItemId), m_SkeletonAnimation(o.m_SkeletonAnimation), m_IdleAnim(o.m_IdleAnim),
      m_LandAnim(o.m_LandAnim), m_OpenAnim(o.m_OpenAnim), m_FallAnim(o.m_FallAnim), m_DropSpeed(o.m_DropSpeed),
      m_PickTarget(o.m_PickTarget), m_BuffType(o.m_BuffType), m_BuffTarget(o.m_BuffTarget),
      m_HandleRepetitionPattern(o.m_HandleRepetitionPattern), m_Amount(o.m_Amount), m_Duration(o.m_Duration),
      m_LayerMask(o.m_LayerMask), m_Height(o.m_Height), m_Radius(o.m_Radius), m_OpenClip(o.m_OpenClip),
      m_AbsorbClip(o.m_AbsorbClip), m_EffectRadius(o.m_EffectRadius) {}
Airdrop::~Airdrop() = default;

// Visits the same settings that the copy constructor copies, so a new setting belongs in both. The
// stage manager and the states are runtime data and stay out of both.
void Airdrop::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_ItemId", m_ItemId);
  v.Field("m_SkeletonAnimation", m_SkeletonAnimation);
  v.Field("m_IdleAnim", m_IdleAnim);
  v.Field("m_LandAnim", m_LandAnim);
  v.Field("m_OpenAnim", m_OpenAnim);
  v.Field("m_FallAnim", m_FallAnim);
  v.Field("m_DropSpeed", m_DropSpeed);
  v.Field("m_PickTarget", m_PickTarget);
  v.Field("m_BuffType", m_BuffType);
  v.Field("m_BuffTarget", m_BuffTarget);
  v.Field("m_HandleRepetitionPattern", m_HandleRepetitionPattern);
  v.Field("m_Amount", m_Amount);
  v.Field("m_Duration", m_Duration);
  v.Field("m_LayerMask", m_LayerMask);
  v.Field("m_Height", m_Height);
  v.Field("m_Radius", m_Radius);
  v.Field("m_OpenClip", m_OpenClip.ref());
  v.Field("m_AbsorbClip", m_AbsorbClip.ref());
  v.Field("m_EffectRadius", m_EffectRadius);
}

Airdrop::AirdropStates Airdrop::States() const { return currStatus ? currStatus->States() : AirdropStates::Unused; }

void Airdrop::Initialize(StageManager* _stageManager) {
  stageManager = _stageManager;
  // The order must follow the numbers of AirdropStates, because ChangeStatus uses the number as
  // the index: Idle is 3 and sits fourth. Filling the array destroys earlier state objects, so
  // currStatus has to be set again through ChangeStatus or Show before it is used.
  statuses = {std::make_unique<OpenStatus>(*this), std::make_unique<FallStatus>(*this),
              std::make_unique<LandStatus>(*this), std::make_unique<IdleStatus>(*this),
              std::make_unique<UnusedStatus>(*this)};
}

void Airdrop::Initialize(StageManager* _stageManager, engine::Vector3 _position) {
  Initialize(_stageManager);
  Show(_position);
}

void Airdrop::Show(engine::Vector3 position) {
  // A copied crate starts without states, so they are built here if Initialize has not run. The
  // stage manager may then still be null, in which case GiveBuff gives nothing.
  if (!statuses[0]) Initialize(stageManager);
  gameObject()->SetActive(true);
  engine::Transform& t = gameObject()->transform();
  t.setPosition({position.x, position.y, kDepth});
  // A reused crate may still carry the tilt of its last landing.
  t.setEulerAngles({0, 0, 0});
  ChangeStatus(AirdropStates::Open);
}

// A number out of range or a state not yet built leaves the current state in place, and that state
// is entered again. With no current state nothing happens. Asking for the state already held also
// runs its Enter anew.
void Airdrop::ChangeStatus(AirdropStates state, std::any param) {
  const int v = static_cast<int>(state);
  if (v >= 0 && v < static_cast<int>(statuses.size()) && statuses[static_cast<size_t>(v)]) {
    currStatus = statuses[static_cast<size_t>(v)].get();
  }
  if (currStatus) currStatus->Enter(std::move(param));
}

void Airdrop::Update() {
  if (currStatus) currStatus->Update();
}

engine::SkeletonAnimation* Airdrop::Figure() {
  if (!m_SkeletonAnimation) m_SkeletonAnimation = GetComponent<engine::SkeletonAnimation>();
  return m_SkeletonAnimation.Get();
}

// Returns null when there is no usable figure, which the open and land states read as finished.
// The states all play on track 0, so each animation takes the place of the one before.
std::shared_ptr<engine::TrackEntry> Airdrop::Play(const std::string& name, bool loop) {
  engine::SkeletonAnimation* figure = Figure();
  if (!figure || !figure->valid()) return nullptr;
  return figure->SetAnimation(0, name, loop);
}

std::optional<engine::RaycastHit> Airdrop::IsGrounded(engine::Vector3 startPoint, engine::Vector3 endPoint) const {
  return engine::Physics::Linecast(startPoint, endPoint, m_LayerMask);
}

float Airdrop::SquareOn(engine::Vector3 normal) {
  const float len = std::sqrt(normal.x * normal.x + normal.y * normal.y);
  // A normal without x and y parts says nothing about the slope, and dividing by its length would
  // fail.
  if (len <= 0) return 0;
  // The unsigned angle (0 to 180) between the normal and +x; upright ground (90) needs no turn.
  const float a = std::acos(std::clamp(normal.x / len, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
  // A normal of (1, 1) stands at 45 degrees and gives -45, a clockwise turn for ground that falls
  // to the right; (-1, 1) gives 45. The clamp above matters because rounding can push the ratio
  // just past 1, where acos returns NaN.
  return a - 90;
}

void Airdrop::Movement() {
  engine::Transform& t = gameObject()->transform();
  const engine::Vector3 p0 = t.position();
  // At a drop speed of 10 and a frame of 0.05 s the step is 0.5 units.
  const engine::Vector3 p1 = p0 + engine::Vector3{0, -m_DropSpeed * engine::Time::deltaTime(), 0};
  const auto hit = IsGrounded(p0, p1);
  if (!hit) {
    t.setPosition(p1);
    return;
  }
  // The crate takes x and y from the hit but keeps its own z, which holds its drawing depth.
  t.setPosition({hit->point.x, hit->point.y, p0.z});
  t.setEulerAngles({0, 0, SquareOn(hit->normal)});
  ChangeStatus(AirdropStates::Land);
}

bool Airdrop::IsCollided(float minx, float miny, float maxx, float maxy, Actor* actor) const {
  (void)actor;
  if (States() == AirdropStates::Unused) return false;
  const engine::Vector3 p = gameObject()->transform().position();
  // The position is the middle of the crate's foot, so the box reaches m_Radius to each side and
  // m_Height upwards. At (10, 0) with radius 3 and height 4 it covers x 7 to 13 and y 0 to 4, and
  // a unit whose box starts exactly at 13 still touches.
  return !(p.x + m_Radius < minx || maxx < p.x - m_Radius || p.y + m_Height < miny || maxy < p.y);
}

void Airdrop::DoEffect(Actor* actor) {
  if (States() == AirdropStates::Unused) return;
  PlayClip(m_AbsorbClip);
  GiveBuff(actor);
  // From here the check at the top turns away a second taker.
  ChangeStatus(AirdropStates::Unused);
}

void Airdrop::Pick(Actor* actor) {
  DoEffect(actor);
  // After DoEffect the crate is already spent; entering Unused again just repeats the switch-off.
  ChangeStatus(AirdropStates::Unused);
}

void Airdrop::Abandon() { ChangeStatus(AirdropStates::Unused); }

// The rows that start with one named receiver (the aircraft, the taker) give it the buff made
// first; every other receiver gets a fresh one.
void Airdrop::GiveBuff(Actor* actor) {
  std::shared_ptr<Buff> first = Buff::CreateBuff(m_BuffType, m_HandleRepetitionPattern, m_Duration, m_Amount);
  // A type that yields no usable buff ends the call before any receiver is looked at.
  if (!first || first->Type() == BuffTypes::Unknown || !stageManager) return;
  // For the other targets the first buff serves just as the test above. If the named receiver is
  // null or dead, the flag stays false and the next living receiver gets the first buff.
  bool firstGiven = m_BuffTarget != BuffTargets::Player && m_BuffTarget != BuffTargets::SingleSoldier &&
                    m_BuffTarget != BuffTargets::PlayerAndSoldiers;
  auto give = [&](AttackableObject* o) {
    if (!o || o->dead) return;
    o->GetBuff(firstGiven ? Buff::CreateBuff(m_BuffType, m_HandleRepetitionPattern, m_Duration, m_Amount) : first);
    firstGiven = true;
  };
  auto all = [&](const auto& list) {
    // Walks a copy, so a list that changes while buffs are handed out does not break the loop.
    for (auto& ref : std::vector(list)) give(ref.Get());
  };
  auto& soldiers = stageManager->GetActorGroupManager().GetActorList();
  // Without a taker the side is Neutral, for which the group and all-soldiers cases give nothing.
  // A side of Justice or Evil therefore means that actor is not null.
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
        // The taker has had its buff already, and an entry with the same Id counts as the taker
        // too.
        if (!o || o == actor || o->Id() == actor->Id()) continue;
        const engine::Vector3 d = o->position() - at;
        // Compares squares to avoid a root: with an effect radius of 5, a soldier offset by (3, 4,
        // 0) gives 25 against 25 and is still included. A difference in z counts as well.
        if (d.x * d.x + d.y * d.y + d.z * d.z <= r2) give(o);
      }
      break;
    }
    case BuffTargets::GroupSoldiers:
      // A Justice taker without a group gives the buff to nobody. Enemies have no group here, so
      // for an Evil taker the whole enemy list receives it.
      if (camp == Side::Justice && actor->mActorGroup) all(actor->mActorGroup->GetActorList());
      else if (camp == Side::Evil) all(stageManager->Enemies);
      break;
    case BuffTargets::AllSoldiers:
      if (camp == Side::Evil) all(stageManager->Enemies);
      else if (camp == Side::Justice) all(soldiers);
      break;
    // Unlike the two cases above, this one and the next do not ask for the taker's side.
    case BuffTargets::PlayerAndSoldiers:
      give(stageManager->GetPlane());
      all(soldiers);
      break;
    case BuffTargets::Enemies: all(stageManager->Enemies); break;
  }
}
