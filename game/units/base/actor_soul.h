#pragma once
// The soul a fallen roster soldier leaves. It flies into view, bounces inside a box in front of
// the camera, speaks after its second bounce and, after its sixth, drifts off to the left bobbing
// up and down. Touched by the aircraft on the way it becomes the soldier's revive icon. It is a
// hittable object only for its size and id: nothing strikes it and no list holds it.
#include "engine/scene/game_object.h"
#include "game/data/save/records.h"
#include "game/units/base/attackable_object.h"

class ActorSoul : public engine::ComponentOf<ActorSoul, AttackableObject> {
 public:
  static constexpr const char* kTypeName = "ActorSoul";

  enum class ActorSoulStates { Move = 0, Leave = 1, Unused = 2 };
  enum class moveType { top = 0, bottom = 1, left = 2, right = 3 };

  engine::Ref<engine::GameObject> m_TalkObj;  // what the soul says, shown from its second bounce
  float Speed = 16;
  int moveNum = 0;

  // The bounce box around the camera (Move) and the bobbing band (Leave).
  static constexpr float mTopY = 40, mBottomY = 10, mLeftX = -50, mRightX = 50;

  void Initialize(BattleWorld* _stageManager, const PlayerDataClass::Actor& _actorinfo, engine::Transform* _transform);
  void Show(const PlayerDataClass::Actor& _actorinfo, engine::Transform* _transform);
  void ChangeStatus(ActorSoulStates state);
  ActorSoulStates States() const { return states; }
  const PlayerDataClass::Actor& ActorInfo() const { return mActorInfo; }
  // Strict overlap of the two boxes (edges that only meet do not touch).
  static bool IsCollided(const AttackableObject& obj1, const AttackableObject& obj2);
  using AttackableObject::IsCollided;
  void CreateReviveItem();

  void Awake() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

  ActorSoul() = default;
  ActorSoul(const ActorSoul& o) : engine::ComponentOf<ActorSoul, AttackableObject>(o), m_TalkObj(o.m_TalkObj), Speed(o.Speed) {}

 private:
  // The next heading: at the camera while flying in, then at a random point above and a little
  // left of its centre.
  engine::Vector3 GetDirection(bool isStart);
  void UpdateMove();
  void UpdateLeave();
  void TouchPlane();
  float ScrollX() const;

  BattleWorld* mStageManager = nullptr;
  PlayerDataClass::Actor mActorInfo;
  ActorSoulStates states = ActorSoulStates::Unused;
  engine::Vector3 mMoveVector{};
  moveType type = moveType::bottom, leaveType = moveType::left;
  bool isStart = true;
  float speedY = 0;
};
