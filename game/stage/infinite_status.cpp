// The endless road: its block choice (terrain chain and block draw) and the generation cycle.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/core/cfg.h"
#include "game/data/tables/cells.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/block.h"
#include "game/stage/camera_controller.h"
#include "game/stage/loading_status.h"
#include "game/stage/play_states.h"
#include "game/stage/spawner.h"
#include "game/units/base/actor.h"

using ConfigTables::Cells::ParseInt;
using ConfigTables::Cells::Split;
using IS = StageManager::InfiniteStatus;
using SubStates = IS::InfiniteSubStates;

// ---- Block choice ------------------------------------------------------------------------------

int StageManager::TerrainBand(int totalCount) {
  // The first row in table order whose 地块 reaches totalCount wins, so the rows have to be sorted
  // by rising 地块. With limits 5 and 20, a count of 6 takes the second row; a count past the last
  // limit falls through to 10.
  for (const ConfigData::征服之路生成Data& row : ConfigTables::征服之路生成::Items)
    if (row.地块 >= totalCount) return row.模组十位;
  return 10;
}

int StageManager::GetNextTerrainId(int totalCount) {
  // A count of 0 starts a new road: the chain goes back to open ground, so a cave left over from
  // the last road has no effect, and the id is a fixed 1 instead of band plus code.
  if (totalCount == 0) {
    lastTerrainCode = 0;
    return 1;
  }
  const int band = TerrainBand(totalCount);
  // With last code 1, r = 0.7 gives code 3, and band 10 makes that terrain 13. Code 3 is not in a
  // cave, so the next draw chooses between 0 and 1.
  const float r = engine::Random::Value();
  const bool inCave = lastTerrainCode == 1 || lastTerrainCode == 2;
  // Open ground leads to more ground or a cave's entrance; inside a cave, more cave or its exit.
  const int code = inCave ? (r <= 0.5f ? 2 : 3) : (r <= 0.5f ? 0 : 1);
  lastTerrainCode = code;
  return band + code;
}

// Returns 0 for "no block", both when the terrain has no row and when the drawn piece is not a
// number; callers have to test for it.
int StageManager::GetBlockId(int terrainId) {
  const ConfigData::征服之路模块Data* row = ConfigTables::征服之路模块::Items.Find(terrainId);
  if (!row) return 0;
  const auto pieces = Split(row->地块生成组, ';');
  // Draws one piece of the ';' list at random; a list of one is taken without using a random
  // number.
  const size_t pick = pieces.size() == 1 ? 0 : static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pieces.size())));
  int id = 0;
  if (!ParseInt(pieces[pick], id)) {
    engine::Log::Error("征服之路地块生成组配置错误, id = " + std::to_string(terrainId) + ", groupString = " + row->地块生成组);
    return 0;
  }
  return id;
}

// ---- Sub-states ----------------------------------------------------------------------------------

class IS::IdleStatus final : public IS::SubStatus {
 public:
  explicit IdleStatus(IS& o) : SubStatus(o, SubStates::Idle) {}
  void Update() override {
    StageManager& sm = owner.stageManager;
    const CameraController* cam = sm.GetCameraController();
    if (!cam) return;
    // Road left ahead of the camera. With the road ending at 100, the camera at 85 and a cordon of
    // 20, 15 <= 20 counts as near.
    const bool near = sm.TotalDistance() - cam->X() <= static_cast<float>(Cfg::CordonDistance());
    // Waits only when the end is far and more than kMinQueued blocks are held; either condition
    // failing starts a cycle, which asks for a single block.
    if (!near && sm.Blocks().size() > kMinQueued) return;
    owner.blocksList.clear();
    // This call stores the new terrain code at once, so when the id is rejected below, the next
    // draw follows on from the rejected terrain.
    const int terrain = sm.GetNextTerrainId(sm.TotalBlockCount());
    const int id = StageManager::GetBlockId(terrain);
    // A block id the block table lacks has no template to load: like id 0, draw again next frame.
    if (id == 0 || !ConfigTables::关卡模块::Items.ContainsKey(id)) {
      engine::Log::Error("生成新地块错误, 地块 id 为 " + std::to_string(id) + ", 地形id = " + std::to_string(terrain));
      return;
    }
    owner.blocksList.push_back(id);
    // A loaded template goes straight to placing. An entry that exists but holds nothing counts as
    // not loaded and is requested.
    if (const auto* slot = sm.GroundBlockPrefabDict.Find(id); slot && slot->Get()) {
      owner.ChangeStatus(SubStates::InstantiateBlocks);
      return;
    }
    // The queue has to be filled before the change of status, because LoadGroundBlocks starts on
    // its first entry inside Enter. The index into the block table is valid because ContainsKey
    // was tested above.
    owner.blockResources.clear();
    owner.blockResources.push_back({LoadingResourceTypes::GroundBlocks, id, ConfigTables::关卡模块::Items[id].模块路径});
    owner.ChangeStatus(SubStates::LoadGroundBlocks);
  }
};

// Loads a queue one entry at a time, then hands over.
class IS::QueueStatus : public IS::SubStatus {
 public:
  // Keeps a reference to one of the owner's vectors, not a copy, so whatever the vector holds at
  // Enter is what gets loaded.
  QueueStatus(IS& o, SubStates s, std::vector<LoadingResource>& queue, const char* logText)
      : SubStatus(o, s), queue(queue), logText(logText) {}
  void Enter() override {
    current_index = 0;
    engine::Log::Info(logText + std::to_string(queue.size()));
    // An empty queue finishes inside Enter. Done may already have made another status current, so
    // nothing may follow it here.
    if (queue.empty()) {
      Done();
      return;
    }
    request = engine::Resources::LoadAsync<engine::GameObject>(queue.front().path);
  }
  void Update() override {
    if (!request || !request->isDone()) return;
    engine::Ref<engine::GameObject> loaded(request->Get<engine::GameObject>());
    request.reset();
    // Stored before the index moves, while current_index still names the entry that was loaded.
    Store(queue[static_cast<size_t>(current_index)].id, loaded);
    // With two entries, the first result raises the index to 1 and starts the second load; the
    // second raises it to 2 and ends in Done.
    if (static_cast<size_t>(++current_index) < queue.size()) {
      request = engine::Resources::LoadAsync<engine::GameObject>(queue[static_cast<size_t>(current_index)].path);
      return;
    }
    Done();
  }

 protected:
  // The loaded ref may hold nothing, so an override has to test it before using the object.
  virtual void Store(int id, const engine::Ref<engine::GameObject>& loaded) = 0;
  virtual void Done() = 0;
  std::vector<LoadingResource>& queue;

 private:
  std::string logText;
  int current_index = 0;
  std::shared_ptr<engine::ResourceRequest> request;
};

class IS::LoadGroundBlocksStatus final : public IS::QueueStatus {
 public:
  explicit LoadGroundBlocksStatus(IS& o) : QueueStatus(o, SubStates::LoadGroundBlocks, o.blockResources, "加载地块状态, resources.Count = ") {}
  void Store(int id, const engine::Ref<engine::GameObject>& loaded) override { owner.stageManager.GroundBlockPrefabDict.Set(id, loaded); }
  void Done() override { owner.ChangeStatus(SubStates::InstantiateBlocks); }
};

// Lays one block per Update. The Update after the last one builds the enemy queue and leaves, so a
// single block takes two Updates.
class IS::InstantiateBlocksStatus final : public IS::SubStatus {
 public:
  explicit InstantiateBlocksStatus(IS& o) : SubStatus(o, SubStates::InstantiateBlocks) {}
  void Enter() override {
    current_index = 0;
    // These queues belong to one cycle. LoadEnemies appends to bonusResources while it runs, so
    // entries left here would be loaded a second time.
    owner.newGroups.clear();
    owner.enemyResources.clear();
    owner.bonusResources.clear();
    placed.clear();
    if (!owner.blocksList.empty()) engine::Log::Info("生成地块状态, blockId = " + std::to_string(owner.blocksList.front()));
  }
  void Update() override {
    StageManager& sm = owner.stageManager;
    if (static_cast<size_t>(current_index) < owner.blocksList.size()) {
      // The index moves on before the template is checked, so a block that cannot be laid is
      // passed over instead of being tried again.
      const int id = owner.blocksList[static_cast<size_t>(current_index++)];
      engine::Log::Info("准备初始化地块, id = " + std::to_string(id));
      const auto* slot = sm.GroundBlockPrefabDict.Find(id);
      const engine::GameObject* prefab = slot ? slot->Get() : nullptr;
      if (prefab && prefab->GetComponent<Block>()) {
        Block* block = engine::Instantiate(*prefab)->GetComponent<Block>();
        sm.PlaceBlock(block, true);
        // The group ids returned here are the ones this cycle loads; they become enemyResources
        // once all its blocks are down.
        for (int group : block->Initialize(sm.EnemyPrefabs)) owner.newGroups.push_back(group);
        placed.emplace_back(block);
        sm.GroundBlocks().push_back(block);
        owner.roadBlocks.emplace_back(block);
        ++owner.generated;
      } else {
        engine::Log::Error("地块 " + std::to_string(id) + " 的模板没有加载, 或者没有 Block; the road goes on without it");
      }
      return;
    }
    for (int group : owner.newGroups)
      if (const auto* row = ConfigTables::对象组路径::Items.Find(group))
        owner.enemyResources.push_back({LoadingResourceTypes::Enemies, group, row->对象组路径});
    // Has to come before the change of status: with no enemies to load that change goes directly
    // to Idle, which arms and empties pendingArm.
    owner.pendingArm.insert(owner.pendingArm.end(), placed.begin(), placed.end());
    // The queue decides: an empty one (every new group unknown to the path table) skips the load.
    owner.ChangeStatus(owner.enemyResources.empty() ? SubStates::Idle : SubStates::LoadEnemies);
  }

 private:
  int current_index = 0;
  std::vector<engine::Ref<Block>> placed;
};

class IS::LoadEnemiesStatus final : public IS::QueueStatus {
 public:
  explicit LoadEnemiesStatus(IS& o) : QueueStatus(o, SubStates::LoadEnemies, o.enemyResources, "加载敌人状态, resources.Count = ") {}
  void Store(int id, const engine::Ref<engine::GameObject>& loaded) override {
    owner.stageManager.EnemyPrefabs.Set(id, loaded);
    // Each group is searched for loot as soon as it arrives, so bonusResources is complete when
    // Done tests it.
    if (const engine::GameObject* group = loaded.Get()) owner.QueueBonusesOf(*group);
  }
  void Done() override { owner.ChangeStatus(owner.bonusResources.empty() ? SubStates::Idle : SubStates::LoadBonuses); }
};

class IS::LoadBonusesStatus final : public IS::QueueStatus {
 public:
  explicit LoadBonusesStatus(IS& o) : QueueStatus(o, SubStates::LoadBonuses, o.bonusResources, "加载物品状态, resources.Count = ") {}
  void Store(int id, const engine::Ref<engine::GameObject>& loaded) override { owner.stageManager.BonusPrefabs.Set(id, loaded); }
  void Done() override { owner.ChangeStatus(SubStates::Idle); }
};

// ---- The state ---------------------------------------------------------------------------------

StageManager::InfiniteStatus::InfiniteStatus(StageManager& owner) : StageManagerStatus(owner, StageManagerStates::Infinite) {
  // ChangeStatus uses the enum value as the index into this array, so the slots have to follow the
  // order of InfiniteSubStates.
  subStatuses[0] = std::make_unique<IdleStatus>(*this);
  subStatuses[1] = std::make_unique<LoadGroundBlocksStatus>(*this);
  subStatuses[2] = std::make_unique<InstantiateBlocksStatus>(*this);
  subStatuses[3] = std::make_unique<LoadEnemiesStatus>(*this);
  subStatuses[4] = std::make_unique<LoadBonusesStatus>(*this);
}

StageManager::InfiniteStatus::~InfiniteStatus() = default;

IS::InfiniteSubStates StageManager::InfiniteStatus::Current() const {
  return currStatus ? currStatus->States() : SubStates::Idle;
}

void StageManager::InfiniteStatus::ChangeStatus(InfiniteSubStates states) {
  const int v = static_cast<int>(states);
  // A value outside the array keeps the current sub-state, which is then entered again.
  if (v >= 0 && v < static_cast<int>(subStatuses.size())) currStatus = subStatuses[static_cast<size_t>(v)].get();
  // Back in Idle, the blocks of the finished cycle have their groups and loot: arm them.
  if (states == SubStates::Idle) ArmPlaced();
  if (currStatus) currStatus->Enter();
}

void StageManager::InfiniteStatus::ArmPlaced() {
  CameraController* cam = stageManager.GetCameraController();
  // A block may have been destroyed while its enemies and loot were loading; its ref is then empty
  // and is skipped.
  for (const auto& ref : pendingArm)
    if (Block* block = ref.Get()) block->OnLoadingFinish(cam, &stageManager);
  pendingArm.clear();
}

void StageManager::InfiniteStatus::RetireBlocksBehind() {
  const CameraController* cam = stageManager.GetCameraController();
  if (!cam) return;
  const float behind = 2 * static_cast<float>(Cfg::ScreenUnitsWidth());
  std::erase_if(roadBlocks, [&](const engine::Ref<Block>& ref) {
    Block* block = ref.Get();
    if (!block) return true;
    if (block->States() == Block::BlockStates::Obsolete) return true;
    // RightBorder is measured from the block's X. With the camera at 100, a block at 60, border 10
    // and screen width 12, 40 is not below 10 + 24, so the block is retired.
    if (cam->X() - block->X() < block->RightBorder() + behind) return false;
    block->ChangeStatus(Block::BlockStates::Obsolete);
    return true;
  });
}

void StageManager::InfiniteStatus::Enter(std::any) {
  // The blocks laid during loading join roadBlocks once, so that they too get retired; doing it on
  // each entry would list them twice.
  if (!started) {
    for (Block* block : stageManager.GroundBlocks()) roadBlocks.emplace_back(block);
    StartBattle(stageManager);
    started = true;
  }
  ChangeStatus(SubStates::Idle);
  stageManager.ResumeTime();
}

void StageManager::InfiniteStatus::Update() {
  if (currStatus) currStatus->Update();
  const double now = engine::Time::realtimeSinceStartup();
  // The sub-state above runs on every Update, but the sweep and the retiring wait until more than
  // kSweepRealSeconds of real time have passed.
  if (now - lastTime <= kSweepRealSeconds) return;
  lastTime = now;
  SweepLeftBehind(stageManager, false);
  RetireBlocksBehind();
}

void StageManager::InfiniteStatus::QueueBonusesOf(const engine::GameObject& group) {
  const SpawnGroup* spawnGroup = group.GetComponent<SpawnGroup>();
  if (!spawnGroup) return;
  for (const auto& member : spawnGroup->m_Prefabs) {
    const engine::GameObject* unit = member.Get();
    if (!unit) continue;
    for (const Actor* actor : unit->GetComponentsInChildren<Actor>(true)) {
      const ConfigData::角色Data* row = ConfigTables::角色::Items.Find(actor->m_ConfigID);
      if (!row) {
        engine::Log::Error("角色id错误, 配置表中找不到id = " + std::to_string(actor->m_ConfigID) + " 的角色");
        continue;
      }
      // Units that share drops yield the same ids again; QueueBonus ignores the repeats.
      for (const int item : LoadingStatus::DropGroupItems(row->金币掉落)) QueueBonus(item);
    }
  }
}

void StageManager::InfiniteStatus::QueueBonus(int itemId) {
  StageManager& sm = stageManager;
  if (itemId == 0 || sm.BonusPrefabs.ContainsKey(itemId)) return;
  // The null entry marks the id as handled before its load begins, so it is queued once, and an id
  // missing from the table is reported once.
  sm.BonusPrefabs.Set(itemId, nullptr);
  if (const auto* row = ConfigTables::道具资源::Items.Find(itemId))
    bonusResources.push_back({LoadingResourceTypes::Bonuses, itemId, row->路径});
  else
    engine::Log::Error("道具资源表中没有这个ID: " + std::to_string(itemId));
  // Item 5 queues itself and then item 1. Item 1 fails the test itemId > 1, so the recursion stops
  // after one step.
  if (itemId > 1 && itemId <= 10) QueueBonus(1);  // a coin pile drops single coins
}
