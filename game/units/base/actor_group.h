#pragma once
// The player's three squads and the live and fallen soldier lists of one battle. The live list is
// what every enemy searches. A squad places new soldiers behind the camera in depth lanes and
// gives its soldiers the stretch of ground they return to: squad 1 nearest the camera, squads 2
// and 3 further back, 8 units apart.
#include <array>
#include <memory>
#include <vector>

#include "engine/scene/object.h"
#include "game/data/save/records.h"
#include "game/units/base/attackable_object.h"

class Actor;
class ActorGroupManager;

class ActorGroup {
 public:
  struct GroupInfo {
    int configId = 0;
    int count = 0;
  };

  explicit ActorGroup(int index) : mGroupIndex(index) {}
  virtual ~ActorGroup() = default;

  void InitActorGroup(ActorGroupManager* manager);
  int MaxActorCount() const { return maxActorCount; }
  int GroupIndex() const { return mGroupIndex; }
  ActorGroupManager* GetActorGroupManager() const { return actorGroupManager; }
  int GetActorCount() const { return static_cast<int>(mActors.size()); }
  const std::vector<engine::Ref<Actor>>& GetActorList() const { return mActors; }
  void RemoveActor(Actor* actor);
  // Makes `count` soldiers of a roster entry behind the camera, each in its depth lane out of
  // `allCount`.
  void CreateActor(const PlayerDataClass::Actor& actorinfo, int count, int allCount, bool isSummon);
  // Adopts a unit already in the battle (freed from a cage or a tower).
  void CreateActor(Actor* actor);
  // Records the squad's losses in the dead-soldier counts and its survivors as its plan.
  void SaveGroupInfo();

  // The squad's width: 3 per soldier plus 12.
  float GroupWidth() const;
  // Formation (world x): where a returning soldier stops behind the camera, and the band it keeps to.
  virtual float GetRandomPointX();
  virtual float GetLeftLimitX();
  virtual float GetRightLimitX();
  virtual float GetGroupStartX(bool isStart);

  float CameraX = 0;
  float StartX = 0;

 private:
  std::vector<engine::Ref<Actor>> mActors;
  int mGroupIndex;
  int maxActorCount = 0;
  ActorGroupManager* actorGroupManager = nullptr;
};

class ActorGroupManager {
 public:
  void InitActorGroupManager(BattleWorld* _stageManager);
  BattleWorld* GetStageManager() const { return mStageManager; }
  ActorGroup* Group1() const { return group1.get(); }
  ActorGroup* Group2() const { return group2.get(); }
  ActorGroup* Group3() const { return group3.get(); }
  ActorGroup* GetGroup(int number) const;

  std::vector<engine::Ref<AttackableObject>>& GetActorList() { return mActors; }
  std::vector<engine::Ref<AttackableObject>>& GetDeadActorList() { return mDeadActors; }
  void PushActorList(Actor* actor);
  // From the live list (and its squad) to the fallen list.
  void RemoveActor(Actor* actor);
  // Refreshes the battle panel's soldier counts; once when play starts.
  void ActorWakeUp();
  void AddMaxActorConunt(int count) { allActorCount += count; }
  int GetMaxActorCount() const { return allActorCount; }
  void SetMaxActorCount() { allActorCount = static_cast<int>(mActors.size()); }
  void SaveGroupInfo();

 private:
  void RefreshCounts();
  std::vector<engine::Ref<AttackableObject>> mActors;
  std::vector<engine::Ref<AttackableObject>> mDeadActors;
  int allActorCount = 0;
  BattleWorld* mStageManager = nullptr;
  std::unique_ptr<ActorGroup> group1, group2, group3;
};
