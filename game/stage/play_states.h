#pragma once
// The battle states after loading: Play (first entry starts everything; the sweep of objects
// left behind), Tutorial (the stage-1 joystick lesson), Pause (never entered), Finish and Over.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/stage/stage_manager.h"

// The first entry of Play or of the endless road: the aircraft flies in, the road's blocks are
// armed, the first block entered, the battle panel shown and the squads counted.
void StartBattle(StageManager& sm);

// Removes what fell behind the camera from the world lists; Play sweeps only set-up units from
// the enemy and neutral lists, the endless road every entry.
void SweepLeftBehind(StageManager& sm, bool onlyInitialised);

class StageManager::PlayStatus : public StageManager::StageManagerStatus {
 public:
  explicit PlayStatus(StageManager& owner) : StageManagerStatus(owner, StageManagerStates::Play) {}
  void Enter(std::any param) override;
  void Update() override;
  bool Started() const { return started; }
  // Removes what fell behind the camera from the world lists (every 2 s of real time).
  void Sweep();

 private:
  bool started = false;
  double lastTime = 0;
};

class StageManager::TutorialStatus : public StageManager::StageManagerStatus {
 public:
  explicit TutorialStatus(StageManager& owner) : StageManagerStatus(owner, StageManagerStates::Tutorial) {}
  void Enter(std::any param) override;
  void Update() override;
  int CurrentDirection() const { return currentDirection; }

 private:
  void MoveLever(float dt);
  int currentDirection = 0;
  float limitValue = 100;
  float speed = 200;
  engine::Vector3 fingerOffset{70, -70, 0};
};

class StageManager::PauseStatus : public StageManager::StageManagerStatus {
 public:
  explicit PauseStatus(StageManager& owner) : StageManagerStatus(owner, StageManagerStates::Pause) {}
};

// The end of the battle, won (Finish) or lost (Over): the end panel, the result sound and the
// level's report.
class StageManager::FinishStatus : public StageManager::StageManagerStatus {
 public:
  explicit FinishStatus(StageManager& owner) : StageManagerStatus(owner, StageManagerStates::Finish) {}
  void Enter(std::any param) override;
};

class StageManager::OverStatus : public StageManager::StageManagerStatus {
 public:
  explicit OverStatus(StageManager& owner) : StageManagerStatus(owner, StageManagerStates::Over) {}
  void Enter(std::any param) override;
};

// The endless road (a battle whose stage is 0 or less): starts the battle as Play does and,
// whenever the road's end comes within reach of the camera, chooses, loads and places one more
// block with its enemy groups and their loot, one load at a time. Every block it places is armed
// at once, and it generates also whenever three or fewer blocks are queued, so the camera's
// queue never runs dry.
class StageManager::InfiniteStatus : public StageManager::StageManagerStatus {
 public:
  enum class InfiniteSubStates { Idle = 0, LoadGroundBlocks = 1, InstantiateBlocks = 2, LoadEnemies = 3, LoadBonuses = 4 };
  enum class LoadingResourceTypes { Player = 0, Actors = 1, GroundBlocks = 2, Enemies = 3, Bonuses = 4 };
  struct LoadingResource {
    LoadingResourceTypes type;
    int id;
    std::string path;
  };

  class SubStatus {
   public:
    SubStatus(InfiniteStatus& owner, InfiniteSubStates states) : owner(owner), states(states) {}
    virtual ~SubStatus() = default;
    virtual void Enter() {}
    virtual void Update() {}
    InfiniteSubStates States() const { return states; }

   protected:
    InfiniteStatus& owner;
    const InfiniteSubStates states;
  };
  class IdleStatus;
  class QueueStatus;
  class LoadGroundBlocksStatus;
  class InstantiateBlocksStatus;
  class LoadEnemiesStatus;
  class LoadBonusesStatus;

  static constexpr size_t kMinQueued = 3;

  explicit InfiniteStatus(StageManager& owner);
  ~InfiniteStatus() override;
  void Enter(std::any param) override;
  void Update() override;
  void ChangeStatus(InfiniteSubStates states);
  InfiniteSubStates Current() const;
  bool Started() const { return started; }
  // Blocks placed by the endless road so far (the first stretch of loading not counted).
  int GeneratedBlocks() const { return generated; }

  std::vector<int> blocksList;
  std::vector<LoadingResource> blockResources, enemyResources, bonusResources;
  std::vector<int> newGroups;
  std::vector<engine::Ref<Block>> pendingArm;  // placed this cycle, armed when it ends
  std::vector<engine::Ref<Block>> roadBlocks;  // every block of the road still standing

 private:
  friend class IdleStatus;
  friend class InstantiateBlocksStatus;
  friend class LoadEnemiesStatus;
  void ArmPlaced();
  // A block of the road stays listening for the rest of a battle; on a road without end the ones
  // far behind the camera are let go (through Obsolete, which removes them).
  void RetireBlocksBehind();
  void QueueBonusesOf(const engine::GameObject& group);
  void QueueBonus(int itemId);
  void Sweep();

  bool started = false;
  double lastTime = 0;
  int generated = 0;
  std::array<std::unique_ptr<SubStatus>, 5> subStatuses;
  SubStatus* currStatus = nullptr;
};
