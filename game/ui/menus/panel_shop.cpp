/*
 * Fills two pages of pack entries from price lists written in code, switches between the pages and
 * turns a click on an entry into a change of the saved account. Build runs once, from Awake or
 * BeforeShow, and binds each pack to its entry's click listener, so OnItemClick receives type,
 * reward and cost without looking the pack up again. A purchase passes its check first, then
 * changes PlayerData::Account, saves it and redraws the balance labels. CurrentPageId holds the
 * open page, while TargetPage is a request that one showing uses up.
 */
#include "game/ui/menus/panel_shop.h"

#include <cmath>
#include <sstream>

#include "engine/core/log.h"
#include "engine/services/purchase.h"
#include "game/core/helper.h"
#include "game/data/save/player_data.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/menu_objects.h"
#include "game/ui/menus/menu_spending.h"
#include "game/ui/menus/panel_main.h"

using engine::GameObject;
using menu::ChildOf;
using menu::OwnText;
using menu::SetActive;
using menu::SetText;

void Panel_Shop::VisitFields(engine::FieldVisitor& v) {
  FadeUI::VisitFields(v);
  v.Field("m_ButtonMineral", m_ButtonMineral);
  v.Field("m_ButtonGold", m_ButtonGold);
  v.Field("m_PageMineral", m_PageMineral);
  v.Field("m_PageGold", m_PageGold);
  v.Field("m_CloseButton", m_CloseButton);
  v.Field("m_Txt_Gold", m_Txt_Gold);
  v.Field("m_Txt_Diamond", m_Txt_Diamond);
}

std::string Panel_Shop::PriceText(float cost) {
  std::ostringstream out;
  out << cost;
  return out.str();
}

void Panel_Shop::Awake() { Build(); }

// The screen builds itself the first time it is needed: before its first showing (so a page asked
// for by TargetPage is not overridden afterwards) or when it first becomes active.
void Panel_Shop::Build() {
  // A second run would add the tab and close listeners again, and one click would then fire each
  // of them twice.
  if (built_) return;
  built_ = true;
  auto amount = [](uint64_t n) { return Helper::IntegerToString(n); };
  // Larger packs give more per unit of money: 99 for 0.99 is 100 per unit, 15000 for 99.99 is
  // about 150.
  Diamonds = {{amount(99), 0.99f},   {amount(550), 4.99f},   {amount(1200), 9.99f},
              {amount(2600), 19.99f}, {amount(7000), 49.99f}, {amount(15000), 99.99f}};
  // Every gold pack has the same rate of 80 gold per diamond: 800 / 10 = 80 and 400000 / 5000 =
  // 80.
  Golds = {{amount(800), 10},     {amount(1600), 20},     {amount(8000), 100},
           {amount(40000), 500},  {amount(80000), 1000},  {amount(400000), 5000}};
  FillPage(m_PageMineral.Get(), Diamonds, kDiamondPage);
  FillPage(m_PageGold.Get(), Golds, kGoldPage);
  auto bindTab = [this](GameObject* tab, int page) {
    if (auto* button = tab ? tab->GetComponent<engine::Button>() : nullptr)
      button->onClick.AddListener([this, page] { OpenPage(page); });
  };
  bindTab(m_ButtonMineral.Get(), kDiamondPage);
  bindTab(m_ButtonGold.Get(), kGoldPage);
  if (engine::Button* close = m_CloseButton.Get()) close->onClick.AddListener([this] { OnCloseClick(); });
  // CurrentPageId starts at 0, which is neither page, so this first call gets past OpenPage's
  // early return and puts pages and tabs in a known state.
  OpenPage(kDiamondPage);
}

void Panel_Shop::FillPage(GameObject* page, const std::vector<ShopItem>& items, int type) {
  if (!page) return;
  // Stops at the shorter of the two: packs without an entry are dropped, and entries without a
  // pack keep what the scene gave them.
  for (size_t i = 0; i < items.size() && i < page->transform().childCount(); ++i) {
    GameObject* entry = ChildOf(page, i);
    const ShopItem item = items[i];
    SetText(OwnText(ChildOf(entry, 1)), Helper::NumberToUnitNumber(item.Reward));
    SetText(OwnText(ChildOf(entry, 2)), PriceText(item.Cost));
    if (auto* button = entry->GetComponent<engine::Button>()) {
      // Leaves the entry with one purchase handler. The pack is captured by value, so a later
      // click charges the price written on the entry even if the list changes.
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([this, type, item] { OnItemClick(type, item.Reward, item.Cost); });
    }
  }
}

void Panel_Shop::BeforeShow() {
  Build();
  // 0 means no request. Clearing it after use lets the next showing stay on the page last opened.
  if (TargetPage != 0) {
    OpenPage(TargetPage);
    TargetPage = 0;
  }
  ShowBalance();
}

void Panel_Shop::OpenPage(int id) {
  if (id == CurrentPageId) return;
  SetActive(m_PageMineral.Get(), false);
  SetActive(m_PageGold.Get(), false);
  SetActive(ChildOf(m_ButtonMineral.Get(), 0), false);
  SetActive(ChildOf(m_ButtonGold.Get(), 0), false);
  // An id other than kDiamondPage opens the gold page. The look switched on belongs to the other
  // tab: opening diamonds shows child 0 of the gold tab.
  const bool diamonds = id == kDiamondPage;
  SetActive(diamonds ? m_PageMineral.Get() : m_PageGold.Get(), true);
  SetActive(ChildOf(diamonds ? m_ButtonGold.Get() : m_ButtonMineral.Get(), 0), true);
  CurrentPageId = id;
}

void Panel_Shop::OnItemClick(int type, const std::string& item_Reward, float item_Cost) {
  UIController::Instance().PlaySoundEffect(1, 1, false);
  engine::Log::Info("On Item Click Type=" + std::to_string(type) + ", Cost=" + PriceText(item_Cost) +
                    ", Reward=" + Helper::NumberToUnitNumber(item_Reward));
  if (type == kDiamondPage) {
    std::string refusal;
    // A refused purchase returns before the account is touched, and the refusal text becomes the
    // tip.
    if (!engine::PurchaseService::Instance().Buy("diamonds_" + Helper::ReverseNumber(item_Reward), item_Cost, refusal)) {
      UIController::Instance().ShowTip(refusal);
      return;
    }
    PlayerData::Account.Diamond = Helper::Add(PlayerData::Account.Diamond, item_Reward);
  } else if (type == kGoldPage) {
    // The big-number helpers take the price as a string of whole digits, so 10.0 becomes "10". The
    // clamp to 0 comes before the cast because converting a negative float to an unsigned type is
    // undefined.
    const std::string price = Helper::IntegerToString(static_cast<uint64_t>(std::max(0.0f, std::trunc(item_Cost))));
    if (!menu_spending::CanSpend(PlayerData::Account.Diamond, price)) {
      UIController::Instance().ShowTip(kNoDiamondsTip);
      return;
    }
    // Both balances change in memory before the single Save below, so the gold and its payment are
    // stored together.
    PlayerData::Account.Gold = Helper::Add(PlayerData::Account.Gold, item_Reward);
    PlayerData::Account.Diamond = Helper::Sub(PlayerData::Account.Diamond, price);
  } else {
    // An unknown type has changed nothing, so it skips the save and the label updates.
    return;
  }
  PlayerData::Account.Save();
  menu_spending::RollGoldCounter();
  // The main menu has its own diamond label, which ShowBalance does not reach.
  if (Panel_Main* main = UIController::Instance().GetPanel<Panel_Main>())
    SetText(main->m_Txt_Diamond.Get(), Helper::NumberToUnitNumber(PlayerData::Account.Diamond));
  ShowBalance();
}

void Panel_Shop::ShowBalance() {
  SetText(m_Txt_Gold.Get(), Helper::NumberToUnitNumber(PlayerData::Account.Gold));
  SetText(m_Txt_Diamond.Get(), Helper::NumberToUnitNumber(PlayerData::Account.Diamond));
}

void Panel_Shop::OnCloseClick() {
  UIController::Instance().MoveCamera(UIController::CameraPosition::Center, 1.5f);
  UIController::Instance().ShowPanel<Panel_Main>(0.2f, {}, UIController::HideParentType::FadeOut);
}
