/*
 * Shows one stage as a card with two sides, the stage's own info and the detail of one enemy, and
 * starts its battle. ShowStage looks up the stage row, builds a head for each enemy id and gives
 * every head that row and a reference back to the card. A click on a head returns through
 * ShowEnemy, which swaps the sides and lets Panel_StageEnemy::Init fill in figure, name and effect
 * rows from stage_effects. StageId remembers which stage the heads were built for: it spares a
 * rebuild when the same stage is opened again, and OnStartClick hands it to PlayerData.
 */
#include "game/ui/menus/panel_stage_detail.h"

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/core/helper.h"
#include "game/core/language.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/framework/ui_animate_unit.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/menu_objects.h"
#include "game/ui/menus/panel_chapter.h"
#include "game/ui/menus/stage_effects.h"

using engine::GameObject;

namespace {
constexpr float kSideFade = 0.2f;
// Distance from an enemy's unit id to its player-side counterpart: 12 becomes 10012.
constexpr int kPlayerSideOffset = 10000;

// Gives null when the row has no such child, so callers can fill the labels that exist and pass
// over the rest.
engine::Text* ChildText(GameObject* row, size_t index) {
  engine::Transform* child = row->transform().GetChild(index);
  return child ? menu::TextOf(child->gameObject()) : nullptr;
}
}  // namespace

// ---- Panel_StageEnemy ----

void Panel_StageEnemy::VisitFields(engine::FieldVisitor& v) {
  FadeUI::VisitFields(v);
  v.Field("m_EnemyName", m_EnemyName);
  v.Field("m_AttributesCountLabel", m_AttributesCountLabel);
  v.Field("m_GroupTransform", m_GroupTransform);
  v.Field("CurrentUnit", CurrentUnit);
}

void Panel_StageEnemy::Init(int enemyId, const ConfigData::关卡Data& data) {
  // The figure is set up again only when the enemy differs from the last one; currEnemyId must
  // therefore be updated after this test.
  if (enemyId != currEnemyId)
    if (UIAnimateUnit* figure = CurrentUnit.Get()) {
      const int shown = enemyId + kPlayerSideOffset;  // the player-side type has the skeleton
      figure->SetCharacter(shown, -1, Helper::GetTrainningAnimationName(shown), true, false);
      // Follows SetCharacter, which has just put the player-side type in place: for enemy 12 the
      // figure is type 10012 wearing the skin of 12.
      figure->UseSkinOf(enemyId);  // in the enemy camp's colours
    }
  currEnemyId = enemyId;
  const ConfigData::角色Data* enemy = ConfigTables::角色::Items.Find(enemyId);
  // An id missing from the unit table is shown as its number.
  menu::SetText(m_EnemyName, enemy ? Language::GetValue(enemy->角色) : std::to_string(enemyId));
  menu::SetText(m_AttributesCountLabel, "0");
  GameObject* group = m_GroupTransform.Get();
  std::vector<GameObject*> rows = group ? group->transform().children() : std::vector<GameObject*>{};
  // The previous enemy may have filled more rows than this one will, so all of them are hidden
  // before any is reused.
  for (GameObject* row : rows) row->SetActive(false);
  int total = 0;
  size_t next = 0;
  for (const stage_effects::Applied& applied : stage_effects::AppliedTo(enemyId, data)) {
    // The card has a fixed number of rows: the effects beyond them are counted, not listed.
    if (next < rows.size()) {
      GameObject* row = rows[next++];
      if (engine::Text* name = ChildText(row, 2)) name->text = Language::GetValue(applied.effect->名称);
      if (engine::Text* level = ChildText(row, 3)) level->text = applied.levelText;
      row->SetActive(true);
    }
    // Added outside the row check so that unlisted effects count too: with 4 rows and 6 effects of
    // level 2, four are listed and the label reads 12.
    total += applied.level;
  }
  menu::SetText(m_AttributesCountLabel, std::to_string(total));
  Show(kSideFade);
}

// ---- Panel_StageEnemyHead ----

void Panel_StageEnemyHead::VisitFields(engine::FieldVisitor& v) {
  v.Field("m_EnemyImg", m_EnemyImg);
  v.Field("m_AttributeCountLable", m_AttributeCountLable);
  v.Field("m_Sprites", m_Sprites);
}

void Panel_StageEnemyHead::Show(int cfgId, const ConfigData::关卡Data& cfgData, int count, Panel_StageDetail* detail) {
  ConfigId = cfgId;
  // Keeps the address of the row, not a copy, so the row must outlive the head. ShowStage passes
  // one that it found in the config table.
  ConfigData = &cfgData;
  PanelDetail = detail;
  menu::SetText(m_AttributeCountLable, std::to_string(count));
  // A negative index turns into a huge size_t here, so the one bound check below rejects it as
  // well and the image keeps its present sprite.
  const size_t index = static_cast<size_t>(Helper::GetEnemyHeadIndex(cfgId));
  if (engine::Image* img = m_EnemyImg.Get(); img && index < m_Sprites.size()) img->sprite = engine::Sprite::Load(m_Sprites[index]);
  if (engine::Button* button = gameObject()->GetComponent<engine::Button>()) {
    // Showing the same head again must replace its click handler; otherwise one click would open
    // the enemy side several times.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OnShowInfoBtnClick(); });
  }
}

void Panel_StageEnemyHead::OnShowInfoBtnClick() {
  // The card is looked up at click time through its Ref. If it is gone, nothing opens, but the
  // click sound still plays.
  if (Panel_StageDetail* detail = PanelDetail.Get(); detail && ConfigData) detail->ShowEnemy(ConfigId, *ConfigData);
  if (UIController::HasInstance()) UIController::Instance().PlaySoundEffect(0, 1, false);
}

// ---- Panel_StageDetail ----

void Panel_StageDetail::VisitFields(engine::FieldVisitor& v) {
  FadeUI::VisitFields(v);
  v.Field("m_StageName", m_StageName);
  v.Field("m_StageTitle", m_StageTitle);
  v.Field("m_StageDesp", m_StageDesp);
  v.Field("m_StageInfo", m_StageInfo);
  v.Field("m_EnemyDetail", m_EnemyDetail);
  v.Field("m_Btn_EnemyClose", m_Btn_EnemyClose);
  v.Field("m_ScrollContent", m_ScrollContent);
  v.Field("m_EnemyHeadPrefab", m_EnemyHeadPrefab);
  v.Field("m_StartButton", m_StartButton);
  v.Field("m_ExitButton", m_ExitButton);
  v.Field("m_EnemyCloseButton", m_EnemyCloseButton);
}

void Panel_StageDetail::Awake() {
  if (engine::Button* b = m_StartButton.Get()) b->onClick.AddListener([this] { OnStartClick(); });
  if (engine::Button* b = m_ExitButton.Get()) b->onClick.AddListener([this] { OnExitClick(); });
  if (engine::Button* b = m_EnemyCloseButton.Get()) b->onClick.AddListener([this] { HideEnemy(); });
}

int Panel_StageDetail::GetAttributeCount(int enemyId, const ConfigData::关卡Data& data) {
  return stage_effects::AttributeCount(enemyId, data);
}

void Panel_StageDetail::ShowStage(int stageId) {
  const ConfigData::关卡Data* row = ConfigTables::关卡::Items.Find(stageId);
  if (!row) {
    engine::Log::Error("stage id error, can not find id = " + std::to_string(stageId) + " in stage table");
    return;
  }
  if (stageId != StageId) {
    // The whole enemy list is read before anything is rebuilt: a bad entry leaves the card as
    // it was rather than half built.
    std::optional<std::vector<int>> enemies = stage_effects::EnemyIds(*row);
    if (!enemies) {
      engine::Log::Error("stage " + std::to_string(stageId) + ": enemy list is not a list of ids: " + row->敌人兵种);
      return;
    }
    // Set only after the row and its enemy list have both been read, so a failed call leaves
    // StageId naming the stage whose heads are on the card.
    StageId = stageId;
    const std::string name = Language::GetValue(row->关卡名);
    menu::SetText(m_StageTitle, name);
    menu::SetText(m_StageName, name);
    menu::SetText(m_StageDesp, Language::GetValue(row->关卡说明));
    engine::ScrollRect* scroll = m_ScrollContent.Get();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (scroll) scroll->gameObject()->SetActive(!enemies->empty());
    if (content && !enemies->empty()) {
      // The content is as wide as its heads together, 5 enemies giving 5 * 200 = 1000, and keeps
      // its height.
      content->setSizeDelta({static_cast<float>(enemies->size()) * kHeadWidth, content->sizeDelta().y});
      // Loops over a copy of the child list, because SetParent(nullptr) takes each head out of the
      // real one. Once detached, an old head is no longer found by Heads, whenever Destroy takes
      // effect.
      for (GameObject* old : std::vector<GameObject*>(content->transform().children())) {
        old->transform().SetParent(nullptr, false);
        engine::Destroy(old);
      }
      GameObject* headTemplate = m_EnemyHeadPrefab.Get();
      for (int id : *enemies) {
        if (!headTemplate) break;
        GameObject* o = engine::Instantiate(*headTemplate, content->gameObject());
        // The copy is switched on here, so the template itself can stay inactive.
        o->SetActive(true);
        o->transform().setLocalScale({1, 1, 1});
        if (Panel_StageEnemyHead* head = o->GetComponent<Panel_StageEnemyHead>())
          head->Show(id, *row, GetAttributeCount(id, *row), this);
      }
    }
  }
  // Runs for a repeated stage as well, so a card left on its enemy side opens on the info side
  // again.
  ShowStageDetail();
  Show(kSideFade);
}

// Reads the heads from the scroll content at each call instead of keeping a list, so the result
// follows every rebuild. Children without a head component are skipped.
std::vector<Panel_StageEnemyHead*> Panel_StageDetail::Heads() const {
  std::vector<Panel_StageEnemyHead*> heads;
  engine::ScrollRect* scroll = m_ScrollContent.Get();
  if (engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr)
    for (GameObject* child : content->transform().children())
      if (Panel_StageEnemyHead* h = child->GetComponent<Panel_StageEnemyHead>()) heads.push_back(h);
  return heads;
}

void Panel_StageDetail::ShowStageDetail() {
  menu::SetActive(m_Btn_EnemyClose, false);
  // Drops the enemy side at once, where HideEnemy fades it out.
  if (Panel_StageEnemy* enemy = m_EnemyDetail.Get()) enemy->Deactivate();
  menu::SetActive(m_StageInfo, true);
}

void Panel_StageDetail::ShowEnemy(int configId, const ConfigData::关卡Data& data) {
  menu::SetActive(m_StageInfo, false);
  menu::SetActive(m_Btn_EnemyClose, true);
  if (Panel_StageEnemy* enemy = m_EnemyDetail.Get()) {
    enemy->Init(configId, data);
    enemy->Show(kSideFade);
  }
}

void Panel_StageDetail::HideEnemy() {
  menu::SetActive(m_Btn_EnemyClose, false);
  // The callback holds this Ref instead of the panel, since it runs after the fade, when the
  // object may no longer exist.
  engine::Ref<GameObject> info = m_StageInfo;
  // The info side returns when the enemy side has finished hiding, so the two do not overlap.
  // Without an enemy panel there is nothing to wait for and it returns at once.
  if (Panel_StageEnemy* enemy = m_EnemyDetail.Get()) enemy->Hide(kSideFade, [info] { menu::SetActive(info, true); });
  else menu::SetActive(info, true);
}

void Panel_StageDetail::OnStartClick() {
  // StageId is 0 until a stage has been shown successfully, so a start click before that does
  // nothing.
  if (StageId <= 0 || !Panel_Chapter::IsOpen(StageId)) return;
  // Both values go to PlayerData before the load because this panel belongs to the scene being
  // left. The gold is noted before the battle can change it.
  PlayerData::CurrStageLv = StageId;
  PlayerData::BeforeBattleGold = PlayerData::Account.Gold;
  engine::SceneManager::LoadScene("Battle");
}

void Panel_StageDetail::OnExitClick() { Hide(kSideFade); }
