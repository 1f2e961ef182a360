#pragma once
// The main menu's frame: the gold counter and diamond label, three pages (home, merge board,
// hangar) of which one shows at a time with a back button, the chapter-map button, and the flight
// of coins that shows the gold won since the last battle, followed by the unlock pop-up of a unit
// type that battle unlocked. Every menu screen that changes the gold asks it to roll the counter
// (OnCurrencyChange).
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/framework/fade_ui.h"
#include "game/ui/framework/ui_effects.h"

class DeviceInfo;

class Panel_Main : public engine::ComponentOf<Panel_Main, FadeUI> {
 public:
  static constexpr const char* kTypeName = "Panel_Main";
  static constexpr int kMaxCoins = 30;
  static constexpr float kPageFade = 0.2f;
  // The developer reset wipes every stored key; it and the test-device panel are reachable only
  // with this set to 1 in the environment.
  static constexpr const char* kDeveloperSetting = "SKYWAR_DEVELOPER";

  struct GoldAniInfo {
    engine::Ref<engine::GameObject> mObj;
    int index = 0;
  };

  engine::Ref<TweenLabel> m_Txt_Gold;
  engine::Ref<engine::Text> m_Txt_Diamond;
  engine::Ref<engine::GameObject> BtnBack;
  engine::Ref<engine::GameObject> m_Home, m_Combine, m_Hanger;
  engine::Ref<engine::GameObject> m_GoldParentContainer;
  engine::Ref<engine::RectTransform> m_GoldParentTransf;
  engine::Ref<engine::GameObject> m_GoldEndPosition;
  engine::Ref<engine::GameObject> m_GoldObj;
  engine::Ref<DeviceInfo> m_DeviceInfo;
  engine::Ref<engine::AudioClip> m_BgClip;
  engine::Ref<engine::GameObject> m_UIAnimationUnitObj;
  std::vector<engine::Ref<engine::SkeletonDataAsset>> m_Animations;
  std::vector<float> m_AnimationScales;  // each skeleton's menu enlargement, in m_Animations' order
  // Scene buttons.
  engine::Ref<engine::Button> m_StartLevelButton, m_HomeButton, m_CombineButton, m_HangerButton, m_BackButton;
  engine::Ref<engine::Button> m_DebugClearButton, m_DeviceInfoButton;

  bool lockStart = false;
  engine::Ref<engine::GameObject> lastPanel;

  void OnShow() override;
  void BeforeShow() override;
  void BeforeHide() override;
  void ShowComponent(int type);
  void OnStartLevelClick();
  void OnCurrencyChange();
  void ShowGoldBeforeBattle();
  void ShowGoldAni(int goldCount);
  void ShowUnlockOrReborn();
  void RefreshHome();
  void OnDebugClear();
  void OnRequireTestDeviceInfo();
  void OnOpenShopClick(int) {}
  void OnAddGoldClick() {}
  void OnAddDiamondClick() {}

  // How many coins a gain of gold flies: the gain, at most 30; none for no gain or a bad amount.
  static int CoinCount(const std::string& gain);
  static bool DebugClearAllowed();
  // The coins in flight (tests).
  const std::vector<GoldAniInfo>& coins() const { return coins_; }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::GameObject* PageOf(int type) const;
  static FadeUI* PageUI(engine::GameObject* page);
  void OnCoinArrived(engine::GameObject* coin, int index, int goldCount);
  void Bind(engine::Ref<engine::Button>& button, std::function<void()> action);

  std::vector<GoldAniInfo> coins_;
  int coinsInFlight_ = 0;
};
