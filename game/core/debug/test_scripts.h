#pragma once
// Developer test scripts: small components for trying out one mechanic at a time in a test scene
// (gold arithmetic and a camera shake, keyboard walking, ballistic shots, a distance log). No game
// code refers to them; their output is movement and information lines in the log.
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"

namespace engine {
class CharacterController;
}

// Logs the gold arithmetic at start; the space key shakes its own transform.
class TestCamera : public engine::ComponentOf<TestCamera> {
 public:
  static constexpr const char* kTypeName = "TestCamera";
  static constexpr const char* kA = "0000000000000000001234567897";
  static constexpr const char* kB = "543954973104";

  engine::Ref<engine::GameObject> m_Target;  // never read

  // The six lines Start writes.
  static std::vector<std::string> ArithmeticLines();
  void Start() override;
  void Update() override;
  void Shake();
  void VisitFields(engine::FieldVisitor& v) override { v.Field("m_Target", m_Target); }
};

// The arrow keys walk the object's character controller; off the ground it falls.
class TestMove : public engine::ComponentOf<TestMove> {
 public:
  static constexpr const char* kTypeName = "TestMove";
  engine::CharacterController* mCharacterController = nullptr;
  engine::Vector3 mRightV, mLeftV;
  void Start() override;
  void Update() override;
};

// A click shoots a test bullet 0.1 s later.
class TestShoot : public engine::ComponentOf<TestShoot> {
 public:
  static constexpr const char* kTypeName = "TestShoot";
  static constexpr engine::Vector3 kSpawnPoint{-60, 10, 0};

  engine::Ref<engine::GameObject> m_Bullet;  // the bullet's template

  engine::Routine CreateBullet();
  // Two launch-speed formulas (angle in radians); nothing calls them.
  static float GetSpeed(engine::Vector3 startPoint, engine::Vector3 endPoint, float angle);
  static float GetSpeed2(engine::Vector3 startPoint, engine::Vector3 endPoint, float angle);
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override { v.Field("m_Bullet", m_Bullet); }
};

// The test projectile: a ballistic flight towards `target` that sticks in what is tagged "Evil".
class Bullet : public engine::ComponentOf<Bullet> {
 public:
  static constexpr const char* kTypeName = "Bullet";
  static constexpr float g = 9.8f;
  // A speed drawn as 0 would divide by zero; the flight starts at least this fast.
  static constexpr float kMinSpeed = 0.01f;

  engine::Vector3 target;
  float speed = 10;
  float verticalSpeed = 0;
  engine::Vector3 moveDirection;
  float angleSpeed = 0;  // never read
  float angle = 0;
  bool isCollider = false;
  float time = 0;

  void Start() override;
  void Update() override;
  // Contact with another object's collider: stuck to it when it is tagged "Evil".
  void OnContact(engine::GameObject& other);
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("target", target);
    v.Field("speed", speed);
  }

 private:
  void CheckContacts();
  std::vector<const engine::GameObject*> touching_;
};

// Logs a distance at start.
class test1 : public engine::ComponentOf<test1> {
 public:
  static constexpr const char* kTypeName = "test1";
  engine::Ref<engine::GameObject> m_skeletonAnimation, m_Bullet;  // never read
  void Start() override;
};

// A ballistic flight on a fixed-rate step towards `target`.
class Parabolic : public engine::ComponentOf<Parabolic> {
 public:
  static constexpr const char* kTypeName = "Parabolic";
  static constexpr float kFixedStep = 0.02f;

  float horizontalSpeed = 30;
  engine::Ref<engine::GameObject> target;
  float verticalSpeed = 0;
  float g = 9.81f;
  engine::Vector3 need_direction;
  engine::Vector3 beforPos;  // never read

  void Start() override;
  // The fixed-rate steps that the frame's time covers run here, each of kFixedStep.
  void Update() override;
  void FixedUpdate(float delta);
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("horizontalSpeed", horizontalSpeed);
    v.Field("target", target);
    v.Field("g", g);
  }

 private:
  float accumulator_ = 0;
};

// A click points the skeleton's bone at the pointer.
class TargetController : public engine::ComponentOf<TargetController> {
 public:
  static constexpr const char* kTypeName = "TargetController";

  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  std::string boneName;
  engine::Ref<engine::Camera> camera;
  engine::Bone* bone = nullptr;

  TargetController() = default;
  TargetController(const TargetController& o)
      : ComponentOf(o), skeletonAnimation(o.skeletonAnimation), boneName(o.boneName), camera(o.camera) {}

  // There is no editor to validate settings in: the skeleton is looked up when the script wakes.
  void Awake() override;
  void Start() override;
  void Update() override;
  // Moves the bone to where the pointer is, in the skeleton's space and scale.
  static void AimBoneAtPointer(engine::SkeletonAnimation& skeleton, engine::Bone& bone, const engine::Camera& camera);
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("skeletonAnimation", skeletonAnimation);
    v.Field("boneName", boneName);
    v.Field("camera", camera);
  }
};

// A click aims (the aim animation) and points the bone; when the aim ends the skeleton shoots,
// and when the shot ends the bone goes back to (5, 1.5). Our figures switch animations at once:
// the shot's mix settings and the empty animation that fades the second track out have nothing
// to act on here.
class test2 : public engine::ComponentOf<test2> {
 public:
  static constexpr const char* kTypeName = "test2";

  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  std::string shoot, aim, boneName;
  engine::Ref<engine::Camera> camera;
  engine::Bone* bone = nullptr;
  bool isShoot = false;

  test2() = default;
  test2(const test2& o)
      : ComponentOf(o), skeletonAnimation(o.skeletonAnimation), shoot(o.shoot), aim(o.aim), boneName(o.boneName),
        camera(o.camera) {}

  void Awake() override;
  void Start() override;
  void Update() override;
  void HandleAnimationComplete(const std::string& animationName);
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("skeletonAnimation", skeletonAnimation);
    v.Field("shoot", shoot);
    v.Field("aim", aim);
    v.Field("boneName", boneName);
    v.Field("camera", camera);
  }
};
