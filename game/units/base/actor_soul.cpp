/*
 * Moves a soul around the camera and, when the plane overlaps it, hands its soldier's record to
 * the battle for a revive item. Initialize or Show puts it in Move, Update advances it according
 * to its state, and Move gives way to Leave after enough bounces. A touch in either state ends in
 * Unused with the object switched off. moveNum, raised by each call to GetDirection, times both
 * the speech and the departure.
 */
#include "game/units/base/actor_soul.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/aircraft/plane.h"
#include "game/stage/camera_controller.h"
#include "game/battle/battle_world.h"

void ActorSoul::VisitFields(engine::FieldVisitor& v) {
  engine::Behaviour::VisitFields(v);
  v.Field("m_TalkObj", m_TalkObj);
  v.Field("Speed", Speed);
}

void ActorSoul::Awake() {
  if (engine::GameObject* talk = m_TalkObj.Get()) talk->SetActive(false);
}

void ActorSoul::Initialize(BattleWorld* _stageManager, const PlayerDataClass::Actor& _actorinfo, engine::Transform* _transform) {
  mStageManager = _stageManager;
  InitAttackableObject(10, 10, 10, Side::Justice);
  Show(_actorinfo, _transform);
}

void ActorSoul::Show(const PlayerDataClass::Actor& _actorinfo, engine::Transform* _transform) {
  if (engine::GameObject* talk = m_TalkObj.Get()) talk->SetActive(false);
  // The counter and the position must be set before ChangeStatus, which picks the first heading
  // from where the soul stands and counts it as number 1.
  moveNum = 0;
  mActorInfo = _actorinfo;
  if (_transform) gameObject()->transform().setPosition(_transform->position());
  ChangeStatus(ActorSoulStates::Move);
  gameObject()->SetActive(true);
}

void ActorSoul::ChangeStatus(ActorSoulStates state) {
  // A dead soul keeps its state, whatever is asked for.
  if (dead) return;
  states = state;
  switch (state) {
    case ActorSoulStates::Move:
      mMoveVector = GetDirection(true);
      type = moveType::bottom;
      isStart = true;
      speedY = Speed;
      break;
    case ActorSoulStates::Leave:
      speedY = Speed;
      break;
    case ActorSoulStates::Unused:
      break;
  }
}

// Positions are taken as box centres on both axes. Widths of 10 and 6 overlap when the centres are
// less than 8 apart.
bool ActorSoul::IsCollided(const AttackableObject& a, const AttackableObject& b) {
  const engine::Vector3 p = a.position(), q = b.position();
  return std::fabs(p.x - q.x) < (a.Width + b.Width) / 2 && std::fabs(p.y - q.y) < (a.Height + b.Height) / 2;
}

void ActorSoul::CreateReviveItem() {
  if (mStageManager) mStageManager->CreateReviveItem(mActorInfo);
  ChangeStatus(ActorSoulStates::Unused);
  gameObject()->SetActive(false);
}

engine::Vector3 ActorSoul::GetDirection(bool start) {
  // Heading 1 is the flight in and heading 2 the first bounce, so 3 is the second bounce.
  if (++moveNum == 3)
    if (engine::GameObject* talk = m_TalkObj.Get()) talk->SetActive(true);
  CameraController* cam = mStageManager ? mStageManager->GetCameraController() : nullptr;
  const engine::Vector3 c = cam ? cam->gameObject()->transform().position() : engine::Vector3{};
  engine::Vector3 target = c;
  if (!start) target = {c.x + static_cast<float>(engine::Random::Range(-40, 0)), c.y + static_cast<float>(engine::Random::Range(10, 20)), 0};
  const engine::Vector3 p = position();
  // Going through the angle gives a heading of length 1, so the distance to the target does not
  // affect the speed.
  const float th = std::atan2(target.y - p.y, target.x - p.x);
  return {std::cos(th), std::sin(th), 0};
}

float ActorSoul::ScrollX() const {
  CameraController* cam = mStageManager ? mStageManager->GetCameraController() : nullptr;
  if (!cam || cam->States() != CameraController::CameraStates::Moving) return 0;
  return cam->Velocity().x;
}

void ActorSoul::Update() {
  if (states == ActorSoulStates::Move) UpdateMove();
  else if (states == ActorSoulStates::Leave) UpdateLeave();
}

void ActorSoul::UpdateMove() {
  CameraController* cam = mStageManager ? mStageManager->GetCameraController() : nullptr;
  const engine::Vector3 c = cam ? cam->gameObject()->transform().position() : engine::Vector3{};
  const engine::Vector3 p = position();
  if (isStart) {
    // Edges are ignored until the soul has been strictly inside the box, otherwise it would bounce
    // while still flying in from outside.
    if (p.x > c.x + mLeftX && p.x < c.x + mRightX && p.y > c.y + mBottomY && p.y < c.y + mTopY) isStart = false;
  } else {
    // moveNum reaches 7 on the sixth bounce, and the switch follows on the next update.
    if (moveNum > 6) {
      ChangeStatus(ActorSoulStates::Leave);
      return;
    }
    // type remembers the last edge crossed, so a soul still outside it on the following frames
    // does not pick a new heading each time. One edge is handled per frame, the sides before top
    // and bottom.
    if (p.x > c.x + mRightX && type != moveType::right) type = moveType::right, mMoveVector = GetDirection(false);
    else if (p.x < c.x + mLeftX && type != moveType::left) type = moveType::left, mMoveVector = GetDirection(false);
    else if (p.y > c.y + mTopY && type != moveType::top) type = moveType::top, mMoveVector = GetDirection(false);
    else if (p.y < c.y + mBottomY && type != moveType::bottom) type = moveType::bottom, mMoveVector = GetDirection(false);
  }
  // The soul keeps up with the scrolling camera on top of its own speed.
  const float v = ScrollX();
  // With a scroll of 5 and Speed 16, a heading straight right moves at 21 and one straight left at
  // 11, which is 16 either way as seen from the camera.
  const float speedX = mMoveVector.x > 0 ? v + Speed : v - Speed;
  gameObject()->transform().Translate(engine::Vector3{mMoveVector.x * std::fabs(speedX), mMoveVector.y * std::fabs(Speed), 0} *
                                      engine::Time::deltaTime());
  TouchPlane();
}

void ActorSoul::UpdateLeave() {
  const float y = position().y;
  // Here the band is compared with world height, not with the camera's as in UpdateMove. leaveType
  // begins as left, so either edge can cause the first turn.
  if (y > mTopY && leaveType != moveType::top) leaveType = moveType::top, speedY = -Speed;
  else if (y < mBottomY && leaveType != moveType::bottom) leaveType = moveType::bottom, speedY = Speed;
  gameObject()->transform().Translate(engine::Vector3{ScrollX() - Speed, speedY, 0} * engine::Time::deltaTime());
  TouchPlane();
}

// Called after the step, so the test uses the position just reached.
void ActorSoul::TouchPlane() {
  Plane* plane = mStageManager ? mStageManager->GetPlane() : nullptr;
  if (plane && IsCollided(*this, *plane)) CreateReviveItem();
}
