/*
 * Rebuilds the squad row and its income line when the page shows. The owned units are measured
 * first, which fixes one scale and one step factor for the row; then a figure from UIController is
 * placed for each unit, and the placed figures are ordered by their feet. ActorPositionX and
 * squeeze_ carry the layout from SetSquadAnimation to Place, so measuring has to come before
 * placing. animationUnits collects the figures and is pruned before the page shows and after a
 * rebuild.
 */
#include "game/ui/menus/panel_home.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/core/helper.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/framework/ui_animate_unit.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/framework/ui_effects.h"

using engine::GameObject;

void Panel_Home::VisitFields(engine::FieldVisitor& v) {
  FadeUI::VisitFields(v);
  v.Field("m_ActorGroup", m_ActorGroup);
  v.Field("m_ProfitGoldText", m_ProfitGoldText);
  v.Field("m_Tutorial4", m_Tutorial4);
  v.Field("m_Tutorial5", m_Tutorial5);
  v.Field("m_ScaleTip", m_ScaleTip);
  v.Field("m_PlayerPlane", m_PlayerPlane);
  v.Field("minY", minY);
  v.Field("maxY", maxY);
}

void Panel_Home::Start() {
  // The aircraft picture joins animationUnits once, even if Start runs again; the check on
  // tweenScaleTips does the same for the pulses.
  if (m_PlayerPlane && std::find(animationUnits.begin(), animationUnits.end(), m_PlayerPlane) == animationUnits.end())
    animationUnits.push_back(m_PlayerPlane);
  if (!tweenScaleTips.empty()) return;
  for (const auto& tip : m_ScaleTip) {
    GameObject* o = tip.Get();
    if (!o) continue;
    // Swings to 1.05 and back without end, half a second each way. It is created paused, and
    // OnShow sets it going.
    engine::Tween pulse = engine::Tweens::Scale(o->transform(), 1.05f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false);
    pulse.Pause();
    tweenScaleTips.push_back(pulse);
  }
}

std::string Panel_Home::IncomeLine(const std::string& perHour) {
  std::string line = kIncomeText;
  // kIncomeText has to keep its {0}: without it find returns npos and replace throws
  // std::out_of_range.
  line.replace(line.find("{0}"), 3, perHour);
  return line;
}

void Panel_Home::OnShow() {
  SetSquadAnimation();
  for (engine::Tween& pulse : tweenScaleTips) pulse.Play();
  UpdatePointers();
}

void Panel_Home::UpdatePointers() {
  // With no entry for 10101 the pointer keeps its present state; an entry of 0 shows it and a
  // higher one hides it.
  if (const uint32_t* merged = PlayerData::Actors.HistoryLevel.Find(10101))
    if (TutorialScale* pointer = m_Tutorial4.Get()) *merged == 0 ? pointer->Show() : pointer->Hide();
  if (TutorialScale* pointer = m_Tutorial5.Get()) {
    const PlayerDataClass::Plane* first = PlayerData::Planes.Items.Find(1);
    // The pointer shows from stage level 2 on, while plane 1 is absent or still at level 0.
    if (PlayerData::Account.StageLv < 2 || (first && first->level > 0)) pointer->Hide();
    else pointer->Show();
  }
}

void Panel_Home::SetSquadAnimation() {
  GameObject* row = m_ActorGroup.Get();
  if (!row) return;
  for (GameObject* child : row->transform().children()) child->SetActive(false);
  // Laid out by the figures' own widths, so a big ogre never hides the goblin beside it.
  AllWidth = 0;
  for (const auto& [uid, actor] : PlayerData::Actors.Items) AllWidth += SlotWidth(static_cast<int>(actor.CfgId));
  // A width of 1500 gives fit 0.8, row scale 0.8 and squeeze_ 1. A width of 3000 gives fit 0.4,
  // but the scale stops at 0.55, so squeeze_ becomes about 0.73 and the steps still add up to 1200
  // after scaling. An empty row keeps scale 1.
  const float fit = AllWidth > kMaxRowWidth ? kMaxRowWidth / AllWidth : 1.0f;
  const float rowScale = std::max(kMinRowScale, fit);
  row->transform().setLocalScale({rowScale, rowScale, 1});
  squeeze_ = fit / rowScale;
  ActorPositionX = AllWidth * squeeze_ / 2;
  std::string perMinute = "0";
  for (const auto& [uid, actor] : PlayerData::Actors.Items) {
    SetActorInfo(actor);
    perMinute = Helper::Add(perMinute, UIAnimateUnit::IncomePerMinute(static_cast<int>(actor.CfgId), actor.Level));
  }
  if (engine::Text* line = m_ProfitGoldText.Get())
    line->text = IncomeLine(Helper::NumberToUnitNumber(Helper::Mutiply(perMinute, 60)));
  // Both calls need the finished row: the first compares final positions, the second tells this
  // build's figures from leftovers by their active state.
  DrawLowerFeetInFront(row->transform());
  KeepOnlyRowFigures();
}

// Figures of different heights stand on their feet, so the one whose feet are lowest is nearest
// and drawn last (its centre may well be higher than a small goblin's behind it).
void Panel_Home::DrawLowerFeetInFront(engine::Transform& row) {
  auto feet = [](GameObject* o) {
    const auto* rect = o->GetComponent<engine::RectTransform>();
    return o->transform().localPosition().y - (rect ? rect->size().y * rect->pivot().y : 0);
  };
  std::vector<GameObject*> children = row.children();
  // Highest feet come first and so get the lowest sibling index. The stable sort leaves figures
  // with level feet in their earlier order.
  std::stable_sort(children.begin(), children.end(), [&](GameObject* a, GameObject* b) { return feet(a) > feet(b); });
  for (size_t k = 0; k < children.size(); ++k) children[k]->transform().SetSiblingIndex(static_cast<int>(k));
}

// The figures in animationUnits are the row's shown ones (and the aircraft picture): a figure
// switched off by a rebuild, or taken by another screen, has gone back to the shared pool.
void Panel_Home::KeepOnlyRowFigures() {
  GameObject* row = m_ActorGroup.Get();
  std::erase_if(animationUnits, [&](const engine::Ref<GameObject>& ref) {
    GameObject* o = ref.Get();
    if (!o) return true;
    if (ref == m_PlayerPlane || !o->GetComponent<UIAnimateUnit>()) return false;
    const engine::Transform* parent = o->transform().parent();
    return !row || parent != &row->transform() || !o->activeSelf();
  });
}

float Panel_Home::SlotWidth(int cfgId) {
  // A configured width of 150 takes 120 in the row; a missing row or a width of 0 takes 80.
  // Measuring and placing both use this value, so the steps add up to AllWidth.
  const ConfigData::角色Data* row = ConfigTables::角色::Items.Find(cfgId);
  return row && row->UI宽 > 0 ? row->UI宽 * kShoulder : kFigureStep;
}

void Panel_Home::SetActorInfo(const PlayerDataClass::Actor& actor) {
  UIAnimateUnit* unit = UIController::Instance().CreateUIAnimationUnit();
  if (!unit) return;
  unit->SetCharacter(actor);
  Place(unit, SlotWidth(static_cast<int>(actor.CfgId)));
}

// Continues from wherever ActorPositionX stands and does not measure or rescale the row for the
// added figures.
void Panel_Home::SetActorInfo(int cfgid, int count) {
  for (int i = 0; i < count; ++i) {
    UIAnimateUnit* unit = UIController::Instance().CreateUIAnimationUnit();
    if (!unit) return;
    unit->SetCharacter(cfgid, -1, "idle", true, false);
    Place(unit, SlotWidth(cfgid));
  }
}

// Figures fill the row from its right end leftwards, each centred in its own slot.
void Panel_Home::Place(UIAnimateUnit* unit, float width) {
  GameObject* row = m_ActorGroup.Get();
  GameObject* figure = unit->gameObject();
  // With ActorPositionX 750, width 120 and squeeze_ 1, the figure's x is 690 and the next slot
  // starts at 630.
  ActorSpace = width * squeeze_;
  figure->transform().SetParent(&row->transform(), false);
  figure->transform().setLocalScale({1, 1, 1});
  // The random height is where the feet stand, whatever the figure's size.
  const auto* rect = figure->GetComponent<engine::RectTransform>();
  const float feetBelowCentre = rect ? rect->size().y * rect->pivot().y : 0;
  // For a drawn height of -50 and a figure 200 tall with pivot 0.5, y becomes 50, which puts the
  // feet back at -50, the value DrawLowerFeetInFront works out.
  figure->transform().setLocalPosition(
      {ActorPositionX - ActorSpace / 2, static_cast<float>(engine::Random::Range(minY, maxY)) + feetBelowCentre, 0});
  ActorPositionX -= ActorSpace;
  figure->SetActive(true);
  engine::Ref<GameObject> ref(figure);
  // A figure reused from the pool may already be listed, so it is looked up before it is added.
  if (std::find(animationUnits.begin(), animationUnits.end(), ref) == animationUnits.end()) animationUnits.push_back(ref);
}
