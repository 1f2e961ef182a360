#pragma once
// The battle camera: it carries the view to the right at a fixed speed, halts while a live enemy
// stands at or before a line a little ahead of the view's centre, tells the driver when the view
// enters the next ground block, runs a block's scripted events with time frozen, sends the
// aircraft off when the final block is cleared and, three seconds later, asks for Finish.
// Its world x is the centre of the view, the measure of everything in the battle.
#include <any>
#include <array>
#include <memory>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/stage/block_event.h"

class AttackableObject;
class Block;
class Plane;
class StageManager;

class CameraController : public engine::ComponentOf<CameraController> {
 public:
  static constexpr const char* kTypeName = "CameraController";

  enum class CameraStates { Loading = 0, GameStart = 1, GameEnd = 2, GameComplete = 3, Moving = 4, Final = 5, Event = 6 };
  static constexpr int kStateCount = 7;

  class CameraStatus {
   public:
    CameraStatus(CameraController& owner, CameraStates states) : owner(owner), states(states) {}
    virtual ~CameraStatus() = default;
    virtual void Enter(std::any param) { (void)param; }
    virtual void Update() {}
    CameraController& Owner() const { return owner; }
    CameraStates States() const { return states; }

   protected:
    CameraController& owner;
    const CameraStates states;
  };
  class LoadingStatus;
  class GameStartStatus;
  class GameEndStatus;
  class GameCompleteStatus;
  class ScrollStatus;
  class MovingStatus;
  class FinalStatus;
  class EventStatus;

  // The Event state's argument: the state to enter when the list is done, and its argument.
  struct JumpStatusParam {
    CameraStates nextStates = CameraStates::Moving;
    std::any param;
  };

  engine::Ref<StageManager> m_StageManager;
  float m_Speed = 10;

  CameraController();
  CameraController(const CameraController& o);
  ~CameraController() override;

  float Speed() const { return speed; }
  engine::Vector3 Velocity() const { return velocity; }
  CameraStates States() const;
  Plane* GetPlane() const { return plane; }
  float StopLine() const { return stopline; }
  StageManager* GetStageManager() const;
  float X() const;

  void ChangeStatus(CameraStates states, std::any param = {});
  void OnStageLoadFinish(Plane* _plane);
  // The final block is cleared: its closing list (if any), then GameComplete. A list running
  // now plays to its end first (time stays frozen until it ends, so the complete state would
  // otherwise never count its seconds).
  void OnGameComplete(const BlockEventList& events, Block* block);
  void OnSpeakClick();
  // The first live enemy of the driver's list at or before the line, in list order.
  AttackableObject* SearchTarget(float stopWorldLine) const;
  void Shake();

  void Awake() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  friend class ScrollStatus;
  friend class MovingStatus;
  friend class EventStatus;
  void CreateStatuses();
  void CompleteNow(const BlockEventList& events, Block* block);

  Plane* plane = nullptr;
  engine::Vector3 velocity{};
  float speed = 0;
  float stopline = 0;
  std::array<std::unique_ptr<CameraStatus>, kStateCount> statuses;
  CameraStatus* currStatus = nullptr;
  engine::Tween shakeTween_;
};
