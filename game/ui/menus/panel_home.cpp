#include "game/ui/menus/panel_home.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/core/helper.h"
#include "game/data/save/player_data.h"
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
  if (m_PlayerPlane && std::find(animationUnits.begin(), animationUnits.end(), m_PlayerPlane) == animationUnits.end())
    animationUnits.push_back(m_PlayerPlane);
  if (!tweenScaleTips.empty()) return;
  for (const auto& tip : m_ScaleTip) {
    GameObject* o = tip.Get();
    if (!o) continue;
    engine::Tween pulse = engine::Tweens::Scale(o->transform(), 1.05f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false);
    pulse.Pause();
    tweenScaleTips.push_back(pulse);
  }
}

std::string Panel_Home::IncomeLine(const std::string& perHour) {
  std::string line = kIncomeText;
  line.replace(line.find("{0}"), 3, perHour);
  return line;
}

void Panel_Home::OnShow() {
  SetSquadAnimation();
  for (engine::Tween& pulse : tweenScaleTips) pulse.Play();
  UpdatePointers();
}

void Panel_Home::UpdatePointers() {
  if (const uint32_t* merged = PlayerData::Actors.HistoryLevel.Find(10101))
    if (TutorialScale* pointer = m_Tutorial4.Get()) *merged == 0 ? pointer->Show() : pointer->Hide();
  if (TutorialScale* pointer = m_Tutorial5.Get()) {
    const PlayerDataClass::Plane* first = PlayerData::Planes.Items.Find(1);
    if (PlayerData::Account.StageLv < 2 || (first && first->level > 0)) pointer->Hide();
    else pointer->Show();
  }
}

void Panel_Home::SetSquadAnimation() {
  GameObject* row = m_ActorGroup.Get();
  if (!row) return;
  for (GameObject* child : row->transform().children()) child->SetActive(false);
  const size_t n = PlayerData::Actors.Items.Count();
  AllWidth = std::min(static_cast<float>(n) * kFigureStep, kMaxRowWidth);
  ActorPositionX = AllWidth / 2;
  ActorSpace = n > 0 ? AllWidth / static_cast<float>(n) : 0;
  std::string perMinute = "0";
  for (const auto& [uid, actor] : PlayerData::Actors.Items) {
    SetActorInfo(actor);
    perMinute = Helper::Add(perMinute, UIAnimateUnit::IncomePerMinute(static_cast<int>(actor.CfgId), actor.Level));
  }
  if (engine::Text* line = m_ProfitGoldText.Get())
    line->text = IncomeLine(Helper::NumberToUnitNumber(Helper::Mutiply(perMinute, 60)));
  Helper::CorrectChildZ(row->transform());
  KeepOnlyRowFigures();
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

void Panel_Home::SetActorInfo(const PlayerDataClass::Actor& actor) {
  UIAnimateUnit* unit = UIController::Instance().CreateUIAnimationUnit();
  if (!unit) return;
  unit->SetCharacter(actor);
  Place(unit);
}

void Panel_Home::SetActorInfo(int cfgid, int count) {
  for (int i = 0; i < count; ++i) {
    UIAnimateUnit* unit = UIController::Instance().CreateUIAnimationUnit();
    if (!unit) return;
    unit->SetCharacter(cfgid, -1, "idle", true, false);
    Place(unit);
  }
}

void Panel_Home::Place(UIAnimateUnit* unit) {
  GameObject* row = m_ActorGroup.Get();
  GameObject* figure = unit->gameObject();
  figure->transform().SetParent(&row->transform(), false);
  figure->transform().setLocalScale({1, 1, 1});
  figure->transform().setLocalPosition({ActorPositionX, static_cast<float>(engine::Random::Range(minY, maxY)), 0});
  ActorPositionX -= ActorSpace;
  figure->SetActive(true);
  engine::Ref<GameObject> ref(figure);
  if (std::find(animationUnits.begin(), animationUnits.end(), ref) == animationUnits.end()) animationUnits.push_back(ref);
}
