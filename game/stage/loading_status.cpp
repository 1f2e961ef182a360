/*
 * Loads the templates a battle needs and lays its first road, through a chain of sub-states that
 * each cover a share of the progress from 0 to 1. Enter chooses a table stage or the endless road,
 * clears the old run and fills the first queues. Later queues depend on earlier results: enemy
 * groups are read from EnemyPrefabs once the blocks are initialised with it, and loot is read from
 * the loaded enemy templates. The last sub-state hands over to Infinite or Play, while a failed
 * load leaves no current sub-state, so Update does nothing.
 */
#include "game/stage/loading_status.h"

#include <algorithm>
#include <functional>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/cells.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/block.h"
#include "game/stage/spawner.h"
#include "game/ui/battle/loading_panel.h"
#include "game/units/base/actor.h"

namespace {
using ConfigTables::Cells::ParseInt;
using ConfigTables::Cells::Split;
using LS = StageManager::LoadingStatus;
using SubStates = LS::LoadingStatusStates;
// Both ends are inclusive: ids 11 to 15, queued for every battle whatever the enemies drop.
constexpr int kFirstCrate = 11, kLastCrate = 15;
// Id 1 is the single coin; ids 2 to 10 are piles that need its template as well.
constexpr int kSingleCoin = 1, kLastCoinPile = 10;
}  // namespace

// A sub-state that loads its queue one entry at a time and stores each result.
class LS::QueueSubStatus : public LS::SubStatus {
 public:
  using Store = std::function<void(int id, const engine::Ref<engine::GameObject>& loaded)>;
  // base is where this sub-state's part of the progress bar begins and share is how wide it is.
  // The queue is held by reference and read at Enter, so it can be filled long after construction.
  QueueSubStatus(LS& owner, SubStates s, float base, float share, std::vector<LoadingResource>& queue, Store store,
                 bool perEntryShare = true)
      : SubStatus(owner, s, base, share), start_(base), queue_(queue), store_(std::move(store)), perEntryShare_(perEntryShare) {}

  void Enter() override {
    current_index = 0;
    // Update moves base_progress forward, so a second load has to set it back to the start.
    base_progress = start_;
    // A share of 0.2 over four entries gives 0.05 each.
    if (perEntryShare_ && !queue_.empty()) status_unit_progress = status_progress / static_cast<float>(queue_.size());
    if (queue_.empty()) {
      // Nothing to load: the whole share is done at once.
      loadingStatus.ReportProgress(start_ + status_progress);
      // Finish makes another sub-state current from inside this Enter, so nothing may run after
      // it.
      Finish();
      return;
    }
    Begin();
  }

  void Update() override {
    if (!request) return;
    // For a sub-state starting at 0.1 with 0.05 per entry, the second entry half loaded reports
    // 0.15 + 0.025 = 0.175.
    loadingStatus.ReportProgress(base_progress + status_unit_progress * request->progress());
    if (!request->isDone()) return;
    const bool last = static_cast<size_t>(current_index + 1) >= queue_.size();
    // The last entry jumps to the exact end of the share instead of adding one more step, so
    // rounding does not build up and a sub-state without per-entry steps still ends in the right
    // place.
    base_progress = last ? start_ + status_progress : base_progress + status_unit_progress;
    engine::Ref<engine::GameObject> loaded(request->Get<engine::GameObject>());
    request.reset();
    // Has to run before the index moves, since current_index still names the loaded entry.
    store_(queue_[static_cast<size_t>(current_index)].id, loaded);
    ++current_index;
    if (!last) {
      Begin();
      return;
    }
    loadingStatus.ReportProgress(base_progress);
    Finish();
  }

 protected:
  virtual void Finish() = 0;

 private:
  // Needs current_index inside the queue: Enter rules out an empty queue, and Update calls this
  // only when a further entry exists.
  void Begin() { request = engine::Resources::LoadAsync<engine::GameObject>(queue_[static_cast<size_t>(current_index)].path); }
  float start_;
  std::vector<LoadingResource>& queue_;
  Store store_;
  bool perEntryShare_;
};

// Covers 0 to 0.1. Its queue gets a single entry, so the share is not divided, and the id is
// ignored because PlanePrefab is one slot and not a table.
class LS::LoadPlayerSubStatus final : public LS::QueueSubStatus {
 public:
  explicit LoadPlayerSubStatus(LS& o)
      : QueueSubStatus(o, SubStates::LoadPlayer, 0, 0.1f, o.playerResources,
                       [&o](int, const engine::Ref<engine::GameObject>& t) { o.stageManager.PlanePrefab = t; }, false) {}
  void Finish() override { loadingStatus.ChangeStatus(SubStates::LoadActors); }
};

class LS::LoadActorsSubStatus final : public LS::QueueSubStatus {
 public:
  explicit LoadActorsSubStatus(LS& o)
      : QueueSubStatus(o, SubStates::LoadActors, 0.1f, 0.2f, o.actorResources,
                       [&o](int id, const engine::Ref<engine::GameObject>& t) {
                         o.stageManager.ActorPrefabs.Set(id, t);
                         // The blood sprites are decoded on the template itself, right after it
                         // arrives; an actor that did not load is skipped.
                         if (const engine::GameObject* actor = t.Get())
                           for (const ActorBlood* blood : actor->GetComponentsInChildren<ActorBlood>(true)) blood->DecodeSprites();
                       }) {}
  void Finish() override { loadingStatus.ChangeStatus(SubStates::LoadGroundBlocks); }
};

// Covers 0.3 to 0.5. Its queue is built from GroundBlockPrefabDict, so a stage's extra block is
// loaded along with the blocks of the road.
class LS::LoadBlocksSubStatus final : public LS::QueueSubStatus {
 public:
  explicit LoadBlocksSubStatus(LS& o)
      : QueueSubStatus(o, SubStates::LoadGroundBlocks, 0.3f, 0.2f, o.blockResources,
                       [&o](int id, const engine::Ref<engine::GameObject>& t) { o.stageManager.GroundBlockPrefabDict.Set(id, t); }) {}
  void Finish() override { loadingStatus.ChangeStatus(SubStates::InstantiateBlocks); }
};

// Lays one block per Update between 0.5 and 0.55, then collects the enemy groups to load.
class LS::InstantiateBlocksSubStatus final : public LS::SubStatus {
 public:
  explicit InstantiateBlocksSubStatus(LS& o) : SubStatus(o, SubStates::InstantiateBlocks, 0.5f, 0.05f) {}

  void Enter() override {
    current_index = 0;
    StageManager& sm = loadingStatus.stageManager;
    sm.Blocks().clear();
    const auto& ids = loadingStatus.blocksList;
    status_unit_progress = ids.empty() ? 0 : status_progress / static_cast<float>(ids.size());
    if (ids.empty()) Finish();
  }

  void Update() override {
    const auto& ids = loadingStatus.blocksList;
    if (static_cast<size_t>(current_index) >= ids.size()) return;
    // Counts the blocks already handled, not the current one: with four blocks each is worth
    // 0.0125, so the third reports 0.525.
    loadingStatus.ReportProgress(base_progress + status_unit_progress * static_cast<float>(current_index));
    const int id = ids[static_cast<size_t>(current_index)];
    engine::Log::Info("准备初始化地块, id = " + std::to_string(id));
    // A stage's road is laid as its table says or not at all: a shorter road is a shorter win.
    if (!Place(id) && loadingStatus.StageId() > 0) {
      // Fail clears the current sub-state, so this Update has to leave at once and not go on to
      // Finish. The endless road has StageId 0 or less and carries on to the next id.
      loadingStatus.Fail("地块 " + std::to_string(id) + " cannot be laid");
      return;
    }
    ++current_index;
    if (static_cast<size_t>(current_index) >= ids.size()) Finish();
  }

 private:
  // False when the block's template did not load or holds no Block (the endless road goes on
  // without it).
  bool Place(int id) {
    StageManager& sm = loadingStatus.stageManager;
    const auto* slot = sm.GroundBlockPrefabDict.Find(id);
    // An id can be present with a null template: the entry is made when the block is queued and
    // filled when its load ends.
    const engine::GameObject* prefab = slot ? slot->Get() : nullptr;
    if (!prefab || !prefab->GetComponent<Block>()) {
      engine::Log::Error("地块 " + std::to_string(id) + " 的模板没有加载, 或者没有 Block");
      return false;
    }
    Block* block = engine::Instantiate(*prefab)->GetComponent<Block>();
    // The road's one rule: the first block placed stands at 0, every further one meets the
    // previous right edge, so a block left out never shifts the others or shortens the road.
    sm.PlaceBlock(block, true);
    block->Initialize(sm.EnemyPrefabs);
    sm.GroundBlocks().push_back(block);
    return true;
  }

  void Finish() {
    StageManager& sm = loadingStatus.stageManager;
    // Runs after the blocks have been initialised with EnemyPrefabs. Its keys are unique, so a
    // group used by several blocks is loaded once; a group without a path row is left out.
    for (const auto& [groupId, templ] : sm.EnemyPrefabs) {
      (void)templ;
      if (const auto* row = ConfigTables::对象组路径::Items.Find(groupId))
        loadingStatus.enemyResources.push_back({LoadingResourceTypes::Enemies, groupId, row->对象组路径});
    }
    loadingStatus.ChangeStatus(SubStates::LoadEnemies);
  }
};

// Covers 0.55 to 0.85 and replaces the entries in EnemyPrefabs with the loaded groups.
class LS::LoadEnemiesSubStatus final : public LS::QueueSubStatus {
 public:
  explicit LoadEnemiesSubStatus(LS& o)
      : QueueSubStatus(o, SubStates::LoadEnemies, 0.55f, 0.3f, o.enemyResources,
                       [&o](int id, const engine::Ref<engine::GameObject>& t) { o.stageManager.EnemyPrefabs.Set(id, t); }) {}
  void Finish() override {
    // Belongs exactly here: the search for loot needs the loaded groups, and LoadBonuses reads its
    // queue as soon as it is entered.
    loadingStatus.BuildBonusQueue();
    loadingStatus.ChangeStatus(SubStates::LoadBonuses);
  }
};

class LS::LoadBonusesSubStatus final : public LS::QueueSubStatus {
 public:
  explicit LoadBonusesSubStatus(LS& o)
      : QueueSubStatus(o, SubStates::LoadBonuses, 0.85f, 0.15f, o.bonusResources,
                       [&o](int id, const engine::Ref<engine::GameObject>& t) { o.stageManager.BonusPrefabs.Set(id, t); }) {}
  void Finish() override {
    StageManager& sm = loadingStatus.stageManager;
    loadingStatus.ReportProgress(1);
    if (LoadingPanel* panel = sm.GetLoadingPanel()) panel->OnLoadingFinish();
    // A stage id of 0 or less means the endless road. This leaves the loading state, so it comes
    // after the panel has been told.
    sm.ChangeStatus(loadingStatus.StageId() <= 0 ? StageManagerStates::Infinite : StageManagerStates::Play);
  }
};

StageManager::LoadingStatus::LoadingStatus(StageManager& owner) : StageManagerStatus(owner, StageManagerStates::Loading) {
  // The slots have to follow the order of LoadingStatusStates, because ChangeStatus indexes them
  // by the enum's value.
  subStatuses[0] = std::make_unique<LoadPlayerSubStatus>(*this);
  subStatuses[1] = std::make_unique<LoadActorsSubStatus>(*this);
  subStatuses[2] = std::make_unique<LoadBlocksSubStatus>(*this);
  subStatuses[3] = std::make_unique<InstantiateBlocksSubStatus>(*this);
  subStatuses[4] = std::make_unique<LoadEnemiesSubStatus>(*this);
  subStatuses[5] = std::make_unique<LoadBonusesSubStatus>(*this);
}

StageManager::LoadingStatus::~LoadingStatus() = default;

void StageManager::LoadingStatus::ReportProgress(float progress) {
  // Shares are added up as floats, so a sum such as 0.85 + 0.15 may miss 1 slightly; the clamp
  // keeps the bar in range.
  reportedProgress = std::clamp(progress, 0.0f, 1.0f);
  if (LoadingPanel* panel = stageManager.GetLoadingPanel()) panel->SetProgress(reportedProgress);
}

void StageManager::LoadingStatus::ChangeStatus(LoadingStatusStates states) {
  // With no actors queued the sub-state is passed over, and the bar goes from 0.1 to the blocks'
  // part at 0.3.
  if (states == LoadingStatusStates::LoadActors && actorResources.empty()) states = LoadingStatusStates::LoadGroundBlocks;
  const int v = static_cast<int>(states);
  if (v >= 0 && v < kSubStateCount) currStatus = subStatuses[static_cast<size_t>(v)].get();
  // Enter may call ChangeStatus again when its queue is empty, so one call can pass through
  // several sub-states. currStatus is set first so that the innermost choice is the one that
  // stays.
  if (currStatus) currStatus->Enter();
}

void StageManager::LoadingStatus::Update() {
  if (currStatus) currStatus->Update();
}

void StageManager::LoadingStatus::PushActorResources(int id) {
  const ConfigData::角色Data* row = ConfigTables::角色::Items.Find(id);
  // An unknown id is logged and not queued; the other actors still load.
  if (!row) {
    engine::Log::Error("角色id错误, 配置表中找不到id = " + std::to_string(id) + " 的角色");
    return;
  }
  actorResources.push_back({LoadingResourceTypes::Actors, id, row->资源路径});
}

void StageManager::LoadingStatus::Enter(std::any param) {
  // Without a parameter the stage id from the last entry stays in force, so the same stage or the
  // endless road is loaded again.
  if (param.has_value()) {
    // The cast matches only a stored int; any other type, even another integer type, gives null
    // and no load starts.
    const int* id = std::any_cast<int>(&param);
    if (!id) {
      engine::Log::Error("关卡信息错误");
      return;
    }
    stageId = *id;
  }
  if (stageId > 0) {
    const ConfigData::关卡Data* stage = ConfigTables::关卡::Items.Find(stageId);
    if (!stage) {
      // Clears the previous run even though nothing new begins, so its requests and sub-state do
      // not carry on.
      Restart();
      engine::Log::Error("关卡id错误, 配置表中找不到id = " + std::to_string(stageId) + " 的关卡");
      return;
    }
    LoadStage(*stage);
    return;
  }
  // Has to precede all queueing, since it empties the queues and blocksList.
  Restart();
  QueueAircraftAndRoster();
  // The endless road's first stretch: four blocks chosen along its terrain chain.
  for (int index = 0; index < 4; ++index) {
    // The index serves as the block count: 0 resets the terrain chain and gives terrain 1, and 1
    // to 3 draw the next links.
    const int id = StageManager::GetBlockId(stageManager.GetNextTerrainId(index));
    // A terrain without a usable block is left out, so the first stretch may hold fewer than four.
    if (id == 0) continue;
    // blocksList keeps repeats because each one is a placement, while the dictionary holds an id
    // once and so loads its template once.
    blocksList.push_back(id);
    if (!stageManager.GroundBlockPrefabDict.ContainsKey(id)) stageManager.GroundBlockPrefabDict.Set(id, nullptr);
  }
  QueueBlocksAndStart();
}

void StageManager::LoadingStatus::LoadStage(const ConfigData::关卡Data& stage) {
  stageId = stage.关卡;
  Restart();
  QueueAircraftAndRoster();
  if (!QueueStageBlocks(stage)) {
    Fail("关卡 " + std::to_string(stageId) + " has no road to lay");
    return;
  }
  QueueBlocksAndStart();
}

void StageManager::LoadingStatus::Fail(const std::string& why) {
  engine::Log::Error("关卡 " + std::to_string(stageId) + " cannot be loaded: " + why + "; the battle does not start");
  currStatus = nullptr;
  // Drops requests under way, so that a late result is not stored after the failure.
  for (auto& sub : subStatuses) sub->request.reset();
  stageManager.ShowLoadFailed();
}

void StageManager::LoadingStatus::QueueBlocksAndStart() {
  // Goes through the dictionary and not blocksList, which gives one load per id and brings in the
  // extra block.
  for (const auto& [id, templ] : stageManager.GroundBlockPrefabDict) {
    (void)templ;
    const ConfigData::关卡模块Data* row = ConfigTables::关卡模块::Items.Find(id);
    if (!row) {
      engine::Log::Error("关卡模块配置表中找不到id = " + std::to_string(id) + "; its template is not loaded");
      // The id keeps its null entry. If the road uses it, Place turns it down later, which ends a
      // stage but not the endless road.
      continue;
    }
    blockResources.push_back({LoadingResourceTypes::GroundBlocks, id, row->模块路径});
  }
  // Comes last because entering LoadPlayer starts on its queue immediately.
  ChangeStatus(LoadingStatusStates::LoadPlayer);
}

void StageManager::LoadingStatus::QueueAircraftAndRoster() {
  playerResources.push_back({LoadingResourceTypes::Player, 0, stageManager.PlanePrefabPath()});
  for (const auto& [uid, actor] : PlayerData::Actors.Items) {
    (void)uid;
    const int cfg = static_cast<int>(actor.CfgId);
    // Two owned actors with the same CfgId share one entry. The null only reserves the key; the
    // loop below queues every key in the table, including those put there earlier.
    if (!stageManager.ActorPrefabs.ContainsKey(cfg)) stageManager.ActorPrefabs.Set(cfg, nullptr);
  }
  for (const auto& [cfg, templ] : stageManager.ActorPrefabs) {
    (void)templ;
    PushActorResources(cfg);
  }
}

// Takes the list whole or not at all: the first bad piece returns false and the caller fails the
// stage. "7,8,7" gives three placements but two templates.
bool StageManager::LoadingStatus::QueueStageBlocks(const ConfigData::关卡Data& stage) {
  for (std::string_view piece : Split(stage.配置, ',')) {
    int id = 0;
    if (!ParseInt(piece, id)) {
      engine::Log::Error("关卡配置错误, 无法解析地块id: " + std::string(piece));
      return false;
    }
    if (!ConfigTables::关卡模块::Items.ContainsKey(id)) {
      engine::Log::Error("关卡配置错误, 找不到id为 " + std::to_string(id) + " 的地块配置信息");
      return false;
    }
    blocksList.push_back(id);
    if (!stageManager.GroundBlockPrefabDict.ContainsKey(id)) stageManager.GroundBlockPrefabDict.Set(id, nullptr);
  }
  int extra = 0;
  // The extra block is optional: text that is not a number gives 0 and queues nothing, without
  // failing the stage.
  if (!ParseInt(stage.补充地块, extra)) extra = 0;
  else if (!stageManager.GroundBlockPrefabDict.ContainsKey(extra)) stageManager.GroundBlockPrefabDict.Set(extra, nullptr);
  stageManager.SetExtraBlockId(extra);
  return true;
}

void StageManager::LoadingStatus::Restart() {
  currStatus = nullptr;
  // A request left from the last run would otherwise finish against the new queues and be stored
  // under the wrong id.
  for (auto& sub : subStatuses) sub->request.reset();
  // The sub-states hold references to these vectors, so they are emptied in place.
  for (auto* queue : {&playerResources, &actorResources, &blockResources, &enemyResources, &bonusResources}) queue->clear();
  blocksList.clear();
  reportedProgress = 0;
  stageManager.ClearRoad();
}

void StageManager::LoadingStatus::PushBonus(int itemId) {
  if (itemId == 0 || stageManager.BonusPrefabs.ContainsKey(itemId)) return;
  // Reserving the key first makes repeats return at the test above, whether or not the item has a
  // path row.
  stageManager.BonusPrefabs.Set(itemId, nullptr);
  const ConfigData::道具资源Data* row = ConfigTables::道具资源::Items.Find(itemId);
  if (!row) {
    engine::Log::Error("道具资源表中没有这个ID: " + std::to_string(itemId));
    return;
  }
  bonusResources.push_back({LoadingResourceTypes::Bonuses, itemId, row->路径});
  // A coin pile drops single coins: the coin's template comes with it.
  if (itemId > kSingleCoin && itemId <= kLastCoinPile) PushBonus(kSingleCoin);
}

void StageManager::LoadingStatus::ScanDropGroup(int dropGroupId) {
  for (const int item : DropGroupItems(dropGroupId)) PushBonus(item);
}

// Reads entries of the form "item,value" separated by ';' and returns only the items:
// "5,100;12,30" gives 5 and 12. Repeats are kept for the caller to sort out.
std::vector<int> StageManager::LoadingStatus::DropGroupItems(int dropGroupId) {
  std::vector<int> items;
  // Group 0 stands for no drops and gives an empty list without an error.
  if (dropGroupId == 0) return items;
  const ConfigData::掉落组Data* group = ConfigTables::掉落组::Items.Find(dropGroupId);
  if (!group) {
    engine::Log::Error("掉落组配置表中找不到id = " + std::to_string(dropGroupId));
    return items;
  }
  for (std::string_view entry : Split(group->掉落组, ';')) {
    auto fields = Split(entry, ',');
    if (fields.size() != 2) {
      engine::Log::Error("掉落组配置错误, id = " + std::to_string(dropGroupId));
      // A malformed entry costs only itself; the rest of the group is still read.
      continue;
    }
    int item = 0;
    if (!ParseInt(fields[0], item)) {
      engine::Log::Error("掉落组配置错误, id = " + std::to_string(dropGroupId) + ", 道具id无法解析 = " + std::string(fields[0]));
      continue;
    }
    items.push_back(item);
  }
  return items;
}

void StageManager::LoadingStatus::BuildBonusQueue() {
  for (int id = kFirstCrate; id <= kLastCrate; ++id) PushBonus(id);
  for (const auto& [groupId, templ] : stageManager.EnemyPrefabs) {
    (void)groupId;
    // Empty when the group did not load or had no path row; it then adds no loot.
    const engine::GameObject* group = templ.Get();
    const SpawnGroup* spawnGroup = group ? group->GetComponent<SpawnGroup>() : nullptr;
    if (!spawnGroup) continue;
    for (const auto& member : spawnGroup->m_Prefabs) {
      const engine::GameObject* unit = member.Get();
      if (!unit) continue;
      // Every unit in the member's tree: towers, balloons and cages carry units with loot too.
      for (const Actor* actor : unit->GetComponentsInChildren<Actor>(true)) {
        const ConfigData::角色Data* row = ConfigTables::角色::Items.Find(actor->m_ConfigID);
        if (!row) {
          engine::Log::Error("角色id错误, 配置表中找不到id = " + std::to_string(actor->m_ConfigID) + " 的角色");
          continue;
        }
        // Several units may name the same drop group; scanning it again adds nothing, because
        // PushBonus skips ids it already has.
        ScanDropGroup(row->金币掉落);
      }
    }
  }
}
