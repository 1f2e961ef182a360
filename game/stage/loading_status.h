#pragma once
// The battle's first state: gathers every object template the battle needs from the tables and
// the player's roster, loads them one at a time (so the overlay keeps moving), lays out the
// stage's ground blocks one per frame, and hands over to Play (or Infinite for the endless road).
// Six sub-states, each with one queue, report one progress value from 0 to 1.
#include <any>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "game/data/tables/config_data.h"
#include "game/stage/stage_manager.h"

class StageManager::LoadingStatus : public StageManager::StageManagerStatus {
 public:
  enum class LoadingStatusStates { LoadPlayer = 0, LoadActors = 1, LoadGroundBlocks = 2, InstantiateBlocks = 3, LoadEnemies = 4, LoadBonuses = 5 };
  static constexpr int kSubStateCount = 6;
  enum class LoadingResourceTypes { Player = 0, Actors = 1, GroundBlocks = 2, Enemies = 3, Bonuses = 4 };

  struct LoadingResource {
    LoadingResourceTypes type;
    int id;
    std::string path;
  };

  class SubStatus {
   public:
    SubStatus(LoadingStatus& owner, LoadingStatusStates states, float baseProgress, float statusProgress)
        : loadingStatus(owner), states(states), base_progress(baseProgress), status_progress(statusProgress),
          status_unit_progress(statusProgress) {}
    virtual ~SubStatus() = default;
    virtual void Enter() {}
    virtual void Update() {}
    LoadingStatusStates States() const { return states; }

    LoadingStatus& loadingStatus;
    const LoadingStatusStates states;
    float base_progress;
    float status_progress;
    float status_unit_progress;
    int current_index = 0;
    std::shared_ptr<engine::ResourceRequest> request;
  };
  class QueueSubStatus;
  class LoadPlayerSubStatus;
  class LoadActorsSubStatus;
  class LoadBlocksSubStatus;
  class InstantiateBlocksSubStatus;
  class LoadEnemiesSubStatus;
  class LoadBonusesSubStatus;

  explicit LoadingStatus(StageManager& owner);
  ~LoadingStatus() override;

  void Enter(std::any param) override;
  void Update() override;
  void ChangeStatus(LoadingStatusStates states);
  void PushActorResources(int id);
  // Loads the battle of this row of the stage table (Enter looks it up by the stage id).
  void LoadStage(const ConfigData::关卡Data& stage);

  int StageId() const { return stageId; }
  SubStatus* Current() const { return currStatus; }
  // The last progress reported to the overlay.
  float ReportedProgress() const { return reportedProgress; }
  void ReportProgress(float progress);
  // The item ids a drop group names, in order; a missing group or a malformed entry is logged and
  // gives nothing. The endless road scans its groups the same way.
  static std::vector<int> DropGroupItems(int dropGroupId);

  // The queues, in load order (for tests).
  std::vector<LoadingResource> playerResources, actorResources, blockResources, enemyResources, bonusResources;
  std::vector<int> blocksList;

 private:
  friend class LoadEnemiesSubStatus;
  // Entered again (a state outside the list re-enters the current one), the load starts over:
  // the pending load is dropped, the queues emptied and the blocks laid so far taken away, so
  // nothing is queued twice and the road is laid once.
  void Restart();
  // The battle cannot be loaded as the tables say: the load stops and the player is told.
  void Fail(const std::string& why);
  void QueueAircraftAndRoster();
  // The stage's blocks in road order and its filler; false (logged, nothing queued) when a piece
  // of the block list is not a known block id (the load then fails).
  bool QueueStageBlocks(const ConfigData::关卡Data& stage);
  // The item queue, once the enemy groups have loaded: crates 11-15, then every item the drop
  // groups of the loaded groups' units (their carried units included) name, each once; the
  // single coin (item 1) comes with any coin pile (items 2-10).
  void BuildBonusQueue();
  // Queues the templates of the blocks chosen so far and starts the first load.
  void QueueBlocksAndStart();
  void PushBonus(int itemId);
  void ScanDropGroup(int dropGroupId);

  int stageId = 0;
  float reportedProgress = 0;
  SubStatus* currStatus = nullptr;
  std::array<std::unique_ptr<SubStatus>, kSubStateCount> subStatuses;
};
