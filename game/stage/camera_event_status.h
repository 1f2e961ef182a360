#pragma once
// The camera's Event state: runs one ground block's scripted event list with time frozen, one
// event after another, then enters the state it was given. Waits count unscaled time and start
// only once every scripted move or removal of the event has reported back. A selected object
// that is dead or gone counts as reported, so a list never waits for a report that cannot come.
#include <memory>
#include <vector>

#include "engine/scene/object.h"
#include "game/stage/camera_controller.h"
#include "game/units/base/attackable_object.h"

class Actor;

class CameraController::EventStatus final : public CameraController::CameraStatus {
 public:
  explicit EventStatus(CameraController& o);

  void SetEvents(BlockEventList list, Block* b);
  void Enter(std::any param) override;
  void Update() override;
  void ExcuteEvent();
  void CancelEvent();
  void PickupActors(const BlockEvent& be);
  void OnSpeakClick();
  // The battle was won while this list runs: once it ends, the closing list and GameComplete
  // follow in place of the state it was given.
  void CompleteAfter(BlockEventList closing, Block* b);

  // For tests and the driver.
  bool IsTargetPlane() const { return isTargetPlane; }
  std::vector<Actor*> Selection() const;
  int CurrentEventCounter() const { return currentEventCounter; }
  const BlockEvent* CurrentEvent() const { return currentEvent; }
  size_t Index() const { return index; }

 private:
  // One scripted move or removal the current event waits for.
  struct Pending {
    engine::Ref<AttackableObject> object;
    bool reported = false;
  };
  // The completion callback of pending entry `i` of the current event; a late report of an
  // earlier event, or of a runner that is gone, is ignored.
  AttackableObject::EventCallback Reporter(size_t i);
  void Report(size_t i);
  void AwaitReports(const std::vector<AttackableObject*>& objects);
  void CountLostReports();
  void Say(bool begin);

  BlockEventList events;
  Block* block = nullptr;
  JumpStatusParam nextStatus;
  bool completeAfter = false;
  BlockEventList closingEvents;
  Block* closingBlock = nullptr;
  size_t index = 0;
  const BlockEvent* currentEvent = nullptr;
  float currentEventTimer = 0;
  int currentEventCounter = 0;
  bool isTargetPlane = false;
  std::vector<engine::Ref<Actor>> actors;
  std::vector<Pending> pending;
  int generation = 0;
  std::shared_ptr<int> life = std::make_shared<int>(0);
};
