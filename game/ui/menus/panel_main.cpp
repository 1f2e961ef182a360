/*
 * Runs the menu frame around its three pages. When the menu shows, the gain since BeforeBattleGold
 * decides between a coin flight and going straight on to the unlock pop-up and the counter roll;
 * both ways end in ShowUnlockOrReborn. lockStart holds back the chapter map until the first coin
 * lands or that step is reached. lastPanel records the page chosen last, and page switches chain
 * the next page's fade to the hiding of that one.
 */
#include "game/ui/menus/panel_main.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/core/helper.h"
#include "game/core/services/device_info.h"
#include "game/core/services/sdk_controller.h"
#include "game/core/sound/audio_manager.h"
#include "game/data/save/player_data.h"
#include "game/ui/framework/panel_unlock.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/framework/ui_effects.h"

using engine::GameObject;

void Panel_Main::VisitFields(engine::FieldVisitor& v) {
  FadeUI::VisitFields(v);
  v.Field("m_Txt_Gold", m_Txt_Gold);
  v.Field("m_Txt_Diamond", m_Txt_Diamond);
  v.Field("BtnBack", BtnBack);
  v.Field("m_Home", m_Home);
  v.Field("m_Combine", m_Combine);
  v.Field("m_Hanger", m_Hanger);
  v.Field("m_GoldParentContainer", m_GoldParentContainer);
  v.Field("m_GoldParentTransf", m_GoldParentTransf);
  v.Field("m_GoldEndPosition", m_GoldEndPosition);
  v.Field("m_GoldObj", m_GoldObj);
  v.Field("m_DeviceInfo", m_DeviceInfo);
  v.Field("m_BgClip", m_BgClip);
  v.Field("m_UIAnimationUnitObj", m_UIAnimationUnitObj);
  v.Field("m_Animations", m_Animations);
  v.Field("m_AnimationScales", m_AnimationScales);
  v.Field("m_StartLevelButton", m_StartLevelButton);
  v.Field("m_HomeButton", m_HomeButton);
  v.Field("m_CombineButton", m_CombineButton);
  v.Field("m_HangerButton", m_HangerButton);
  v.Field("m_BackButton", m_BackButton);
  v.Field("m_DebugClearButton", m_DebugClearButton);
  v.Field("m_DeviceInfoButton", m_DeviceInfoButton);
}

// A button that isn't set in the scene is skipped, so the menu works without it.
void Panel_Main::Bind(engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (engine::Button* b = button.Get()) b->onClick.AddListener(std::move(action));
}

void Panel_Main::Awake() {
  // The pages start switched off; OnShow brings up home and ShowComponent the others.
  for (GameObject* page : {m_Home.Get(), m_Combine.Get(), m_Hanger.Get()})
    if (page) page->SetActive(false);
  // Pages such as home and the reborn screen ask UIController for their figures, so the template,
  // skeletons and scales are handed over here.
  UIController::Instance().SetCharacterAnimations(m_Animations, m_UIAnimationUnitObj, m_AnimationScales);
  Bind(m_StartLevelButton, [this] { OnStartLevelClick(); });
  Bind(m_HomeButton, [this] { ShowComponent(0); });
  Bind(m_CombineButton, [this] { ShowComponent(1); });
  Bind(m_HangerButton, [this] { ShowComponent(2); });
  Bind(m_BackButton, [this] { ShowComponent(0); });
  // The developer's buttons (the reset and the test-device panel) are there only in a developer
  // run, so a player can neither wipe the progress with one tap nor meet a panel meant for us.
  if (DebugClearAllowed()) {
    Bind(m_DebugClearButton, [this] { OnDebugClear(); });
    Bind(m_DeviceInfoButton, [this] { OnRequireTestDeviceInfo(); });
  } else {
    for (engine::Button* b : {m_DebugClearButton.Get(), m_DeviceInfoButton.Get()})
      if (b) b->gameObject()->SetActive(false);
  }
}

// The counter shows the gold before the battle while the menu fades in, not the label's
// template text; the battle's gold is counted up onto it once the coins land. The diamonds show
// what the player holds (the shop updates them as it spends).
void Panel_Main::BeforeShow() {
  ShowGoldBeforeBattle();
  if (engine::Text* diamonds = m_Txt_Diamond.Get()) diamonds->text = Helper::NumberToUnitNumber(PlayerData::Account.Diamond);
}

void Panel_Main::ShowGoldBeforeBattle() {
  if (TweenLabel* gold = m_Txt_Gold.Get()) gold->Init(Helper::NumberToUnitNumber(PlayerData::BeforeBattleGold));
}

bool Panel_Main::DebugClearAllowed() {
  // An unset variable gives null and counts as off, as does any value other than exactly "1".
  const char* value = std::getenv(kDeveloperSetting);
  return value && std::string(value) == "1";
}

GameObject* Panel_Main::PageOf(int type) const {
  switch (type) {
    case 0: return m_Home.Get();
    case 1: return m_Combine.Get();
    case 2: return m_Hanger.Get();
    default: return nullptr;
  }
}

// Accepts null, so callers can pass a page reference straight from Get and test only the result.
FadeUI* Panel_Main::PageUI(GameObject* page) { return page ? page->GetComponent<FadeUI>() : nullptr; }

int Panel_Main::CoinCount(const std::string& gain) {
  // A gain of "12" gives 12 coins, "500" gives 30, and "0" or a negative gain gives none. Gold is
  // held as a number string that may exceed an int, so the cap is tested on the string and atoi
  // only sees values up to 30.
  if (!Helper::BiggerThan(gain, "0")) return 0;
  if (Helper::BiggerThan(gain, Helper::GetBigNumberStr(kMaxCoins))) return kMaxCoins;
  return std::atoi(Helper::ReverseNumber(gain).c_str());
}

void Panel_Main::OnShow() {
  lockStart = true;
  AudioManager::Instance().PlayMusic(m_BgClip.Get(), false);
  ShowGoldBeforeBattle();
  // The gain has to be taken before OnCurrencyChange runs, because that sets BeforeBattleGold to
  // the current gold and the difference would be zero.
  const int coinCount = CoinCount(Helper::Sub(PlayerData::Account.Gold, PlayerData::BeforeBattleGold));
  if (coinCount > 0) ShowGoldAni(coinCount);
  else ShowUnlockOrReborn();
  // Home becomes the current page on every show of the menu, so a tap on the home button right
  // afterwards returns early in ShowComponent.
  if (FadeUI* home = PageUI(m_Home.Get())) {
    home->Show(kPageFade);
    lastPanel = m_Home;
  }
}

void Panel_Main::BeforeHide() {
  // The page has its own fade, so it is hidden along with the frame.
  if (FadeUI* page = PageUI(lastPanel.Get())) page->Hide(kPageFade);
}

void Panel_Main::ShowGoldAni(int goldCount) {
  GameObject* coinTemplate = m_GoldObj.Get();
  engine::RectTransform* area = m_GoldParentTransf.Get();
  GameObject* end = m_GoldEndPosition.Get();
  // Without the flight no coin would ever land, so the final step is called directly; otherwise
  // lockStart would stay set and the counter would keep the old gold.
  if (!coinTemplate || !area || !end || goldCount <= 0) {
    engine::Log::Error("Panel_Main: the coin flight is missing its coin, area or end point");
    ShowUnlockOrReborn();
    return;
  }
  if (GameObject* layer = m_GoldParentContainer.Get()) layer->SetActive(true);
  const engine::Vector2 size = area->size();
  const engine::Vector3 target = end->transform().position();
  for (int i = 0; i < goldCount; ++i) {
    GameObject* coin = engine::Instantiate(*coinTemplate, area->gameObject());
    coin->SetActive(true);
    // Coins start scattered up to half the area's size either side of its origin, in local
    // coordinates, while the target is the end point's position().
    coin->transform().setLocalPosition(
        {engine::Random::Range(-size.x / 2, size.x / 2), engine::Random::Range(-size.y / 2, size.y / 2), 0});
    coins_.push_back({coin, i});
    ++coinsInFlight_;
    // Starts are 0.02 seconds apart: coin 0 lands after 1 second and coin 29 after 1.58. The
    // highest index therefore lands last, which OnCoinArrived relies on to recognise the end of a
    // flight.
    engine::Tweens::NewSequence()
        .AppendInterval(0.5f + 0.02f * i)
        .Append(engine::Tweens::Move(coin->transform(), target, 0.5f))
        .AppendCallback([this, coin = engine::Ref<GameObject>(coin), i, goldCount] { OnCoinArrived(coin.Get(), i, goldCount); })
        .SetTarget(this);
  }
}

// Each coin is told apart by its own object, so a second flight started before the first ends
// (the gold offer paying after a battle's coins) puts away its own coins, and the coin layer
// stays up until the last coin of every flight has landed.
void Panel_Main::OnCoinArrived(GameObject* coin, int index, int goldCount) {
  UIController::Instance().PlaySoundEffect(6, 0.7f, false);
  // A landed coin is done with: it goes at once rather than piling up with every payout.
  if (coin) {
    coin->SetActive(false);
    // The list entry is found by comparing objects, so it is removed before the coin is destroyed.
    std::erase_if(coins_, [coin](const GoldAniInfo& c) { return c.mObj.Get() == coin; });
    engine::Destroy(coin);
  }
  // Counted down even when the coin object is gone; otherwise the layer would never be switched
  // off.
  --coinsInFlight_;
  if (index == goldCount - 1) {
    if (GameObject* layer = m_GoldParentContainer.Get(); layer && coinsInFlight_ == 0) layer->SetActive(false);
    ShowUnlockOrReborn();
  } else {
    // The first landing already frees the start button, so the player needn't wait for the whole
    // flight.
    lockStart = false;
  }
}

void Panel_Main::ShowUnlockOrReborn() {
  if (PlayerData::UnlockCharacter != 0)
    UIController::Instance().ShowPanel<Panel_Unlock>(0.2f, {}, UIController::HideParentType::FadeOut);
  lockStart = false;
  OnCurrencyChange();
}

void Panel_Main::OnCurrencyChange() {
  // The label needs the old amount as its starting value, so BeforeBattleGold is brought up to
  // date only afterwards. A second call without new gold then rolls from the current amount to
  // itself.
  if (TweenLabel* gold = m_Txt_Gold.Get())
    gold->Show(Helper::NumberToUnitNumber(PlayerData::BeforeBattleGold), Helper::NumberToUnitNumber(PlayerData::Account.Gold));
  PlayerData::BeforeBattleGold = PlayerData::Account.Gold;
}

void Panel_Main::ShowComponent(int type) {
  GameObject* page = PageOf(type);
  // Logged before the checks below, so a tap on the page already open counts too.
  if (type == 1) SDKController::Instance().LogEvent("13");
  if (type == 2) SDKController::Instance().LogEvent("12");
  GameObject* back = BtnBack.Get();
  // An unknown type or a page without a FadeUI ends here, leaving lastPanel as it was.
  if (!PageUI(page)) {
    if (back) back->SetActive(false);
    engine::Log::Error("Wrong panel type = " + std::to_string(type));
    return;
  }
  if (page == lastPanel.Get()) return;
  if (back) back->SetActive(false);
  FadeUI* next = PageUI(page);
  const bool isHome = type == 0;
  engine::Ref<GameObject> backRef = BtnBack;
  // Handed to the next page's Show as its callback, so the back button returns with the new page,
  // and not on home. The Refs let the delayed callbacks cope with objects destroyed during a fade.
  auto showBack = [backRef, isHome] {
    if (GameObject* b = backRef.Get(); b && !isHome) b->SetActive(true);
  };
  FadeUI* current = PageUI(lastPanel.Get());
  if (!current) {
    next->Show(kPageFade, showBack);
  } else {
    engine::Ref<FadeUI> nextRef(next);
    // The next page is shown from Hide's callback rather than at once, so the two fades follow
    // each other.
    current->Hide(kPageFade, [nextRef, showBack] {
      if (FadeUI* n = nextRef.Get()) n->Show(kPageFade, showBack);
    });
  }
  // Set without waiting for the fades, so a repeated tap on the same page meanwhile is ignored.
  lastPanel = page;
}

void Panel_Main::OnStartLevelClick() {
  if (lockStart) return;
  UIController& ui = UIController::Instance();
  ui.MoveCamera(UIController::CameraPosition::Right, 1);
  // By name: the chapter map is one of the board screens, listed in the scene.
  if (!ui.ShowPanelNamed("Panel_Chapter", 0.2f, UIController::HideParentType::FadeOut))
    engine::Log::Error("Panel_Main: the menu scene has no chapter map");
  SDKController::Instance().LogEvent("11");
}

void Panel_Main::RefreshHome() {
  // Shows home again with a fade time of 0; Panel_Reborn calls this once soldiers have rejoined
  // their squads.
  if (FadeUI* home = PageUI(m_Home.Get())) home->Show(0);
}

void Panel_Main::OnDebugClear() {
  // Checked again here because the method is public and can be called without the button.
  if (!DebugClearAllowed()) {
    engine::Log::Error("Panel_Main: the developer reset is switched off");
    return;
  }
  // The stored keys go first, so PlayerData::Init cannot read old values back from Prefs.
  engine::Prefs::DeleteAll();
  PlayerData::Init(true);
  if (GameObject* back = BtnBack.Get()) back->SetActive(false);
  FadeUI* home = PageUI(m_Home.Get());
  FadeUI* current = PageUI(lastPanel.Get());
  // Unlike ShowComponent, this hides and shows the page even when it is home already, since the
  // data behind it has changed.
  if (current && home) {
    engine::Ref<FadeUI> homeRef(home);
    current->Hide(kPageFade, [homeRef] {
      if (FadeUI* h = homeRef.Get()) h->Show(kPageFade);
    });
  } else if (home) {
    home->Show(kPageFade);
  }
  lastPanel = m_Home;
}

void Panel_Main::OnRequireTestDeviceInfo() {
  if (DeviceInfo* info = m_DeviceInfo.Get()) info->Show();
}
