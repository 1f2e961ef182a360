#pragma once
// The menu scene's panel controller, one instance for the whole process. Each start of the menu
// scene hands it the scene's screens (level 1: full screens; level 2: pop-ups over them), the busy
// overlay, the menu camera and the interface sounds. It switches screens (ShowPanel), finds them
// (GetPanel), shows the message box (ShowTip), slides the menu camera between three stops, plays
// the interface sounds and keeps the pool of menu unit figures.
//
// The controller outlives the menu scene; the screens do not. It holds them through weak handles,
// so after a battle the screens of the earlier visit read as none and are never touched.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "game/ui/framework/fade_ui.h"

class UIAnimateUnit;

class UIController : public engine::ComponentOf<UIController> {
 public:
  static constexpr const char* kTypeName = "UIController";

  enum class HideParentType { Immediately = 0, FadeOut = 1 };
  enum class CameraPosition { Left = 0, Center = 1, Right = 2 };
  static constexpr float kCameraLeftX = -328, kCameraCenterX = -200, kCameraRightX = 0;
  static constexpr float kFadeOutTime = 0.2f;

  using Objects = std::vector<engine::Ref<engine::GameObject>>;
  using Callback = FadeUI::Callback;

  // The controller; the first use creates an object "UIController" carrying it.
  static UIController& Instance();
  static bool HasInstance() { return uiController != nullptr; }

  void Init(const Objects& level1, const Objects& level2, engine::Ref<engine::GameObject> chry,
            engine::Ref<engine::Camera> cam, std::vector<engine::ClipRef> sounds);

  // Shows the first level-1 screen that is a T, else the first level-2 one; nothing (and none
  // returned) when neither list holds one.
  template <class T>
  T* ShowPanel(float speed, Callback onComplete = {}, HideParentType parentType = HideParentType::FadeOut) {
    auto [panel, level1] = Find([](FadeUI* f) { return dynamic_cast<T*>(f) != nullptr; });
    if (panel) ShowFound(panel, level1, speed, std::move(onComplete), parentType);
    return static_cast<T*>(panel);
  }
  template <class T>
  T* GetPanel() const {
    return static_cast<T*>(Find([](FadeUI* f) { return dynamic_cast<T*>(f) != nullptr; }).first);
  }

  // The same by the panel's type name (as scene content names it): "PanelBarracks".
  FadeUI* ShowPanelNamed(const std::string& typeName, float speed, HideParentType parentType = HideParentType::FadeOut);
  FadeUI* GetPanelNamed(const std::string& typeName) const;

  void ShowTip(const std::string& txt);
  void ShowChry();
  void HideChry();
  void MoveCamera(CameraPosition pos, float speed);
  void PlaySoundEffect(int index, float volume = 1, bool loop = false);

  // A unit figure from the shared pool: the first one whose object is inactive, else a new one
  // made from the figure template (not activated, placed or parented). None without a template.
  UIAnimateUnit* CreateUIAnimationUnit();
  // Called by each new main menu: takes the figure template, empties the pool (the earlier menu
  // scene's figures are gone) and, once per process, fills the character-to-skeleton map from the
  // list (index 3 unused). A list too short leaves the missing characters without a skeleton.
  // `scales` runs parallel to `animations`: how much a skeleton, authored at battle size, is
  // enlarged in the menus (a missing or non-positive entry counts as 1).
  void SetCharacterAnimations(const std::vector<engine::Ref<engine::SkeletonDataAsset>>& animations,
                              engine::Ref<engine::GameObject> figureTemplate, const std::vector<float>& scales = {});
  // The skeleton a figure of the character shows; nullptr when it has none.
  std::shared_ptr<const engine::SkeletonData> CharacterAnimation(int characterId) const;
  // The menu enlargement of the character's skeleton (1 when none was given).
  float CharacterFigureScale(int characterId) const;
  bool HasCharacterAnimation(int characterId) const { return CharacterAnimations.count(characterId) > 0; }
  size_t poolSize() const { return AnimateUnitPool.size(); }

  // The level-1 screen shown last (none after Init).
  FadeUI* lastPanel() const { return lastPanel_.Get(); }
  engine::Camera* camera() const { return m_Camera.Get(); }
  const std::vector<engine::Ref<FadeUI>>& panelsLevel1() const { return m_PanelLevel1; }
  const std::vector<engine::Ref<FadeUI>>& panelsLevel2() const { return m_PanelLevel2; }
  static float CameraX(CameraPosition pos);

  void OnDestroy() override;

 private:
  std::pair<FadeUI*, bool> Find(const std::function<bool(FadeUI*)>& fits) const;
  void ShowFound(FadeUI* target, bool level1, float speed, Callback onComplete, HideParentType parentType);

  static inline UIController* uiController = nullptr;

  engine::Ref<engine::Camera> m_Camera;
  std::vector<engine::Ref<FadeUI>> m_PanelLevel1, m_PanelLevel2;
  engine::Ref<engine::GameObject> m_PanelChry;
  std::vector<engine::ClipRef> m_ButtonSounds;
  engine::Ref<FadeUI> lastPanel_;
  engine::Ref<engine::GameObject> UiAnimateUnitObj;
  std::vector<engine::Ref<UIAnimateUnit>> AnimateUnitPool;
  std::map<int, std::shared_ptr<const engine::SkeletonData>> CharacterAnimations;
  std::map<int, float> CharacterFigureScales;
  engine::Tween cameraMove_;
  // Each screen switch gets a number; a FadeOut's delayed show runs only if no later screen
  // switch came (pop-ups do not count).
  uint64_t switchSerial_ = 0;
};
