#pragma once
// The central object of one battle (one per "Battle" scene, reached by reference, never global).
// It owns the battle state machine (loading, play, the stage-1 joystick lesson, victory, defeat,
// the endless road), the object templates loaded for the battle, the road of ground blocks the
// camera walks through, the battle counters, and the world lists through which units,
// projectiles, pick-ups and the aircraft find each other. Its per-frame step only ticks the
// current state.
#include <any>
#include <array>
#include <cfloat>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "game/aircraft/plane.h"
#include "game/battle/battle_world.h"
#include "game/stage/airdrop.h"
#include "game/stage/background.h"
#include "game/stage/block.h"
#include "game/stage/bonus.h"
#include "game/stage/camera_controller.h"
#include "game/ui/battle/battle_end_panel.h"
#include "game/ui/battle/battle_panel.h"
#include "game/ui/battle/loading_panel.h"
#include "game/ui/battle/pause_panel.h"
#include "game/ui/framework/chry_panel.h"
#include "game/units/base/actor.h"
#include "game/units/base/actor_group.h"

class ObjectPool;
class ReviveItem;

class StageManager : public engine::ComponentOf<StageManager>, public BattleWorld {
 public:
  static constexpr const char* kTypeName = "StageManager";
  static constexpr const char* kFirstFaultKey = "FirstFault";
  static constexpr float kNoNextBlock = FLT_MAX;  // 3.4028235e38: nothing is entered before play
  static constexpr double kSweepRealSeconds = 2;

  // What a battle's end reports: one line on standard output.
  struct BattleSummary {
    int stage = 0;
    std::string result;  // "Finish", "Over", or "LoadFailed" (it never started)
    double seconds = 0;  // game time from the battle's start
    int kills = 0;
    int gold = 0;
    int64_t frames = 0;
    std::string Line() const;
  };
  // Told once when the battle reaches Finish or Over (the app prints the line).
  static inline std::function<void(const BattleSummary&)> OnBattleEnded;

  static constexpr int kStateCount = 7;

  class StageManagerStatus {
   public:
    StageManagerStatus(StageManager& owner, StageManagerStates states) : stageManager(owner), states(states) {}
    virtual ~StageManagerStatus() = default;
    virtual void Enter(std::any param) { (void)param; }
    virtual void Update() {}
    StageManager& GetStageManager() const { return stageManager; }
    StageManagerStates States() const { return states; }

   protected:
    StageManager& stageManager;
    const StageManagerStates states;
  };
  class LoadingStatus;
  class PlayStatus;
  class InfiniteStatus;
  class PauseStatus;
  class TutorialStatus;
  class FinishStatus;
  class OverStatus;

  // Scene values.
  engine::Ref<CameraController> m_Camera;
  engine::Ref<engine::AudioClip> m_Background, m_NervousMusic, m_Failed, m_VictoryClip, m_BtnClip;
  std::string m_PlanePrefabPath = "Prefabs/Plane";
  std::vector<int> m_StageIds;
  int m_PlaneId = 1;
  engine::Ref<LoadingPanel> m_LoadingPanel;
  engine::Ref<BattlePanel> m_BattlePanel;
  engine::Ref<BattleEndPanel> m_BattleEndPanel;
  engine::Ref<PausePanel> m_PausePanel;
  engine::Ref<ChryPanel> m_ChryPanel;
  engine::Ref<engine::GameObject> m_FullScreenButton, m_TutorialButton;
  engine::Ref<engine::GameObject> m_DirectionFinger, m_DirectionCircle, m_DirectionLever;
  engine::Ref<engine::GameObject> m_ReviveItemParent;
  engine::Ref<BackGroundManager> m_BackGroundManager;
  float m_FrontLimitation = -6;
  float m_BackLimitation = 6;

  // Loaded templates by key (a key is added with an empty value when queued).
  PrefabDict EnemyPrefabs, ActorPrefabs, BonusPrefabs, GroundBlockPrefabDict, Prefabs;
  engine::Ref<engine::GameObject> PlanePrefab;

  StageManager();
  StageManager(const StageManager& o);
  ~StageManager() override;

  int StageId() const override { return stageId; }
  StageManagerStates States() const;
  bool IsPlaying() const override;
  bool AirdropEnabled() const { return airdropEnabled; }
  bool SkillEnabled() const { return skillEnabled; }
  // No stage of the campaign turns the skill and crate bars on; a stage that offers them would,
  // before its bars are built.
  void EnableItemBars(bool skills, bool airdrops) {
    skillEnabled = skills;
    airdropEnabled = airdrops;
  }
  bool FaultEnabled() const override { return faultEnabled; }
  bool FirstFault() const override { return firstFault; }
  // From true to false it marks the tap guide as done in the settings store.
  void SetFirstFault(bool value) override;
  const std::string& PlanePrefabPath() const { return m_PlanePrefabPath; }
  int PlaneId() const { return m_PlaneId; }
  float FrontLimitation() const override { return m_FrontLimitation; }
  float BackLimitation() const override { return m_BackLimitation; }
  CameraController* GetCameraController() const override { return m_Camera.Get(); }
  LoadingPanel* GetLoadingPanel() const;
  BattlePanel* GetBattlePanel() const;
  ChryPanel* GetChryPanel() const;
  BattleEndPanel* GetBattleEndPanel() const;
  // The pool on the same object, also before the battle started (tests build battles by hand).
  ObjectPool* GetObjectPool() const override;
  ActorGroupManager& GetActorGroupManager() override { return actorGroupManager; }
  Plane* GetPlane() const override { return plane.Get(); }
  const engine::GameObject* ActorPrefab(int cfgId) override;
  engine::Transform* PlaneTransform() const;
  void SetPlane(Plane* p) { plane = p; }
  const engine::Ref<engine::AudioClip>& BtnClip() const { return m_BtnClip; }
  BackGroundManager* GetBackGroundManager() const { return m_BackGroundManager.Get(); }

  // The road.
  std::deque<Block*>& Blocks() { return blocks; }
  std::vector<Block*>& GroundBlocks() { return groundBlocks; }
  Block* NextBlock() const { return nextBlock; }
  float NextBlockPosition() const { return nextBlockPosition; }
  int ExtraBlockId() const { return extraBlockId; }
  void SetExtraBlockId(int id) { extraBlockId = id; }
  int TotalBlockCount() const { return totalBlockCount; }
  // The endless road's block choice: the terrain of block `totalCount` (advancing the chain of
  // open ground and caves) and a block id for a terrain (0 when there is none).
  int GetNextTerrainId(int totalCount);
  static int GetBlockId(int terrainId);
  // The tens value of the road band of block `totalCount`: the first row, in table order, whose
  // key is at least the count; 10 past the last.
  static int TerrainBand(int totalCount);
  int LastTerrainCode() const { return lastTerrainCode; }
  float TotalDistance() const { return totalDistance; }
  // Puts `block` at the road's end (the battle's very first block at x = 0) and queues it.
  // `firstBlockCheck`: loading and the endless road take the first block's left border off the
  // road's length; the filler does not.
  void PlaceBlock(Block* block, bool firstBlockCheck);
  // Takes every block of the road away (destroyed) and starts its bookkeeping from nothing.
  void ClearRoad();

  // Steering, read through to the battle panel.
  bool DirectionControlled() const override;
  engine::Vector2 Direction() const override;
  float Angle() const override;
  bool Shooting() const;

  void ChangeStatus(StageManagerStates states, std::any param = {}) override;
  void EnemyDead(uint32_t id, bool isBoss) override;
  void EnterNextBlock();
  void CreateExtraBlock();
  void OnEvents();
  void OnEventsDone();
  void OnSpeakClick();
  void GameOver() override;
  void GameComplete() override;
  void ShowPausePanel();
  void OnQuitBtnClick();
  // The character's portrait (the picture of its head-icon template), loaded once a battle.
  const engine::Image* GetActorIconSprite(int _cfgid);
  void CreateReviveItem(const PlayerDataClass::Actor& _actor) override;
  void CreateActor(const PlayerDataClass::OrderedMap<uint32_t, PlayerDataClass::Actor>& actors, ActorGroup* actorGroup);
  void PlayBackgroundMusic();
  // Lets time run again (the global time scale back to 1), unless the pause overlay shows.
  void ResumeTime();
  // The battle so far, as its end reports it.
  BattleSummary Summary(const std::string& result) const;
  // Reports the battle's end once (Finish or Over).
  void ReportBattleEnd(const std::string& result);
  // A battle that cannot be loaded: its end is reported as "LoadFailed", the loading overlay
  // goes, and the end panel tells the player before the game goes back to the menus.
  void ShowLoadFailed();
  bool BattleEnded() const { return endReported; }
  void CheckAirdrop() {}
  void CheckSkill() {}
  void SkillSummon() override {}

  // The battle screen's gauges, told by the parts.
  void SetBloodBar(float leftPercentage) override;
  void SetEnergyLevel(int level, int maxEnergy) override;
  void UpdateEnergyBar(int level, float fillAmount) override;
  void SetWeaponType(int type) override;
  void SetActorCount() override;
  void AddSummonValue(int value) override;
  void ShowFaultPanel(bool shown) override;
  bool BindFault(PlaneFault* fault) override;

  // The states' objects, for tests.
  StageManagerStatus& Status(StageManagerStates s) { return *statuses[static_cast<size_t>(s)]; }
  LoadingStatus& Loading();
  PlayStatus& Play();

  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  friend class LoadingStatus;
  void CreateStatuses();
  void HideSceneObject(const engine::Ref<engine::GameObject>& o);
  void ForEachEventTarget(const std::function<void(AttackableObject&)>& fn);
  // The road's bookkeeping for a block already in place: count, length and queue.
  void AppendToRoad(Block* block, bool firstBlockCheck);

  int stageId = 0;
  bool airdropEnabled = false, skillEnabled = false, faultEnabled = false, firstFault = false;
  int extraBlockId = 0;
  int totalBlockCount = 0;
  float totalDistance = 0;
  int lastTerrainCode = 0;
  engine::Ref<Plane> plane;
  ActorGroupManager actorGroupManager;
  ObjectPool* mObjectPool = nullptr;
  std::array<std::unique_ptr<StageManagerStatus>, kStateCount> statuses;
  StageManagerStatus* currStatus = nullptr;
  std::vector<Block*> groundBlocks;
  std::deque<Block*> blocks;
  Block* nextBlock = nullptr;
  float nextBlockPosition = kNoNextBlock;
  bool missingFillerLogged = false;
  bool dryQueue = false;
  double startTime = 0;
  int64_t startFrame = 0;
  bool endReported = false;
};
