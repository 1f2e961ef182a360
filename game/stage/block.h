#pragma once
// One ground block of the road: its spawn points, the event lists run when the camera enters it
// and when it is cleared, and for the final block the pass condition and time limit. Its small
// state machine wakes it when play starts (Detect), drives its spawners once the camera comes
// near (Listen), checks the final block's pass condition, and removes it once cleared and far
// behind the view (Obsolete). Filler blocks use the same component, straight in Obsolete.
#include <any>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/data/save/ordered_map.h"
#include "game/stage/block_event.h"

class Actor;
class AttackableObject;
class Bonus;
class CameraController;
class StageManager;
class Spawner;

// Loaded templates by id (the driver's dictionaries): a key is added with an empty value first.
using PrefabDict = PlayerDataClass::OrderedMap<int, engine::Ref<engine::GameObject>>;

class Block : public engine::ComponentOf<Block> {
 public:
  static constexpr const char* kTypeName = "Block";

  enum class PassConditions { ClearAll = 0, KillBoss = 1 };
  enum class BlockStates { Idle = 0, Detect = 1, Listen = 2, Obsolete = 3 };
  static constexpr int kStateCount = 4;
  static constexpr float kPassCheckSeconds = 2;
  static constexpr double kObsoleteRealSeconds = 5;

  class BlockStatus {
   public:
    BlockStatus(Block& owner, BlockStates states) : owner(owner), states(states) {}
    virtual ~BlockStatus() = default;
    virtual void Enter(std::any param) { (void)param; }
    virtual void Update() {}
    Block& Owner() const { return owner; }
    BlockStates States() const { return states; }

   protected:
    Block& owner;
    const BlockStates states;
  };
  class IdleStatus;
  class DetectStatus;
  class ListenStatus;
  class ObsoleteStatus;

  // Template values.
  bool m_Final = false;
  PassConditions m_PassCondition = PassConditions::ClearAll;
  float m_PassCounter = 0;
  float m_LeftBorder = 0;
  float m_RightBorder = 0;
  float m_TotalLength = 0;
  float m_Cordon = 0;
  float m_EnterDistance = 0;
  int m_EnterEventId = 0;
  int m_ExitEventId = 0;
  std::vector<engine::Ref<Spawner>> m_Spawners;

  Block();
  Block(const Block& o);
  ~Block() override;

  bool Final() const { return m_Final; }
  PassConditions PassCondition() const { return m_PassCondition; }
  float PassCounter() const { return m_PassCounter; }
  float LeftBorder() const { return m_LeftBorder; }
  float RightBorder() const { return m_RightBorder; }
  float TotalLength() const { return m_TotalLength; }
  float EnterDistance() const { return m_EnterDistance; }
  const BlockEventList& EnterEvents() const { return enterEvents; }
  const BlockEventList& ExitEvents() const { return exitEvents; }
  BlockStates States() const;
  bool IsCameraEntered() const { return isCameraEntered; }
  const std::vector<Spawner*>& Spawners() const { return spawners; }
  const std::vector<Spawner*>& StroySpawners() const { return stroySpawners; }
  const std::map<std::string, int>& BlockVariables() const { return blockVariables; }
  StageManager* GetStageManager() const { return stageManager; }
  CameraController* GetCameraController() const { return cameraController; }

  // Set-up of one of the stage's own blocks right after it is placed: adds the group ids of its
  // spawners that the dictionary lacks (with empty values) and returns them in the order found.
  std::vector<int> Initialize(PrefabDict& enemyPrefabs);
  // Set-up of a filler block: no spawners, no events, straight to Obsolete.
  void Initialize(CameraController* _cameraController);
  void OnLoadingFinish(CameraController* _cameraController, StageManager* _stageManager);
  void OnCameraEnter() { isCameraEntered = true; }
  // A block with an entrance scene brings in its cast (its story spawners keyed kCastKey) when
  // the camera is this close to its enter line, so the scene's first selection finds them where
  // the block placed them (and set up to act), whatever the fight on the way took.
  static constexpr const char* kCastKey = "Cast";
  static constexpr float kCastLead = 15;
  void UpdateSpawners();
  void CallCast();
  void OnSpawnEvent(const std::string& key, int value);
  void OnSetVariables(const std::string& key, int value) { blockVariables[key] = value; }

  void ChangeStatus(BlockStates states, std::any param = {});
  float X() const;

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void CreateStatuses();
  bool MayRun(const Spawner& spawner) const;
  // Lists what a spawner delivered and removes the spawner once it has nothing left.
  void Deliver(Spawner* spawner, std::vector<Spawner*>& list, size_t index, std::vector<Actor*>& units,
               std::vector<Bonus*>& bonuses, std::vector<AttackableObject*>& neutrals);
  bool PassConditionHolds() const;

  StageManager* stageManager = nullptr;
  CameraController* cameraController = nullptr;
  bool isCameraEntered = false;
  bool castCalled = false;
  std::vector<Spawner*> spawners;
  std::vector<Spawner*> stroySpawners;
  BlockEventList enterEvents, exitEvents;
  std::map<std::string, int> blockVariables;
  std::array<std::unique_ptr<BlockStatus>, kStateCount> statuses;
  BlockStatus* currStatus = nullptr;
};
