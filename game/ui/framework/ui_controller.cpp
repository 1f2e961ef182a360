/*
 * Every panel request, by type or by type name, goes through Find, and what it returns is handed
 * to ShowFound, which fades out or cuts the old screen, or lays a pop-up over it. Init has to fill
 * the panel lists before anything can be found, and SetCharacterAnimations has to supply the
 * template before a new figure can be made. Screen switches share lastPanel_ and switchSerial_,
 * which together keep a delayed show from bringing up a screen that a later request has replaced.
 */
#include "game/ui/framework/ui_controller.h"

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "game/core/sound/audio_manager.h"
#include "game/ui/framework/panel_tip.h"
#include "game/ui/framework/ui_animate_unit.h"

using engine::GameObject;
using engine::Ref;

UIController& UIController::Instance() {
  // OnDestroy clears the pointer, so a call after destruction builds a fresh controller with empty
  // lists that needs Init again.
  if (uiController) return *uiController;
  GameObject* go = GameObject::Create("UIController");
  uiController = go->AddComponent<UIController>();
  return *uiController;
}

// The camera move is bound to the camera and goes with it.
void UIController::OnDestroy() {
  // The check keeps a second controller component, when it is destroyed, from unregistering the
  // one in use.
  if (uiController == this) uiController = nullptr;
}

namespace {

FadeUI* PanelOf(GameObject* o, const char* level) {
  FadeUI* panel = o->GetComponent<FadeUI>();
  if (!panel) engine::Log::Error(std::string("UIController: a ") + level + " object has no panel: " + o->name);
  return panel;
}

// Pop-ups cover the screen whatever the canvas scaling.
void CoverScreen(GameObject* o) {
  auto* rect = o->GetComponent<engine::RectTransform>();
  if (!rect) return;
  // A root object has no parent rectangle to stretch into, so it takes the canvas size as a fixed
  // size instead.
  if (rect->parentRect()) rect->Stretch();
  else rect->setSize(engine::Canvas::CanvasSize());
}

}  // namespace

void UIController::Init(const Objects& level1, const Objects& level2, Ref<GameObject> chry,
                        Ref<engine::Camera> cam, std::vector<engine::ClipRef> sounds) {
  m_PanelLevel1.clear();
  m_PanelLevel2.clear();
  // An object without a FadeUI is still deactivated, but it stays out of the list and so cannot be
  // shown by type or name.
  for (const auto& ref : level1) {
    GameObject* o = ref.Get();
    if (!o) continue;
    o->SetActive(false);
    if (FadeUI* panel = PanelOf(o, "first-level")) m_PanelLevel1.emplace_back(panel);
  }
  for (const auto& ref : level2) {
    GameObject* o = ref.Get();
    if (!o) continue;
    CoverScreen(o);
    o->SetActive(false);
    if (FadeUI* panel = PanelOf(o, "second-level")) m_PanelLevel2.emplace_back(panel);
  }
  m_PanelChry = chry;
  m_Camera = cam;
  m_ButtonSounds = std::move(sounds);
  lastPanel_ = nullptr;
  cameraMove_.Kill();
  // A fade-out begun before this Init may still be waiting to show its target; the new number
  // makes its callback return without doing so.
  ++switchSerial_;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
}

// Handles whose panel is gone are skipped. The bool is true for level 1 and false both for level 2
// and for no match, so callers test the pointer first.
std::pair<FadeUI*, bool> UIController::Find(const std::function<bool(FadeUI*)>& fits) const {
  for (const auto& p : m_PanelLevel1)
    if (FadeUI* f = p.Get(); f && fits(f)) return {f, true};
  for (const auto& p : m_PanelLevel2)
    if (FadeUI* f = p.Get(); f && fits(f)) return {f, false};
  return {nullptr, false};
}

void UIController::ShowFound(FadeUI* target, bool level1, float speed, Callback onComplete, HideParentType parentType) {
  if (!level1) {
    // A pop-up lies over the current screen: it leaves a screen switch under way alone.
    for (const auto& p : m_PanelLevel2)
      if (FadeUI* f = p.Get()) f->Deactivate();
    target->Show(speed, std::move(onComplete));
    return;
  }
  // lastPanel_ moves to the target before the fade ends. With A showing, a switch to B takes
  // serial 1 and a switch to C during the fade takes serial 2: C's switch hides B, A's callback
  // sees 1 against 2 and returns, and C shows when B's Hide calls back. B's onComplete is dropped
  // along with its show.
  const uint64_t serial = ++switchSerial_;
  FadeUI* current = lastPanel_.Get();
  lastPanel_ = target;
  if (!current) {
    target->Show(speed, std::move(onComplete));
  } else if (parentType == HideParentType::FadeOut) {
    // The target may be destroyed during the fade, so the callback holds it weakly and checks it
    // before showing.
    Ref<FadeUI> next(target);
    current->Hide(kFadeOutTime, [this, serial, next, speed, onComplete = std::move(onComplete)] {
      if (serial != switchSerial_) return;  // a later switch took over
      if (FadeUI* t = next.Get()) t->Show(speed, onComplete);
    });
  } else {
    current->Deactivate();
    target->Show(speed, std::move(onComplete));
  }
}

FadeUI* UIController::ShowPanelNamed(const std::string& typeName, float speed, HideParentType parentType) {
  // The name has to match exactly, whereas the template versions use dynamic_cast and so also
  // accept a panel derived from the requested type.
  auto [panel, level1] = Find([&](FadeUI* f) { return typeName == f->TypeName(); });
  if (panel) ShowFound(panel, level1, speed, {}, parentType);
  return panel;
}

FadeUI* UIController::GetPanelNamed(const std::string& typeName) const {
  return Find([&](FadeUI* f) { return typeName == f->TypeName(); }).first;
}

void UIController::ShowTip(const std::string& txt) {
  auto* tip = GetPanel<Panel_Tip>();
  if (!tip) {
    engine::Log::Error("UIController: no message box for the tip \"" + txt + "\"");
    return;
  }
  // The text is set before the box is shown. Showing it follows the usual rules, so a box
  // registered on level 2 closes the other pop-ups.
  tip->SetNotice(txt);
  ShowPanel<Panel_Tip>(0.2f, {}, HideParentType::FadeOut);
}

void UIController::ShowChry() {
  if (GameObject* o = m_PanelChry.Get()) o->SetActive(true);
}

void UIController::HideChry() {
  if (GameObject* o = m_PanelChry.Get()) o->SetActive(false);
}

float UIController::CameraX(CameraPosition pos) {
  switch (pos) {
    case CameraPosition::Left: return kCameraLeftX;
    case CameraPosition::Center: return kCameraCenterX;
    default: return kCameraRightX;
  }
}

void UIController::MoveCamera(CameraPosition pos, float speed) {
  engine::Camera* cam = m_Camera.Get();
  if (!cam) return;
  // A new move replaces one still under way, so two moves never fight over the camera.
  cameraMove_.Kill();
  cameraMove_ = engine::Tweens::MoveX(cam->transform(), CameraX(pos), speed);
}

void UIController::PlaySoundEffect(int index, float volume, bool loop) {
  // An index outside the list, which includes any index before Init has supplied sounds, plays
  // nothing.
  if (index < 0 || static_cast<size_t>(index) >= m_ButtonSounds.size()) return;
  AudioManager::Instance().PlaySound(m_ButtonSounds[static_cast<size_t>(index)], volume, loop);
}

// A figure counts as free while its object is inactive, and handing it out does not mark it. The
// caller has to activate it before asking for another, or the second call can return the same
// figure.
UIAnimateUnit* UIController::CreateUIAnimationUnit() {
  for (const auto& ref : AnimateUnitPool)
    if (UIAnimateUnit* unit = ref.Get(); unit && !unit->gameObject()->activeSelf()) return unit;
  const GameObject* figureTemplate = UiAnimateUnitObj.Get();
  if (!figureTemplate) {
    engine::Log::Error("UIController: no unit figure template");
    return nullptr;
  }
  GameObject* figure = engine::Instantiate(*figureTemplate);
  UIAnimateUnit* unit = engine::GetOrAddComponent<UIAnimateUnit>(figure);
  AnimateUnitPool.emplace_back(unit);
  return unit;
}

void UIController::SetCharacterAnimations(const std::vector<Ref<engine::SkeletonDataAsset>>& animations,
                                          Ref<GameObject> figureTemplate, const std::vector<float>& scales) {
  UiAnimateUnitObj = figureTemplate;
  AnimateUnitPool.clear();
  if (!CharacterAnimations.empty()) return;
  // The map shares ownership of the skeleton data, so the data stays valid after the assets passed
  // in are gone. An index past the list, or an empty handle, gives nullptr.
  auto at = [&](size_t i) -> std::shared_ptr<const engine::SkeletonData> {
    const engine::SkeletonDataAsset* asset = i < animations.size() ? animations[i].Get() : nullptr;
    return asset ? asset->data : nullptr;
  };
  // Each pair is a character id and its index into both animations and scales; -1 means no
  // skeleton. 10111, for instance, takes animations[4] and scales[4], and with three scales given
  // it falls back to 1.
  const std::pair<int, int> slots[] = {{10101, 0}, {10102, 1}, {10103, 2}, {10104, -1}, {10105, -1}, {10111, 4},
                                       {10112, 5}, {10121, 6}, {10122, 7}, {10123, 8}, {10201, -1}, {10202, -1}};
  auto scaleAt = [&](int i) {
    const float scale = i >= 0 && static_cast<size_t>(i) < scales.size() ? scales[static_cast<size_t>(i)] : 1.0f;
    return scale > 0 ? scale : 1.0f;
  };
  for (auto [id, index] : slots) {
    // Ids with -1 still get an entry, so HasCharacterAnimation is true for 10104 although its
    // skeleton is null.
    CharacterAnimations[id] = index < 0 ? nullptr : at(static_cast<size_t>(index));
    CharacterFigureScales[id] = scaleAt(index);
  }
}

float UIController::CharacterFigureScale(int characterId) const {
  auto it = CharacterFigureScales.find(characterId);
  return it == CharacterFigureScales.end() ? 1.0f : it->second;
}

// nullptr covers both an unknown id and a known one without a skeleton; HasCharacterAnimation
// tells them apart.
std::shared_ptr<const engine::SkeletonData> UIController::CharacterAnimation(int characterId) const {
  auto it = CharacterAnimations.find(characterId);
  return it == CharacterAnimations.end() ? nullptr : it->second;
}
