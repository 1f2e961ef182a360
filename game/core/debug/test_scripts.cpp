/*
 * These components set themselves up in Start or Awake and then act from Update. The two ballistic
 * ones, Bullet and Parabolic, share one model: a constant speed along the straight line to the
 * target, plus a vertical speed that starts at gravity times half the flight time and so passes
 * zero halfway. Bullet steps once a frame and searches for contacts itself, while Parabolic saves
 * up frame time and spends it in fixed steps. The two skeleton scripts depend on Awake running
 * before Start, because Start looks up the bone on the skeleton that Awake fills in, and both aim
 * through AimBoneAtPointer.
 */
#include "game/core/debug/test_scripts.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/core/helper.h"

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

// ---- TestCamera --------------------------------------------------------------------------------

std::vector<std::string> TestCamera::ArithmeticLines() {
  const std::string a = kA, b = kB;
  const std::string product = Helper::Mutiply("003234", "56");
  // The operands go into the arithmetic as they stand; ReverseNumber is applied just to the text
  // that is shown, and NumberToUnitNumber gets the unreversed string.
  auto n = [](std::string_view s) { return Helper::ReverseNumber(s); };
  return {
      Helper::NumberToUnitNumber(a),
      n(a) + " + " + n(b) + " = " + n(Helper::Add(a, b)),
      n(a) + " - " + n(b) + " = " + n(Helper::Sub(a, b)),
      n("03423") + " * " + std::to_string(5) + " = " + n(Helper::Mutiply("03423", 5)),
      n("003234") + " * " + n("56") + " = " + n(product),
      n(product) + " = " + Helper::NumberToUnitNumber(product),
  };
}

void TestCamera::Start() {
  for (const std::string& line : ArithmeticLines()) engine::Log::Info(line);
}

void TestCamera::Update() {
  if (Input::GetKeyDown(KeyCode::Space)) Shake();
}

void TestCamera::Shake() { engine::Tweens::ShakePosition(transform(), 0.1f, Vector3(0, 1, 0), 10, 90, false, true); }

// ---- TestMove ----------------------------------------------------------------------------------

void TestMove::Start() {
  mCharacterController = GetComponent<engine::CharacterController>();
  // Update scales these by 10, so a walking step goes 10 units per second sideways and 2000 down,
  // which pushes the controller against the ground as it walks.
  mRightV = Vector3(1, -200, 0);
  mLeftV = Vector3(-1, -200, 0);
}

void TestMove::Update() {
  if (!mCharacterController) return;
  const float dt = engine::Time::deltaTime();
  // With both arrows held, right wins.
  if (Input::GetKey(KeyCode::RightArrow)) mCharacterController->Move(mRightV * 10 * dt);
  else if (Input::GetKey(KeyCode::LeftArrow)) mCharacterController->Move(mLeftV * 10 * dt);
  // Asked after the walking step, so that step's own downward push can already have landed the
  // controller. The fall has a constant speed of 100 units per second and does not build up.
  if (!mCharacterController->isGrounded()) mCharacterController->Move(Vector3(0, -100, 0) * dt);
}

// ---- TestShoot and Bullet ----------------------------------------------------------------------

void TestShoot::Update() {
  if (Input::GetMouseButtonDown(0)) StartRoutine(CreateBullet());
}

engine::Routine TestShoot::CreateBullet() {
  co_await engine::WaitForSeconds(0.1f);
  // Looked up after the wait, so the null check covers the very pointer that is cloned below.
  const engine::GameObject* bulletTemplate = m_Bullet.Get();
  if (!bulletTemplate) {
    engine::Log::Error("TestShoot: no bullet template");
    co_return;
  }
  engine::GameObject* bullet = engine::Instantiate(*bulletTemplate);
  // The position must be set before the bullet starts to fly: Bullet::Start takes its flight time
  // and direction from where it stands.
  bullet->transform().setPosition(kSpawnPoint);
  bullet->SetActive(true);
}

float TestShoot::GetSpeed(Vector3 startPoint, Vector3 endPoint, float angle) {
  // Only the horizontal distance counts; a difference in height has no effect on the result.
  const float dx = startPoint.x - endPoint.x;
  const float s = std::sin(angle), c = std::cos(angle);
  const float r = 20 * s * c * std::fabs(dx);
  // r is negative when sine and cosine differ in sign, as between 90 and 180 degrees. Its root
  // would not be a number, so 0 is returned instead.
  if (r < 0) {
    engine::Log::Info("错误");
    return 0;
  }
  const float v = 0.5f * s * c * std::sqrt(r);
  engine::Log::Info(std::to_string(v));
  return v;
}

// The range on level ground solved for speed, with gravity taken as 10: dx = v * v * 2 * s * c /
// 10, so v * v = 5 * dx / (s * c). At 45 degrees and a distance of 40 this gives sqrt(200 / 0.5) =
// 20.
float TestShoot::GetSpeed2(Vector3 startPoint, Vector3 endPoint, float angle) {
  const float dx = startPoint.x - endPoint.x;
  const float s = std::sin(angle), c = std::cos(angle);
  return std::sqrt(std::fabs(5 * dx / (c * s)));
}

void Bullet::Start() {
  speed = std::max(engine::Random::Range(speed - 10, speed + 10), kMinSpeed);
  const Vector3 position = transform().position();
  // t is half the flight time. A distance of 40 at speed 10 gives t = 2, a vertical speed of 19.6
  // and a first angle of about 63 degrees; the vertical speed is 0 after 2 s and -19.6 after 4 s.
  const float t = Vector3::Distance(position, target) / speed * 0.5f;
  verticalSpeed = 9.8f * t;
  angle = std::atan(verticalSpeed / speed) * engine::kRad2Deg;
  Vector3 euler = transform().eulerAngles();
  transform().setEulerAngles(Vector3(euler.x, euler.y, angle));
  angleSpeed = t > 0 ? angle / t : 0;
  // Kept at full length; Update normalizes it before applying the speed.
  moveDirection = target - position;
}

void Bullet::Update() {
  // The flight ends for good at height 0 or below, or once stuck. A bullet that starts at or below
  // 0 never moves.
  if (transform().position().y <= 0 || isCollider) return;
  const float dt = engine::Time::deltaTime();
  time += dt;
  // time already includes this frame, so the speed at the frame's end is used for the whole frame
  // and the arc varies a little with the frame rate.
  const float v = verticalSpeed - 9.8f * time;
  transform().Translate(moveDirection.Normalized() * speed * dt);
  transform().Translate(Vector3(0, v, 0) * dt);
  angle = std::atan(v / speed) * engine::kRad2Deg;
  Vector3 euler = transform().eulerAngles();
  transform().setEulerAngles(Vector3(euler.x, euler.y, angle));
  CheckContacts();
}

// There is no contact callback in our physics: the bullet looks for boxes that its own box has
// started to overlap this frame.
void Bullet::CheckContacts() {
  auto* own = GetComponent<engine::BoxCollider>();
  if (!own || !own->isActiveAndEnabled()) return;
  const engine::Bounds2D mine = own->bounds();
  std::vector<const engine::GameObject*> now;
  for (engine::BoxCollider* other : engine::Physics::colliders()) {
    if (other == own || !other->isActiveAndEnabled()) continue;
    const engine::Bounds2D b = other->bounds();
    // Compares x and y only, and boxes whose edges just meet count as overlapping.
    const bool overlap = mine.min.x <= b.max.x && b.min.x <= mine.max.x && mine.min.y <= b.max.y && b.min.y <= mine.max.y;
    if (!overlap) continue;
    now.push_back(other->gameObject());
    // touching_ holds last frame's objects, so a lasting overlap is reported once. Its pointers
    // are only compared, never followed.
    if (std::find(touching_.begin(), touching_.end(), other->gameObject()) == touching_.end())
      OnContact(*other->gameObject());
    // The bullet sticks in the first match in collider order. The list is then incomplete, which
    // does not matter because Update returns early from now on.
    if (isCollider) break;
  }
  touching_ = std::move(now);
}

void Bullet::OnContact(engine::GameObject& other) {
  if (other.tag != "Evil") return;
  isCollider = true;
  transform().SetParent(&other.transform(), true);
}

// ---- test1 and Parabolic -----------------------------------------------------------------------

void test1::Start() {
  // The offset is (-37, 18), so the log shows sqrt(1693), about 41.1461.
  const float d = (Vector3(-44, 21.5f, 0) - Vector3(-7, 3.5f, 0)).Magnitude();
  std::ostringstream out;
  out << d;
  engine::Log::Info(out.str());
}

void Parabolic::Start() {
  const engine::GameObject* t = target.Get();
  if (!t) {
    engine::Log::Error("Parabolic: no target");
    return;
  }
  const Vector3 position = transform().position();
  const Vector3 to = t->transform().position();
  const float d = Vector3::Distance(position, to);
  need_direction = (to - position).Normalized();
  // Half the flight time times g: a distance of 60 at speed 30 takes 2 s, so the object starts
  // upwards at 9.81 and its vertical speed is used up after 1 s.
  verticalSpeed = g * (d / horizontalSpeed * 0.5f);
  std::ostringstream out;
  // For the log only; the flight uses need_direction. atan sees just the slope, so a target up and
  // to the left gives a negative angle.
  out << std::atan((to.y - position.y) / (to.x - position.x)) * 180 / 3.1415927f;
  engine::Log::Info(out.str());
  beforPos = position;
}

void Parabolic::Update() {
  accumulator_ += engine::Time::deltaTime();
  // The rest is carried over to later frames: a frame of 0.05 s runs two steps and leaves 0.01 s.
  while (accumulator_ >= kFixedStep) {
    accumulator_ -= kFixedStep;
    FixedUpdate(kFixedStep);
  }
}

void Parabolic::FixedUpdate(float delta) {
  // Gravity is applied before the move, so the first step of a 9.81 launch already moves at
  // 9.6138.
  verticalSpeed -= g * delta;
  transform().Translate(need_direction * horizontalSpeed * delta);
  transform().Translate(Vector3(0, verticalSpeed, 0) * delta);
  Vector3 euler = transform().eulerAngles();
  transform().setEulerAngles(Vector3(euler.x, euler.y, std::atan(verticalSpeed / horizontalSpeed) * engine::kRad2Deg));
  beforPos = transform().position();
}

// ---- TargetController and test2 ----------------------------------------------------------------

void TargetController::AimBoneAtPointer(engine::SkeletonAnimation& skeleton, engine::Bone& bone,
                                        const engine::Camera& camera) {
  const Vector3 world = camera.ScreenToWorldPoint(Input::mousePosition());
  const Vector3 local = skeleton.transform().InverseTransformPoint(world);
  // The scale carries a flip over to the bone: with ScaleX at -1, a local x of 3 becomes -3.
  bone.SetLocalPosition({local.x * skeleton.skeleton().ScaleX, local.y * skeleton.skeleton().ScaleY});
}

void TargetController::Awake() {
  if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
}

void TargetController::Start() {
  // A missing skeleton leaves bone null too, and ends in the same error line.
  if (engine::SkeletonAnimation* s = skeletonAnimation.Get()) bone = s->FindBone(boneName);
  if (!bone) engine::Log::Error("TargetController: no bone " + boneName);
}

void TargetController::Update() {
  engine::SkeletonAnimation* s = skeletonAnimation.Get();
  const engine::Camera* cam = camera.Get();
  if (!Input::GetMouseButtonDown(0) || !s || !bone || !cam) return;
  AimBoneAtPointer(*s, *bone, *cam);
}

void test2::Awake() {
  if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
}

void test2::Start() {
  engine::SkeletonAnimation* s = skeletonAnimation.Get();
  if (!s) return;
  bone = s->FindBone(boneName);
  if (!bone) engine::Log::Error("test2: no bone " + boneName);
  // The listener is held by the animation state, so it goes through a Ref and does nothing once
  // this script is gone.
  engine::Ref<test2> self(this);
  s->state().AddCompleteListener([self](engine::TrackEntry& entry) {
    if (test2* t = self.Get()) t->HandleAnimationComplete(entry.animationName());
  });
}

void test2::Update() {
  engine::SkeletonAnimation* s = skeletonAnimation.Get();
  if (!Input::GetMouseButtonDown(0) || !s) return;
  s->state().SetAnimation(0, aim, false);
  // The aim animation plays even without a bone or camera; only the pointing is left out.
  if (bone && camera) TargetController::AimBoneAtPointer(*s, *bone, *camera.Get());
}

// The complete listener drives the sequence: the end of aim starts shoot on the same track, and
// the end of shoot resets the bone. Neither loops, so the chain rests there until the next click.
void test2::HandleAnimationComplete(const std::string& animationName) {
  engine::SkeletonAnimation* s = skeletonAnimation.Get();
  if (!s) return;
  if (animationName == aim) {
    isShoot = true;
    s->state().SetAnimation(0, shoot, false);
  } else if (animationName == shoot && bone) {
    bone->SetLocalPosition({5, 1.5f});
  }
}
