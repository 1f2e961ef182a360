#pragma once
// The player's three squads and the live and fallen soldier lists of one battle. The live list is
// what every enemy searches.
#include <array>
#include <memory>
#include <vector>

#include "engine/scene/object.h"
#include "game/data/save/records.h"
#include "game/units/base/attackable_object.h"

class ActorGroupManager;

class ActorGroup {
 public:
  ActorGroup(int groupNumber, ActorGroupManager* manager) : groupNumber(groupNumber), manager(manager) {}

  // Creates a soldier of the squad from a roster entry, behind the camera in a depth lane.
  void CreateActor(const PlayerDataClass::Actor& _actorinfo, int _count, int _allCount, bool _isSummon);
  // Records the squad's losses in the dead-soldier counts and its survivors as its plan.
  void SaveGroupInfo();
  int SoldierCount() const;

  std::vector<engine::Ref<AttackableObject>> mActors;
  const int groupNumber;
  ActorGroupManager* const manager;
};

class ActorGroupManager {
 public:
  void InitActorGroupManager(StageManager* _stageManager);
  // Refreshes the battle panel's soldier counts; once when play starts.
  void ActorWakeUp();
  void SaveGroupInfo();

  std::vector<engine::Ref<AttackableObject>>& GetActorList() { return mActors; }
  std::vector<engine::Ref<AttackableObject>>& GetDeadActorList() { return mDeadActors; }
  ActorGroup* GetGroup(int number);
  StageManager* GetStageManager() const { return stageManager; }

  int soldierCap = 0;

 private:
  StageManager* stageManager = nullptr;
  std::array<std::unique_ptr<ActorGroup>, 3> groups;
  std::vector<engine::Ref<AttackableObject>> mActors;
  std::vector<engine::Ref<AttackableObject>> mDeadActors;
};
