/*
 * Runs one battle from scene start to its reported end. Start readies the pool, panels, saved
 * progress and state objects, settles the stage number and enters the loading state; from then on
 * Update ticks the current state and ChangeStatus switches it. The road is a queue of blocks plus
 * a running length: new blocks are placed at that length, and EnterNextBlock moves the front one
 * into the next slot. Scripted scenes stop the time scale and bring it back through ResumeTime,
 * which respects the pause overlay. Calls meant for the battle panel do nothing when there is no
 * panel.
 */
#include "game/stage/stage_manager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "game/aircraft/plane.h"
#include "game/core/helper.h"
#include "game/core/services/sdk_controller.h"
#include "game/core/sound/audio_manager.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/airdrop.h"
#include "game/stage/background.h"
#include "game/stage/bonus.h"
#include "game/stage/camera_controller.h"
#include "game/stage/loading_status.h"
#include "game/stage/object_pool.h"
#include "game/stage/play_states.h"
#include "game/ui/battle/battle_end_panel.h"
#include "game/ui/framework/chry_panel.h"
#include "game/ui/battle/battle_panel.h"
#include "game/ui/battle/loading_panel.h"
#include "game/ui/battle/pause_panel.h"
#include "game/units/base/actor.h"

namespace {
// Compared with the account's stage level in Start: level 4 leaves faults off, level 5 turns them
// on.
constexpr int kFaultStage = 5;
}  // namespace

StageManager::StageManager() = default;
// Copies the scene values only. Templates, road, counters and states start fresh, because each
// state object holds a reference to the manager it was built for and cannot be shared. A new scene
// field has to be added here and in VisitFields, or a copy gets the field's default.
StageManager::StageManager(const StageManager& o)
    : ComponentOf(o), m_Camera(o.m_Camera), m_Background(o.m_Background), m_NervousMusic(o.m_NervousMusic),
      m_Failed(o.m_Failed), m_VictoryClip(o.m_VictoryClip), m_BtnClip(o.m_BtnClip), m_PlanePrefabPath(o.m_PlanePrefabPath),
      m_StageIds(o.m_StageIds), m_PlaneId(o.m_PlaneId), m_LoadingPanel(o.m_LoadingPanel), m_BattlePanel(o.m_BattlePanel),
      m_BattleEndPanel(o.m_BattleEndPanel), m_PausePanel(o.m_PausePanel), m_ChryPanel(o.m_ChryPanel),
      m_FullScreenButton(o.m_FullScreenButton), m_TutorialButton(o.m_TutorialButton), m_DirectionFinger(o.m_DirectionFinger),
      m_DirectionCircle(o.m_DirectionCircle), m_DirectionLever(o.m_DirectionLever), m_ReviveItemParent(o.m_ReviveItemParent), m_BackGroundManager(o.m_BackGroundManager),
      m_FrontLimitation(o.m_FrontLimitation), m_BackLimitation(o.m_BackLimitation) {}
StageManager::~StageManager() = default;

void StageManager::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_Camera", m_Camera);
  v.Field("m_Background", m_Background);
  v.Field("m_NervousMusic", m_NervousMusic);
  v.Field("m_Failed", m_Failed);
  v.Field("m_VictoryClip", m_VictoryClip);
  v.Field("m_BtnClip", m_BtnClip);
  v.Field("m_PlanePrefabPath", m_PlanePrefabPath);
  v.Field("m_StageIds", m_StageIds);
  v.Field("m_PlaneId", m_PlaneId);
  v.Field("m_LoadingPanel", m_LoadingPanel);
  v.Field("m_BattlePanel", m_BattlePanel);
  v.Field("m_BattleEndPanel", m_BattleEndPanel);
  v.Field("m_PausePanel", m_PausePanel);
  v.Field("m_ChryPanel", m_ChryPanel);
  v.Field("m_FullScreenButton", m_FullScreenButton);
  v.Field("m_TutorialButton", m_TutorialButton);
  v.Field("m_DirectionFinger", m_DirectionFinger);
  v.Field("m_DirectionCircle", m_DirectionCircle);
  v.Field("m_DirectionLever", m_DirectionLever);
  v.Field("m_ReviveItemParent", m_ReviveItemParent);
  v.Field("m_BackGroundManager", m_BackGroundManager);
  v.Field("m_FrontLimitation", m_FrontLimitation);
  v.Field("m_BackLimitation", m_BackLimitation);
}

// Each object sits at the index of its enum value, which is how Status and ChangeStatus find it. A
// new state needs a slot here and a larger kStateCount.
void StageManager::CreateStatuses() {
  statuses[static_cast<size_t>(StageManagerStates::Loading)] = std::make_unique<LoadingStatus>(*this);
  statuses[static_cast<size_t>(StageManagerStates::Play)] = std::make_unique<PlayStatus>(*this);
  statuses[static_cast<size_t>(StageManagerStates::Infinite)] = std::make_unique<InfiniteStatus>(*this);
  statuses[static_cast<size_t>(StageManagerStates::Pause)] = std::make_unique<PauseStatus>(*this);
  statuses[static_cast<size_t>(StageManagerStates::Tutorial)] = std::make_unique<TutorialStatus>(*this);
  statuses[static_cast<size_t>(StageManagerStates::Finish)] = std::make_unique<FinishStatus>(*this);
  statuses[static_cast<size_t>(StageManagerStates::Over)] = std::make_unique<OverStatus>(*this);
}

LoadingPanel* StageManager::GetLoadingPanel() const { return m_LoadingPanel.Get(); }
BattlePanel* StageManager::GetBattlePanel() const { return m_BattlePanel.Get(); }
ChryPanel* StageManager::GetChryPanel() const { return m_ChryPanel.Get(); }
ObjectPool* StageManager::GetObjectPool() const {
  // The cached pointer is set in Start; before that the component is looked up on each call.
  return mObjectPool ? mObjectPool : gameObject()->GetComponent<ObjectPool>();
}

const engine::GameObject* StageManager::ActorPrefab(int cfgId) {
  engine::Ref<engine::GameObject>* slot = ActorPrefabs.Find(cfgId);
  // Null covers two cases: an id that was never queued, and one whose key exists but whose
  // template is still empty.
  return slot ? slot->Get() : nullptr;
}

void StageManager::SetBloodBar(float leftPercentage) {
  if (BattlePanel* panel = GetBattlePanel()) panel->SetBloodBar(leftPercentage);
}
void StageManager::SetEnergyLevel(int level, int maxEnergy) {
  if (BattlePanel* panel = GetBattlePanel()) panel->SetEnergyLevel(level, maxEnergy);
}
void StageManager::UpdateEnergyBar(int level, float fillAmount) {
  if (BattlePanel* panel = GetBattlePanel()) panel->UpdateEnergyBar(level, fillAmount);
}
void StageManager::SetWeaponType(int type) {
  // The number is cast without a range check, so callers must pass a valid Plane::PlaneWeaponTypes
  // value.
  if (BattlePanel* panel = GetBattlePanel()) panel->SetWeaponType(static_cast<Plane::PlaneWeaponTypes>(type));
}
void StageManager::SetActorCount() {
  if (BattlePanel* panel = GetBattlePanel()) panel->SetActorCount();
}
void StageManager::AddSummonValue(int value) {
  BattlePanel* panel = GetBattlePanel();
  if (SummonActorManager* gauge = panel ? panel->GetSummonActorManager() : nullptr) gauge->AddSummonValue(value);
}
// The fault and skill panels take turns: the one leaving is hidden before the other is shown, so
// the two are not shown together.
void StageManager::ShowFaultPanel(bool shown) {
  BattlePanel* panel = GetBattlePanel();
  if (!panel) return;
  FaultPanel* faults = panel->GetFaultPanel();
  BattleSkillPanel* skills = panel->SkillPanel();
  if (shown) {
    if (skills) skills->Hide();
    if (faults) faults->Show();
  } else {
    if (faults) faults->Hide();
    if (skills) skills->Show();
  }
}
bool StageManager::BindFault(PlaneFault* fault) {
  BattlePanel* panel = GetBattlePanel();
  FaultPanel* faults = panel ? panel->GetFaultPanel() : nullptr;
  // False tells the caller that no handler was bound, also when the panel is missing.
  return faults && faults->BindHandler(fault);
}

BattleEndPanel* StageManager::GetBattleEndPanel() const { return m_BattleEndPanel.Get(); }

StageManager::LoadingStatus& StageManager::Loading() {
  // The cast holds because CreateStatuses puts a LoadingStatus in this slot. Before Start the slot
  // is empty and must not be read.
  return static_cast<LoadingStatus&>(Status(StageManagerStates::Loading));
}
StageManager::PlayStatus& StageManager::Play() { return static_cast<PlayStatus&>(Status(StageManagerStates::Play)); }

void StageManager::HideSceneObject(const engine::Ref<engine::GameObject>& o) {
  if (engine::GameObject* go = o.Get()) go->SetActive(false);
}

std::string StageManager::BattleSummary::Line() const {
  char line[160];
  // The output is cut to fit the buffer if it is too long. Stage 3 won after 42.5 seconds begins
  // "battle: stage=3 result=Finish time=42.50s".
  std::snprintf(line, sizeof line, "battle: stage=%d result=%s time=%.2fs kills=%d gold=%d frames=%lld", stage,
                result.c_str(), seconds, kills, gold, static_cast<long long>(frames));
  return line;
}

StageManager::BattleSummary StageManager::Summary(const std::string& result) const {
  // The values follow the order of the struct's fields. Seconds and frames are differences from
  // the marks taken at the top of Start.
  return {stageId, result, engine::Time::time() - startTime, KillEnemyCount, GoldValue, engine::Time::frameCount() - startFrame};
}

void StageManager::ReportBattleEnd(const std::string& result) {
  if (endReported) return;
  // Set before the callback runs, so a report made from inside it is ignored. The first result
  // stands, whatever comes later.
  endReported = true;
  const BattleSummary s = Summary(result);
  engine::Log::Info(s.Line());
  if (OnBattleEnded) OnBattleEnded(s);
}

void StageManager::ShowLoadFailed() {
  // If an end was already reported this adds no second report, but the panels below still change.
  ReportBattleEnd("LoadFailed");
  if (LoadingPanel* loading = GetLoadingPanel()) loading->OnLoadingFinish();
  if (BattleEndPanel* panel = GetBattleEndPanel()) panel->ShowLoadFailed(this);
}

void StageManager::Start() {
  startTime = engine::Time::time();
  startFrame = engine::Time::frameCount();
  engine::Resources::UnloadUnused();
  // A static value outlives the scene, so each battle has to set it back itself.
  AttackableObject::seed = 0;
  // A tap anywhere while a scripted scene runs skips the line being spoken.
  if (engine::GameObject* full = m_FullScreenButton.Get())
    if (engine::Button* tap = full->GetComponent<engine::Button>()) tap->onClick.AddListener([this] { OnSpeakClick(); });
  HideSceneObject(m_FullScreenButton);
  HideSceneObject(m_TutorialButton);
  HideSceneObject(m_DirectionCircle);
  HideSceneObject(m_DirectionLever);
  HideSceneObject(m_DirectionFinger);
  actorGroupManager.InitActorGroupManager(this);
  mObjectPool = GetComponent<ObjectPool>();
  if (mObjectPool) mObjectPool->SetStageManager(this);
  airdropEnabled = skillEnabled = false;
  // A battle started straight into (a test, --stage) has not been through the menus yet.
  if (!PlayerData::Loaded && engine::Prefs::IsOpen()) {
    PlayerData::Init(false);
    PlayerData::BeforeBattleGold = PlayerData::Account.Gold;
  }
  // Reads the account, so it has to come after the loading of player data above.
  if (PlayerData::Account.StageLv < kFaultStage) {
    faultEnabled = firstFault = false;
  } else {
    faultEnabled = true;
    // With the settings store closed nothing can show that the guide was done, so it counts as
    // still to come.
    firstFault = !engine::Prefs::IsOpen() || !engine::Prefs::HasKey(kFirstFaultKey);
  }
  if (BattlePanel* panel = GetBattlePanel()) {
    panel->SetStageManager(this);
    if (BattleWeaponPanel* w = panel->WeaponPanel()) w->Initialize(1, 1, 12, this);
    if (BattleSkillPanel* s = panel->SkillPanel()) s->Initialize(1, 1, 12, this);
    if (FaultPanel* f = panel->GetFaultPanel()) f->Initialize(this);
    // Hidden only after its parts have been given this manager.
    panel->gameObject()->SetActive(false);
  }
  if (BattleEndPanel* end = GetBattleEndPanel()) end->gameObject()->SetActive(false);
  if (PausePanel* pause = m_PausePanel.Get()) pause->gameObject()->SetActive(false);
  // Has to precede ChangeStatus below: with empty slots no state would be entered and Update would
  // have nothing to tick.
  CreateStatuses();
  // These lists are static too and would otherwise carry the last battle's dead into this one.
  PlayerData::DeadActors1.Clear();
  PlayerData::DeadActors2.Clear();
  PlayerData::DeadActors3.Clear();
  stageId = PlayerData::CurrStageLv;
  // Stage 0 asks for a random pick from m_StageIds. The index relies on Range leaving out its
  // upper bound: three ids give 0, 1 or 2.
  if (stageId == 0) {
    if (m_StageIds.empty()) {
      engine::Log::Error("StageManager: m_StageIds is empty, nothing to choose for stage 0; stage 1 is played");
      stageId = 1;
    } else {
      stageId = m_StageIds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_StageIds.size())))];
    }
  }
  // Comes after the pick, so the level is reported under the stage really played and not as 0.
  SDKController::Instance().StartLevel(std::to_string(stageId));
  // The std::any carries an int, and the state that reads it has to cast to exactly that type.
  ChangeStatus(StageManagerStates::Loading, stageId);
  PlayBackgroundMusic();
}

void StageManager::Update() {
  if (currStatus) currStatus->Update();
}

StageManager::StageManagerStates StageManager::States() const {
  // Before the first state is entered the battle counts as loading.
  return currStatus ? currStatus->States() : StageManagerStates::Loading;
}

bool StageManager::IsPlaying() const {
  const auto s = States();
  // Pause, tutorial and both endings count as not playing.
  return currStatus && (s == StageManagerStates::Play || s == StageManagerStates::Infinite);
}

void StageManager::SetFirstFault(bool value) {
  // The key is written only on the step from true to false. With the store closed just the flag
  // changes, so the guide comes back in the next battle.
  if (firstFault && !value && engine::Prefs::IsOpen()) engine::Prefs::SetInt(kFirstFaultKey, 1);
  firstFault = value;
}

engine::Transform* StageManager::PlaneTransform() const {
  Plane* p = plane.Get();
  return p ? &p->gameObject()->transform() : nullptr;
}

bool StageManager::DirectionControlled() const {
  const BattlePanel* p = GetBattlePanel();
  return p && p->DirectionControlled();
}
engine::Vector2 StageManager::Direction() const {
  const BattlePanel* p = GetBattlePanel();
  // Without a panel the steering reads as neutral: no control, a zero direction, angle 0 and no
  // shooting.
  return p ? p->Direction() : engine::Vector2{};
}
float StageManager::Angle() const {
  const BattlePanel* p = GetBattlePanel();
  return p ? p->Angle() : 0;
}
bool StageManager::Shooting() const {
  const BattlePanel* p = GetBattlePanel();
  return p && p->Shooting();
}

void StageManager::ChangeStatus(StageManagerStates states, std::any param) {
  const int v = static_cast<int>(states);
  // The new state becomes current before its Enter runs, so States already answers with it there,
  // and Enter may itself change the state again. A value without a state object keeps the current
  // state, which is then entered again with the param. The state being left gets no call.
  if (v >= 0 && v < kStateCount && statuses[static_cast<size_t>(v)]) currStatus = statuses[static_cast<size_t>(v)].get();
  if (currStatus) currStatus->Enter(std::move(param));
}

void StageManager::EnemyDead(uint32_t id, bool isBoss) {
  if (!isBoss) return;
  for (size_t i = 0; i < Bosses.size(); ++i) {
    const AttackableObject* b = Bosses[i].Peek();
    if (b && b->id == id) {
      // The removal changes the list being walked, so the loop ends here at once.
      Helper::SwapRemoveAt(Bosses, static_cast<int>(i));
      return;
    }
  }
}

void StageManager::PlaceBlock(Block* block, bool firstBlockCheck) {
  // Read before AppendToRoad raises the count. Take blocks of length 20 with a left border of 10:
  // the first lies at x = 0 and leaves the road length at 10, the second goes to 10 + 10 = 20 and
  // brings it to 30, the third goes to 40.
  const bool first = totalBlockCount == 0;
  block->gameObject()->transform().setLocalPosition({first ? 0.0f : totalDistance + block->LeftBorder(), 0, 0});
  AppendToRoad(block, firstBlockCheck);
}

void StageManager::ClearRoad() {
  // One block may be held in more than one of these places. Sorting puts equal pointers side by
  // side so that unique can drop the repeats, and each object is destroyed once.
  std::vector<Block*> laid(groundBlocks.begin(), groundBlocks.end());
  laid.insert(laid.end(), blocks.begin(), blocks.end());
  if (nextBlock) laid.push_back(nextBlock);
  std::sort(laid.begin(), laid.end());
  laid.erase(std::unique(laid.begin(), laid.end()), laid.end());
  for (Block* b : laid) engine::Destroy(b->gameObject());
  groundBlocks.clear();
  blocks.clear();
  nextBlock = nullptr;
  // No camera position reaches this value, so nothing is entered until a new block is next.
  nextBlockPosition = kNoNextBlock;
  dryQueue = false;
  totalBlockCount = 0;
  totalDistance = 0;
}

void StageManager::AppendToRoad(Block* block, bool firstBlockCheck) {
  // The block must already stand in its place, because the dry-queue step below reads its X.
  ++totalBlockCount;
  totalDistance += block->TotalLength();
  blocks.push_back(block);
  // The road's length counts from the first block's origin, so its left border comes off once:
  // for the battle's very first block only (an emptied queue later must not take it off again).
  if (firstBlockCheck && totalBlockCount == 1) totalDistance -= block->LeftBorder();
  if (dryQueue) {
    // The queue had run dry in play: the new block is the next one to enter.
    dryQueue = false;
    nextBlock = blocks.front();
    blocks.pop_front();
    nextBlockPosition = nextBlock->X() + nextBlock->EnterDistance();
  }
}

void StageManager::EnterNextBlock() {
  // The first call has no next block and only takes one from the queue. With A and B queued, call
  // one makes A next, call two enters A and makes B next, and call three enters B and finds the
  // queue empty. Blocks queued during OnCameraEnter still count, since the queue is tested
  // afterwards.
  if (nextBlock) nextBlock->OnCameraEnter();
  if (blocks.empty()) {
    // Nothing queued (no filler): no next block until one is placed.
    nextBlock = nullptr;
    nextBlockPosition = kNoNextBlock;
    dryQueue = true;
    return;
  }
  nextBlock = blocks.front();
  blocks.pop_front();
  nextBlockPosition = nextBlock->X() + nextBlock->EnterDistance();
}

void StageManager::CreateExtraBlock() {
  if (extraBlockId == 0) return;  // a stage without a filler: its road ends with its own blocks
  const auto* slot = GroundBlockPrefabDict.Find(extraBlockId);
  const engine::GameObject* prefab = slot ? slot->Get() : nullptr;
  Block* templ = prefab ? prefab->GetComponent<Block>() : nullptr;
  // The template is tested for a Block before it is copied, so the copy's Block is used below
  // without a test. The error is logged once, however often a filler is asked for.
  if (!templ) {
    if (!missingFillerLogged) engine::Log::Error("StageManager: no filler block template for id " + std::to_string(extraBlockId) + "; the road ends here");
    missingFillerLogged = true;
    return;
  }
  engine::GameObject* go = engine::Instantiate(*prefab);
  Block* block = go->GetComponent<Block>();
  // Comes before PlaceBlock, which reads the block's border and length.
  block->Initialize(GetCameraController());
  PlaceBlock(block, false);
}

// The aircraft, the live soldiers, the enemies and the neutrals, in that order: who takes part in
// a block's scripted events. Each list is walked as a copy (a call may change it).
void StageManager::ForEachEventTarget(const std::function<void(AttackableObject&)>& fn) {
  if (Plane* p = plane.Get()) fn(*p);
  // Each copy is taken when its list is reached, so an object added to the list being walked is
  // not told, and a reference that gives null is skipped.
  for (auto* list : {&actorGroupManager.GetActorList(), &Enemies, &Neutrals})
    for (auto& ref : std::vector(*list))
      if (AttackableObject* o = ref.Get()) fn(*o);
}

void StageManager::OnEvents() {
  // Time stands still for the whole scripted scene, and the full-screen button is shown to take
  // the taps that skip lines. OnEventsDone undoes both.
  engine::Time::setTimeScale(0);
  if (engine::GameObject* b = m_FullScreenButton.Get()) b->SetActive(true);
  ForEachEventTarget([](AttackableObject& o) { o.CustomEvents_Begin(); });
}

void StageManager::OnEventsDone() {
  // If the pause overlay is showing, the time scale stays as it is, though the button still goes
  // and the targets still get their end call.
  ResumeTime();
  HideSceneObject(m_FullScreenButton);
  ForEachEventTarget([](AttackableObject& o) { o.CustomEvents_End(); });
}

void StageManager::ResumeTime() {
  // While the pause overlay shows, only its own resume lets time run again.
  const PausePanel* pause = m_PausePanel.Get();
  if (pause && pause->Showing()) return;
  engine::Time::setTimeScale(1);
}

void StageManager::OnSpeakClick() {
  if (CameraController* cam = GetCameraController()) cam->OnSpeakClick();
}

void StageManager::GameOver() {
  // Only objects that are Actors are told, and the aircraft is not in these lists. Each list is
  // copied because a GameOver call may change it. The battle state itself is not switched here.
  auto tell = [](std::vector<engine::Ref<AttackableObject>>& list) {
    for (auto& ref : std::vector(list))
      if (AttackableObject* o = ref.Get())
        if (Actor* a = o->AsActor()) a->GameOver();
  };
  tell(actorGroupManager.GetActorList());
  tell(Enemies);
  tell(Neutrals);
}

void StageManager::GameComplete() {
  // The timer belongs to the panel and is stopped separately; the units then get the same call as
  // in a defeat.
  if (BattlePanel* panel = GetBattlePanel()) panel->TurnOffStationalTimer();
  GameOver();
}

void StageManager::ShowPausePanel() {
  if (PausePanel* pause = m_PausePanel.Get()) pause->Show();
}

void StageManager::OnQuitBtnClick() { engine::SceneManager::LoadScene("Battle"); }

const engine::Image* StageManager::GetActorIconSprite(int _cfgid) {
  const auto* cached = Prefabs.Find(_cfgid);
  // A key that is present counts as loaded even when its value is empty. A failed load is stored
  // too, so an unknown id logs its error once and is not tried again.
  if (!cached) {
    engine::Ref<engine::GameObject> loaded;
    if (const auto* row = ConfigTables::角色::Items.Find(_cfgid)) loaded = engine::Resources::Load<engine::GameObject>(row->头像路径);
    else engine::Log::Error("角色id错误, 配置表中找不到id = " + std::to_string(_cfgid) + " 的角色");
    cached = &Prefabs.Set(_cfgid, loaded);
  }
  const engine::GameObject* icon = cached->Get();
  // Null means the template is missing or has no picture, so callers have to be ready for it.
  return icon ? icon->GetComponentInChildren<engine::Image>(true) : nullptr;
}

void StageManager::CreateReviveItem(const PlayerDataClass::Actor& _actor) {
  engine::GameObject* parent = m_ReviveItemParent.Get();
  // A missing parent object is passed on as null, and without a pool nothing is created.
  if (ObjectPool* pool = GetObjectPool()) pool->CreateReviveItem(_actor, parent ? &parent->transform() : nullptr);
}

void StageManager::CreateActor(const PlayerDataClass::OrderedMap<uint32_t, PlayerDataClass::Actor>& actors, ActorGroup* actorGroup) {
  if (!actorGroup) return;
  // Every call gets the size of the whole map, not a running number.
  for (const auto& [uid, actor] : actors) actorGroup->CreateActor(actor, 1, static_cast<int>(actors.Count()), false);
}

void StageManager::PlayBackgroundMusic() {
  // Start calls this last, after entering the loading state. A scene without a background clip
  // stays without this music.
  if (m_Background) AudioManager::Instance().PlayMusic(m_Background.Get(), true);
}
