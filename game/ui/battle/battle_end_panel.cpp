/*
 * Runs the end of a battle on timed sequences: first the banner, then the figures line by line,
 * then the buttons. Show starts the banner sequence, whose last callback is ShowResults; that
 * reads the stage's figures, has Compute turn them into gold, moves stage progress on and hands
 * over to PlayLines. Both payable amounts are fixed at that point, and the quit and video handlers
 * later pay one of them under a single paid flag kept in the video flow. Gold is held as digit
 * strings, least significant digit first.
 */
#include "game/ui/battle/battle_end_panel.h"

#include <cmath>

#include "engine/core/round.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "game/aircraft/plane.h"
#include "game/core/helper.h"
#include "game/core/sound/audio_manager.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/stage_manager.h"
#include "game/ui/framework/chry_panel.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* go = o.Get()) go->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* text = t.Get()) text->text = s;
}
engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& o) {
  engine::GameObject* go = o.Get();
  return go ? go->GetComponent<engine::RectTransform>() : nullptr;
}
void Place(const engine::Ref<engine::GameObject>& o, engine::Vector2 p) {
  if (engine::RectTransform* r = RectOf(o)) r->setAnchoredPosition(p);
}
// Counts a line's number on from the value it showed last.
void CountTo(const engine::Ref<TweenNumber>& label, int64_t to, const std::string& suffix = "") {
  if (TweenNumber* n = label.Get()) n->SetNumber(to, suffix);
}
constexpr float kVideoButtonDelay = 0.3f;
constexpr float kQuitButtonDelay = 3.1f;

}  // namespace

BattleEndPanel::Results BattleEndPanel::Compute(float hp, float currentHp, int survivors, const std::string& planeLvGold,
                                                int kills, int allEnemies, int goldValue, bool won) {
  Results r;
  // One gold for each full twentieth of hp lost: 107 of 200 is 10.7 twentieths, so 10. The hp
  // check also keeps a missing plane, passed in as 0, from dividing by zero.
  r.repairGold = hp > 0 ? static_cast<int>(std::floor((hp - currentHp) / hp / 0.05f)) : 0;
  r.survivalGold = survivors;
  r.planeLvGold = planeLvGold;
  const bool counted = won && allEnemies > 0;
  r.killRate = counted ? 2.0f * static_cast<float>(kills) / static_cast<float>(allEnemies) : 0.0f;
  // Repairs can outweigh the gold earned. A base of 0 or less leaves n at 0, since a negative
  // share cast to unsigned would turn into a huge reward.
  const int64_t base = static_cast<int64_t>(goldValue) + r.survivalGold - r.repairGold;
  // The share 2 x kills / enemies x base is worked out exactly, so a share of exactly x.5 goes to
  // the even neighbour and is not tipped either way by the kill rate's float.
  uint64_t n = 0;
  if (counted && kills > 0 && base > 0) {
    // Widened to 64 bits before multiplying. With 15 of 20 killed and a base of 115, 3450 / 20
    // gives q 172 and rest 10; twice the rest equals den and 172 is even, so it stays. An odd q
    // would have gone up by one.
    const int64_t num = 2 * static_cast<int64_t>(kills) * base, den = allEnemies;
    int64_t q = num / den;
    const int64_t twiceRest = 2 * (num % den);
    if (twiceRest > den || (twiceRest == den && q % 2 != 0)) ++q;
    n = static_cast<uint64_t>(q);
  }
  // A multiplier of 12 arrives as "21"; times 172 it gives 2064, held as "4602".
  r.gold = Helper::Mutiply(planeLvGold, Helper::IntegerToString(n));
  r.rewardLabel = "x3";
  r.playVideoGold = Helper::Mutiply(r.gold, "3");
  // Gold of 4 would triple to 12 but becomes 104 here, and a defeat's 0 becomes 100. Label and
  // amount must change together, as the label is only text and the payout uses playVideoGold.
  if (Helper::LessThan(r.gold, "50")) {  // below five (digits least significant first)
    r.rewardLabel = "+" + std::to_string(100);
    r.playVideoGold = Helper::Add(r.gold, "001");
  }
  return r;
}

// Finds the plane by its id, then the upgrade row by its level. The table's text is reversed, "12"
// to "21", to fit Compute's digit order; a fallback of "0" makes the plain reward 0.
std::string BattleEndPanel::PlaneLvGold() {
  const PlayerDataClass::Plane* plane = PlayerData::Planes.Items.Find(PlayerData::Battle.PlaneId);
  if (!plane) return "0";
  const ConfigData::飞机升级Data* row = ConfigTables::飞机升级::Items.Find(plane->level);
  return row ? Helper::Reverse(row->通关奖励倍率) : "0";
}

// The battle's own overlay and notice; off a phone the video pays at once with no event, and a
// Closed leaves the battle whether or not it paid.
VideoRequest BattleEndPanel::Video() {
  // The callbacks look up stageManager when they run, so the flow can be built in the constructor,
  // before Show has given the panel a stage.
  VideoRequest::Surface s;
  s.showBusy = [this] {
    if (ChryPanel* busy = stageManager ? stageManager->GetChryPanel() : nullptr) busy->Show(0, 0);
  };
  s.hideBusy = [this] {
    if (ChryPanel* busy = stageManager ? stageManager->GetChryPanel() : nullptr) busy->Hide();
  };
  s.notice = [this](const std::string& text) { ShowNotice(text); };
  s.watchedOffPhone = [this] {
    if (Pay(PlayVideoGold)) ChangeScene();
  };
  s.closeAfterPayout = true;
  return VideoRequest({"1", "2", "4", "3"}, std::move(s));
}

BattleEndPanel::BattleEndPanel() : video(Video()) {}
// The flow is built anew instead of copied, because its callbacks capture this and would act on
// the source panel. wired keeps its default of false, so the copy adds its own button listeners in
// Awake.
BattleEndPanel::BattleEndPanel(const BattleEndPanel& o)
    : ComponentOf(o), m_StageManager(o.m_StageManager), m_PickupGoldLabel(o.m_PickupGoldLabel),
      m_RepairGoldLabel(o.m_RepairGoldLabel), m_SurvivalRateLabel(o.m_SurvivalRateLabel), m_KillRateLabel(o.m_KillRateLabel),
      m_SurvivalCountLabel(o.m_SurvivalCountLabel), m_KillCountLabel(o.m_KillCountLabel),
      m_PlaneLvGoldLabel(o.m_PlaneLvGoldLabel), m_AllGoldLabel(o.m_AllGoldLabel), m_RewardLabel(o.m_RewardLabel),
      m_PlayVideoBtn(o.m_PlayVideoBtn), m_QuitBtn(o.m_QuitBtn), m_LoadFailedNotice(o.m_LoadFailedNotice),
      m_PanelObj(o.m_PanelObj), m_PickUpObj(o.m_PickUpObj), m_RepairObj(o.m_RepairObj), m_SurvivalObj(o.m_SurvivalObj),
      m_KillObj(o.m_KillObj), m_PlaneLvObj(o.m_PlaneLvObj), m_AllGoldObj(o.m_AllGoldObj), m_DefeatObj(o.m_DefeatObj),
      m_DefeatBg(o.m_DefeatBg), m_DefeatImg(o.m_DefeatImg), m_VictoryObj(o.m_VictoryObj), m_VictoryBg(o.m_VictoryBg),
      m_VictoryImg(o.m_VictoryImg), video(Video()) {}
BattleEndPanel::~BattleEndPanel() = default;

void BattleEndPanel::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_StageManager", m_StageManager);
  v.Field("m_PickupGoldLabel", m_PickupGoldLabel);
  v.Field("m_RepairGoldLabel", m_RepairGoldLabel);
  v.Field("m_SurvivalRateLabel", m_SurvivalRateLabel);
  v.Field("m_KillRateLabel", m_KillRateLabel);
  v.Field("m_SurvivalCountLabel", m_SurvivalCountLabel);
  v.Field("m_KillCountLabel", m_KillCountLabel);
  v.Field("m_PlaneLvGoldLabel", m_PlaneLvGoldLabel);
  v.Field("m_AllGoldLabel", m_AllGoldLabel);
  v.Field("m_RewardLabel", m_RewardLabel);
  v.Field("m_PlayVideoBtn", m_PlayVideoBtn);
  v.Field("m_QuitBtn", m_QuitBtn);
  v.Field("m_LoadFailedNotice", m_LoadFailedNotice);
  v.Field("m_PanelObj", m_PanelObj);
  v.Field("m_PickUpObj", m_PickUpObj);
  v.Field("m_RepairObj", m_RepairObj);
  v.Field("m_SurvivalObj", m_SurvivalObj);
  v.Field("m_KillObj", m_KillObj);
  v.Field("m_PlaneLvObj", m_PlaneLvObj);
  v.Field("m_AllGoldObj", m_AllGoldObj);
  v.Field("m_DefeatObj", m_DefeatObj);
  v.Field("m_DefeatBg", m_DefeatBg);
  v.Field("m_DefeatImg", m_DefeatImg);
  v.Field("m_VictoryObj", m_VictoryObj);
  v.Field("m_VictoryBg", m_VictoryBg);
  v.Field("m_VictoryImg", m_VictoryImg);
}

void BattleEndPanel::Awake() {
  // Show and ShowLoadFailed call Awake themselves, so it can run many times. A second set of
  // listeners would handle each click twice, and initializing the notice again would switch off
  // one on show.
  if (wired) return;
  wired = true;
  if (engine::Button* b = m_PlayVideoBtn.Get()) b->onClick.AddListener([this] { OnPlayVideoBtnClick(); });
  if (engine::Button* b = m_QuitBtn.Get()) b->onClick.AddListener([this] { OnQuitBtnClick(); });
  if (LoadFailedNotice* notice = m_LoadFailedNotice.Get()) notice->Initialize();
}

void BattleEndPanel::OnDestroy() {
  // Both sequences hold callbacks that capture this and must not outlive the panel.
  sequence.Kill();
  lines.Kill();
}

void BattleEndPanel::Show(StageManager* _stageManager) {
  Show(_stageManager, _stageManager && _stageManager->States() == StageManager::StageManagerStates::Finish);
}

void BattleEndPanel::Show(StageManager* _stageManager, bool won) {
  Awake();
  video.Clear();
  stageManager = _stageManager;
  victory = won;
  // Amounts from an earlier showing must not linger until ShowResults sets the new ones.
  Gold1 = PlayVideoGold = "0";
  gameObject()->SetActive(true);
  SetActive(m_PanelObj, false);
  SetActive(m_VictoryObj, victory);
  SetActive(m_DefeatObj, !victory);
  SetActive(victory ? m_VictoryBg : m_DefeatBg, true);
  SetActive(victory ? m_DefeatBg : m_VictoryBg, false);
  const engine::Ref<engine::GameObject>& img = victory ? m_VictoryImg : m_DefeatImg;
  Place(img, victory ? engine::Vector2{44, -10} : engine::Vector2{95, 14});
  // Callbacks left from an earlier showing would otherwise run in the middle of this one.
  sequence.Kill();
  lines.Kill();
  // The panel replaces the backdrop after 1 s, the banner slides for 0.2 s, and the results follow
  // 0.5 s later, 1.7 s in all. Without a banner rect the slide drops out and they come at 1.5 s.
  sequence = engine::Tweens::NewSequence();
  sequence.AppendInterval(1);
  sequence.AppendCallback([this] {
    SetActive(m_PanelObj, true);
    SetActive(victory ? m_VictoryBg : m_DefeatBg, false);
  });
  if (engine::RectTransform* r = RectOf(img)) {
    const engine::Vector2 to = victory ? engine::Vector2{425, 381} : engine::Vector2{430, 400};
    sequence.Append(engine::Tweens::To([r] { return r->anchoredPosition(); }, [r](engine::Vector2 p) { r->setAnchoredPosition(p); },
                                       to, 0.2f));
  }
  sequence.AppendInterval(0.5f);
  sequence.AppendCallback([this] { ShowResults(); });
  sequence.SetTarget(gameObject());
}

void BattleEndPanel::Hide() { gameObject()->SetActive(false); }

void BattleEndPanel::ShowResults() {
  // What PlayLines reveals is hidden first, which also keeps the buttons out of reach until the
  // amounts are set.
  for (const auto* o : {&m_PickUpObj, &m_RepairObj, &m_SurvivalObj, &m_KillObj, &m_PlaneLvObj, &m_AllGoldObj}) SetActive(*o, false);
  if (m_PlayVideoBtn) m_PlayVideoBtn->gameObject()->SetActive(false);
  if (m_QuitBtn) m_QuitBtn->gameObject()->SetActive(false);
  StageManager* sm = stageManager;
  const Plane* plane = sm ? sm->GetPlane() : nullptr;
  const int survivors = sm ? static_cast<int>(sm->GetActorGroupManager().GetActorList().size()) : 0;
  const int kills = sm ? sm->KillEnemyCount : 0, all = sm ? sm->AllEnemyCount : 0;
  const int goldValue = sm ? sm->GoldValue : 0;
  results = Compute(plane ? plane->maxHp : 0, plane ? plane->currentHp : 0, survivors, PlaneLvGold(), kills, all, goldValue,
                    victory);
  SetText(m_SurvivalCountLabel, std::to_string(survivors));
  SetText(m_KillCountLabel, std::to_string(kills) + "/" + std::to_string(all));
  if (victory) {
    // Only a win on the stage right after StageLv moves progress on: with StageLv 4, winning stage
    // 5 makes it 5, while replaying stage 3 changes and saves nothing.
    if (PlayerData::CurrStageLv == PlayerData::Account.StageLv + 1) {
      if (const auto* row = ConfigTables::关卡::Items.Find(PlayerData::CurrStageLv)) PlayerData::UnlockCharacter = row->新兵种;
      ++PlayerData::Account.StageLv;
      PlayerData::Account.Save();
    }
  } else if (TweenNumber* kill = m_KillRateLabel.Get()) {
    kill->SetText("0%");
  }
  // Taken before the buttons come back, so it holds the balance without this battle's reward.
  PlayerData::BeforeBattleGold = PlayerData::Account.Gold;
  SetText(m_RewardLabel, results.rewardLabel);
  PlayVideoGold = results.playVideoGold;
  Gold1 = results.gold;
  PlayLines();
}

void BattleEndPanel::PlayLines() {
  const int goldValue = stageManager ? stageManager->GoldValue : 0;
  lines = engine::Tweens::NewSequence();
  auto step = [this](const engine::Ref<engine::GameObject>& line, std::function<void()> fill, float pause) {
    // The reference is captured by copy, since step's parameters are gone by the time the callback
    // runs.
    lines.AppendCallback([line] { SetActive(line, true); });
    lines.AppendInterval(0.1f);
    lines.AppendCallback(std::move(fill));
    lines.AppendInterval(pause);
  };
  step(m_PickUpObj, [this, goldValue] { CountTo(m_PickupGoldLabel, goldValue); }, 0.1f);
  step(m_RepairObj, [this] { CountTo(m_RepairGoldLabel, results.repairGold); }, 0.1f);
  step(m_SurvivalObj, [this] { CountTo(m_SurvivalRateLabel, results.survivalGold); }, 0.1f);
  // killRate already holds the doubled share, so 15 of 20 counts to 150% while the count label
  // reads 15/20.
  step(m_KillObj, [this] { CountTo(m_KillRateLabel, engine::RoundHalfToEvenTo<int64_t>(results.killRate * 100.0), "%"); }, 0.1f);
  step(m_PlaneLvObj, [this] { SetText(m_PlaneLvGoldLabel, Helper::NumberToUnitNumber(results.planeLvGold)); }, 0.1f);
  step(m_AllGoldObj, [this] { SetText(m_AllGoldLabel, Helper::NumberToUnitNumber(results.gold)); }, kVideoButtonDelay);
  lines.AppendCallback([this] {
    if (m_PlayVideoBtn) m_PlayVideoBtn->gameObject()->SetActive(true);
  });
  lines.AppendInterval(kQuitButtonDelay);
  lines.AppendCallback([this] {
    if (m_QuitBtn) m_QuitBtn->gameObject()->SetActive(true);
  });
  lines.SetTarget(gameObject());
}

bool BattleEndPanel::Pay(const std::string& amount) {
  // Callers change the scene only on true, so a second click cannot load the exit scene again.
  if (video.mIsComplete) return false;
  video.mIsComplete = true;
  PlayerData::Account.Gold = Helper::Add(PlayerData::Account.Gold, amount);
  PlayerData::Account.Save();
  return true;
}

void BattleEndPanel::ShowLoadFailed(StageManager* _stageManager) {
  // Awake comes first because its setup disables the notice that is shown below.
  Awake();
  stageManager = _stageManager;
  gameObject()->SetActive(true);
  for (const auto* o : {&m_VictoryObj, &m_VictoryBg, &m_DefeatObj, &m_DefeatBg, &m_PickUpObj, &m_RepairObj, &m_SurvivalObj,
                        &m_KillObj, &m_PlaneLvObj, &m_AllGoldObj})
    SetActive(*o, false);
  for (const auto* b : {&m_PlayVideoBtn, &m_QuitBtn})
    if (engine::Button* button = b->Get()) button->gameObject()->SetActive(false);
  SetActive(m_PanelObj, true);
  ShowNotice(kStageLoadFailed);
  // Stops a running Show as well, whose callbacks would bring the result lines back.
  sequence.Kill();
  lines.Kill();
  sequence = engine::Tweens::NewSequence();
  sequence.AppendInterval(LoadFailedNotice::kShowSeconds);
  sequence.AppendCallback([this] { ChangeScene(); });
  sequence.SetTarget(gameObject());
}

void BattleEndPanel::OnQuitBtnClick() {
  if (Pay(Gold1)) ChangeScene();
  ClickSound();
}

void BattleEndPanel::OnPlayVideoBtnClick() {
  // Nothing is paid here; the gold comes later, through OnVideoAdsCallback or, off a phone,
  // through watchedOffPhone.
  video.Request(this, &BattleEndPanel::OnVideoAdsCallback);
  ClickSound();
}

void BattleEndPanel::OnVideoAdsCallback(int code, const std::string& msg) {
  video.OnResult(code, msg, {[this] { ShowNotice(kLoadFailed); },
                             // The flow has set the paid flag already; the gold goes in here, once.
                             [this] {
                               // Pay cannot be used here: with the flag already set it would
                               // return false and the gold would be lost.
                               PlayerData::Account.Gold = Helper::Add(PlayerData::Account.Gold, PlayVideoGold);
                               PlayerData::Account.Save();
                               ChangeScene();
                             },
                             [this] { ChangeScene(); }});
}

void BattleEndPanel::ChangeScene() { engine::SceneManager::LoadScene(kExitScene); }

void BattleEndPanel::ClickSound() {
  if (AudioManager::HasInstance() && stageManager && stageManager->BtnClip())
    AudioManager::Instance().PlaySound(stageManager->BtnClip().Get(), 1, false);
}

void BattleEndPanel::ShowNotice(const std::string& text) {
  if (LoadFailedNotice* notice = m_LoadFailedNotice.Get()) notice->Show(text);
}
