/*
 * Sells training levels for one unit type against gold. PanelTraining switches between an overview
 * page and TrainingSub, which is given its unit in currHeroId before it is shown. SetAttributes
 * pairs the unit's training table rows with the fixed rows on the page, RowInfo works out level
 * and prerequisites, and FillRow writes them out along with the cost, allowUpgrade and effectId
 * that OnUpgradeClick reads back. A purchase saves PlayerData::Training and PlayerData::Account,
 * then refills the rows, because a new level can unlock other effects and the gold left may no
 * longer cover them.
 */
#include "game/ui/menus/panel_training.h"

#include <algorithm>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "game/core/cfg.h"
#include "game/core/helper.h"
#include "game/core/language.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/framework/ui_effects.h"
#include "game/ui/menus/menu_objects.h"
#include "game/ui/menus/menu_spending.h"

using engine::GameObject;

namespace {

// Text for the log. A value outside the named races comes out as its number.
std::string RaceName(RaceTypes race) {
  switch (race) {
    case RaceTypes::哥布林: return "哥布林";
    case RaceTypes::食人魔: return "食人魔";
    case RaceTypes::巨魔: return "巨魔";
  }
  return std::to_string(static_cast<int>(race));
}

// An effect without a saved entry counts as level 0.
int TrainedLevel(int effectId) { return PlayerData::Training.EffectLevels.GetOr(effectId, 0); }

std::string EffectName(int effectId) {
  const ConfigData::特效Data* effect = ConfigTables::特效::Items.Find(effectId);
  return effect ? Language::GetValue(effect->名称) : std::to_string(effectId);
}

// Splits on ';' and drops empty parts and "0", so both "" and "0" mean no prerequisites, and
// "3;0;7;" gives 3 and 7.
std::vector<int> Prerequisites(const std::string& list) {
  std::vector<int> ids;
  std::stringstream in(list);
  std::string part;
  while (std::getline(in, part, ';'))
    if (!part.empty() && part != "0") ids.push_back(std::atoi(part.c_str()));
  return ids;
}

}  // namespace

// What one attribute row shows, worked out from the training row and the saved levels.
struct TrainingRowInfo {
  int effectId = 0;
  int level = 0;
  std::string requirement;
  // Turned off by the first unmet prerequisite, so an effect without prerequisites stays open.
  bool allowUpgrade = true;
};

namespace {
TrainingRowInfo RowInfo(const ConfigData::训练营Data& training) {
  TrainingRowInfo info;
  info.effectId = training.特效id;
  info.level = TrainedLevel(info.effectId);
  info.requirement = "Requirement:";
  for (int p : Prerequisites(training.前置属性)) {
    // A prerequisite has to be ahead of this effect, which means at least level + 1, the number
    // shown in the text. For an effect at level 3, one at 4 is green and one at 3 is grey and
    // blocks the upgrade, so the demand rises with each level gained.
    const bool met = TrainedLevel(p) > info.level;
    if (!met) info.allowUpgrade = false;
    info.requirement += " <color=#" + std::string(met ? "90b640" : "7b7b7b") + ">" + EffectName(p) + "(lv." +
                        std::to_string(info.level + 1) + ")</color> /";
  }
  // Removes the slash left behind by the last prerequisite.
  info.requirement.pop_back();
  return info;
}
}  // namespace

// ---- PanelTraining ----

void PanelTraining::Awake() {
  if (TrainingMain* m = mainPage.Get()) m->panelTraining = this;
  if (TrainingSub* s = subPage.Get()) s->panelTraining = this;
}

void PanelTraining::BeforeShow() {
  // Each opening starts on the overview, even if the panel was closed while the sub page was up.
  if (TrainingSub* s = subPage.Get()) s->Deactivate();
  if (TrainingMain* m = mainPage.Get()) m->Show(0);
}

void PanelTraining::BeforeHide() {
  if (TrainingMain* m = mainPage.Get()) m->SetAnimationActive(false);
  if (TrainingSub* s = subPage.Get()) s->SetAnimationActive(false);
}

void PanelTraining::OpenSubPanel(int actorId, RaceTypes race) {
  TrainingSub* sub = subPage.Get();
  TrainingMain* overview = mainPage.Get();
  if (!sub || !overview) return;
  // Set before the page is shown, because TrainingSub::BeforeShow reads currHeroId to fill the
  // figure, the name and the rows.
  sub->currHeroId = actorId;
  sub->currRace = race;
  engine::Log::Info("OpenSubPanel,HeroId=" + std::to_string(actorId) + ", Race=" + RaceName(race));
  // The sub page appears from the callback, after the overview has gone. A Ref is captured, not a
  // pointer, so nothing is shown if the page was destroyed in the meantime.
  engine::Ref<TrainingSub> subRef(sub);
  overview->Hide(kPageFade, [subRef] {
    if (TrainingSub* s = subRef.Get()) s->Show(kPageFade);
  });
}

void PanelTraining::OpenMainPanel() {
  TrainingSub* sub = subPage.Get();
  TrainingMain* overview = mainPage.Get();
  if (!sub || !overview) return;
  engine::Ref<TrainingMain> mainRef(overview);
  sub->Hide(kPageFade, [mainRef] {
    if (TrainingMain* m = mainRef.Get()) m->Show(kPageFade);
  });
}

// ---- TrainingSub ----

void TrainingSub::VisitFields(engine::FieldVisitor& v) {
  FadeUI::VisitFields(v);
  v.Field("SubAttr", SubAttr);
  v.Field("CurrentUnit", CurrentUnit);
  v.Field("TipText", TipText);
  v.Field("m_BackButton", m_BackButton);
  v.Field("m_TypeName", m_TypeName);
}

void TrainingSub::Awake() {
  if (GameObject* note = TipText.Get()) {
    note->SetActive(false);
    // Each note starts from this world position and is put back to it at the end.
    originalTipPos = note->transform().position();
  }
  // The scene lists the figure already; a page built without it still hides its figure in fades.
  if (UIAnimateUnit* figure = CurrentUnit.Get())
    if (std::none_of(animationUnits.begin(), animationUnits.end(), [&](const auto& r) { return r.Get() == figure->gameObject(); }))
      animationUnits.emplace_back(figure->gameObject());
  if (engine::Button* back = m_BackButton.Get())
    back->onClick.AddListener([this] {
      if (PanelTraining* p = panelTraining.Get()) p->OpenMainPanel();
    });
  for (int i = 0; i < kRows; ++i) {
    UITrainingAttr* row = Row(i);
    if (!row) continue;
    // Both looks of the button get the handler, so a click on the disabled one also reaches
    // OnUpgradeClick and gets a tip with the reason.
    for (GameObject* button : {row->btn_Enable.Get(), row->btn_Disable.Get()})
      if (engine::Button* b = button ? button->GetComponent<engine::Button>() : nullptr)
        b->onClick.AddListener([this, i] { OnUpgradeClick(i); });
  }
}

// Null for an index outside kRows, a missing child or a child without a UITrainingAttr, so a page
// may hold fewer rows than kRows and callers just skip the gaps.
UITrainingAttr* TrainingSub::Row(int index) const {
  const GameObject* rows = SubAttr.Get();
  if (!rows || index < 0 || index >= kRows || static_cast<size_t>(index) >= rows->transform().childCount()) return nullptr;
  return rows->transform().GetChild(static_cast<size_t>(index))->gameObject()->GetComponent<UITrainingAttr>();
}

// The basic-training table is keyed by unit type, so the page checks its own unit type there.
bool TrainingSub::HasBasicTraining() const { return ConfigTables::基础训练::Items.ContainsKey(currHeroId); }

void TrainingSub::BeforeShow() {
  if (UIAnimateUnit* figure = CurrentUnit.Get())
    figure->SetCharacter(currHeroId, -1, Helper::GetTrainningAnimationName(currHeroId), true, false);
  const ConfigData::角色Data* type = ConfigTables::角色::Items.Find(currHeroId);
  menu::SetText(m_TypeName, type ? Language::GetValue(type->角色) : "");
  // The figure and the name are already set at this point; only the attribute rows stay as they
  // were.
  if (!HasBasicTraining()) {
    engine::Log::Error("race id error");
    return;
  }
  SetAttributes();
}

void TrainingSub::SetAttributes() {
  std::vector<const ConfigData::训练营Data*> rows;
  for (const ConfigData::训练营Data& r : ConfigTables::训练营::Items)
    if (r.兵种id == currHeroId) rows.push_back(&r);
  // Table order decides the order on the page. Rows beyond the unit's trainings are hidden, and
  // trainings beyond kRows are not shown.
  for (int i = 0; i < kRows; ++i) {
    UITrainingAttr* row = Row(i);
    if (!row) continue;
    if (static_cast<size_t>(i) >= rows.size()) {
      row->gameObject()->SetActive(false);
      continue;
    }
    FillRow(*row, *row->gameObject(), RowInfo(*rows[static_cast<size_t>(i)]));
    row->gameObject()->SetActive(true);
  }
}

void TrainingSub::FillRow(UITrainingAttr& row, GameObject& rowObject, const TrainingRowInfo& info) {
  const int effectId = info.effectId;
  if (engine::Transform* infoButton = rowObject.transform().GetChild(0))
    if (engine::Button* b = infoButton->gameObject()->GetComponent<engine::Button>()) {
      // The row is refilled after every upgrade, so without this the info button would gather one
      // more listener each time.
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener([effectId] {
        const ConfigData::特效Data* effect = ConfigTables::特效::Items.Find(effectId);
        UIController::Instance().ShowTip(effect ? Language::GetValue(effect->说明) : "");
      });
    }
  if (engine::Transform* requirement = rowObject.transform().GetChild(2))
    if (engine::Text* t = menu::TextOf(requirement->gameObject())) t->text = info.requirement;
  // A level at the cap has no further training: it is not offered, so no gold goes for nothing.
  const bool capped = info.level >= Cfg::CharacterSkillMaxSkill;
  // A capped row carries kNoFurtherLevel in place of a price: SetAttrData writes MAX for it, and
  // OnUpgradeClick turns away a negative cost.
  row.SetAttrData(EffectName(effectId), info.level, capped ? UITrainingAttr::kNoFurtherLevel : kTrainingCost);
  row.allowUpgrade = info.allowUpgrade;
  row.effectId = effectId;
  // The upgrade button shakes for attention while the gold covers a training.
  if (ShakeEffect* shake = row.btn_Enable.Get() ? row.btn_Enable->GetComponent<ShakeEffect>() : nullptr) {
    // Stopped first because a refill may follow a purchase that used up the gold; the shaking
    // resumes only if another training is still affordable.
    shake->StopShake();
    if (!capped && menu_spending::CanSpend(PlayerData::Account.Gold, Helper::IntegerToString(kTrainingCost)))
      shake->DoShake();
  }
}

// The checks run from the cap to the gold to the prerequisites, and the first to fail picks the
// tip: a row lacking both gold and prerequisites reports the gold. No level or balance changes
// until all of them have passed.
void TrainingSub::OnUpgradeClick(int index) {
  UITrainingAttr* row = Row(index);
  if (!row) return;
  if (row->cost < 0) {
    UIController::Instance().ShowTip("MAX");
    return;
  }
  const std::string price = Helper::IntegerToString(row->cost);
  if (!menu_spending::CanSpend(PlayerData::Account.Gold, price)) {
    UIController::Instance().ShowTip("not enough gold");
    return;
  }
  if (!row->allowUpgrade) {
    UIController::Instance().ShowTip("cannot upgrade");
    return;
  }
  if (!HasBasicTraining()) {
    engine::Log::Error("race id error");
    return;
  }
  // The number of levels gained is random, while the price is the same whatever the roll.
  Helper::EffectLvUp(row->effectId, engine::Random::Range(kMinLevelUp, kMaxLevelUp + 1));
  menu_spending::TrySpendGold(price);
  {
    engine::Prefs::Transaction together;  // the payment and the training are one write
    PlayerData::Training.Save();
    PlayerData::Account.Save();
  }
  menu_spending::RollGoldCounter();
  // Reads the new level and the reduced gold, so prerequisites, prices and button looks are
  // brought up to date in all rows.
  SetAttributes();
  ShowNote(EffectName(row->effectId));
}

void TrainingSub::ShowNote(const std::string& effectName) {
  GameObject* note = TipText.Get();
  if (!note) return;
  // Stops a note still rising from an earlier click. Its closing callback would otherwise hide the
  // new note partway through.
  noteTween_.Kill();
  note->transform().setPosition(originalTipPos);
  if (engine::Text* t = menu::TextOf(note)) t->text = effectName + "\nTRAINNING";
  note->SetActive(true);
  engine::Ref<GameObject> noteRef(note);
  // Copied so that the callback needs only the note's Ref and this position, not the page.
  const engine::Vector3 home = originalTipPos;
  noteTween_ = engine::Tweens::NewSequence();
  // 250 is the local height at which the note ends, not a distance to travel.
  noteTween_.Append(engine::Tweens::LocalMoveY(note->transform(), 250, 1))
      .AppendCallback([noteRef, home] {
        if (GameObject* n = noteRef.Get()) {
          n->transform().setPosition(home);
          n->SetActive(false);
        }
      })
      .SetTarget(this);
}

// ---- UITrainingAttr ----

void UITrainingAttr::SetAttrData(const std::string& name, int level, int64_t gold) {
  lv = level;
  menu::SetText(txt_Type, name);
  menu::SetText(txt_Lv, "(lv." + std::to_string(level) + ")");
  SetCostText(gold == kNoFurtherLevel ? "MAX" : std::to_string(gold));
  cost = gold;
  // Testing for a negative value first keeps the cap marker out of the big-number comparison and
  // gives a capped row the disabled look.
  ShowUpgrade(gold >= 0 && Helper::BiggerOrEqual(PlayerData::Account.Gold, Helper::IntegerToString(gold)));
}

void UITrainingAttr::AddLevel(int addlv) {
  lv += addlv;
  if (lv >= Cfg::CharacterSkillMaxSkill) {
    SetCostText("MAX");
    ShowUpgrade(false);
  } else {
    menu::SetText(txt_Lv, "(lv." + std::to_string(lv) + ")");
  }
}

bool UITrainingAttr::UpgradeShown() const {
  const GameObject* enable = btn_Enable.Get();
  return enable && enable->activeSelf();
}

// Each look of the button has its own label in child 1. Writing both means ShowUpgrade can swap
// them without touching the text.
void UITrainingAttr::SetCostText(const std::string& text) {
  for (GameObject* button : {btn_Enable.Get(), btn_Disable.Get()}) {
    if (!button) continue;
    if (engine::Transform* label = button->transform().GetChild(1))
      if (engine::Text* t = menu::TextOf(label->gameObject())) t->text = text;
  }
}

// The two looks are always set to opposite states, so one click target is visible at a time and
// UpgradeShown needs to check only btn_Enable.
void UITrainingAttr::ShowUpgrade(bool upgrade) {
  menu::SetActive(btn_Enable, upgrade);
  menu::SetActive(btn_Disable, !upgrade);
}
