// The shop: the packs of both pages with their texts, gold bought with diamonds, and diamond
// packs that go through the purchase service, which refuses here.
#include <gtest/gtest.h>

#include "engine/services/purchase.h"
#include "game/core/helper.h"
#include "game/ui/menus/panel_shop.h"
#include "hangar_menu_fixture.h"

namespace {

using engine::GameObject;
using hangar_test::HangarMenuTest;
using test_ui::Seconds;

// The screen finds its labels and marks by child position, so the order in which the builder below
// adds children is part of the set-up.
class ShopTest : public HangarMenuTest {
 protected:
  void TearDown() override {
    // Takes away a service that a test installed, so a paying one does not carry over into the
    // tests that expect a refusal.
    engine::PurchaseService::Install(nullptr);
    HangarMenuTest::TearDown();
  }
  void BuildScreens(GameObject* canvas, UIController::Objects& level1, UIController::Objects&) override {
    GameObject* screen = engine::CreateUIObject("Panel_Shop", canvas, {1920, 1080});
    screen->SetActive(false);
    shop = screen->AddComponent<Panel_Shop>();
    level1.emplace_back(screen);
    auto tab = [&](const char* name) {
      GameObject* t = AddButton(screen, name)->gameObject();
      // This mark must be child 0 of the tab, where the tests look for it. It is shown on the tab
      // that is not selected.
      Child(t, "Unselected");
      return t;
    };
    shop->m_ButtonMineral = tab("DiamondTab");
    shop->m_ButtonGold = tab("GoldTab");
    auto page = [&](const char* name) {
      GameObject* p = Child(screen, name);
      for (int i = 0; i < 6; ++i) {
        GameObject* entry = AddButton(p, "Pack" + std::to_string(i))->gameObject();
        // The order fixes the indexes used by EntryText: the icon is 0, the amount 1 and the price
        // 2.
        Child(entry, "Icon");
        AddText(entry, "Amount");
        AddText(entry, "Price");
      }
      return p;
    };
    shop->m_PageMineral = page("Diamonds");
    shop->m_PageGold = page("Golds");
    shop->m_Txt_Gold = AddText(screen, "Gold");
    shop->m_Txt_Diamond = AddText(screen, "Diamond");
  }
  void Open(int target = 0) {
    // Set before the screen is shown, because opening reads it. With 0 no page is asked for and
    // the shop opens on page 1. The wait of 0.3 seconds then outlasts the 0.2 second fade.
    shop->TargetPage = target;
    UIController::Instance().ShowPanel<Panel_Shop>(0.2f);
    Seconds(0.3f);
  }
  GameObject* Entry(GameObject* page, int i) const {
    return page->transform().GetChild(static_cast<size_t>(i))->gameObject();
  }
  std::string EntryText(GameObject* page, int i, int child) const {
    return Entry(page, i)->transform().GetChild(static_cast<size_t>(child))->gameObject()->GetComponent<engine::Text>()->text;
  }
  void Buy(GameObject* page, int i) { Entry(page, i)->GetComponent<engine::Button>()->Press(); }

  Panel_Shop* shop = nullptr;
};

TEST_F(ShopTest, EveryPackShowsItsAmountAndPriceAndTheTabsSwitchPages) {
  Open();
  GameObject* diamonds = shop->m_PageMineral.Get();
  GameObject* golds = shop->m_PageGold.Get();
  // Amount first, then price. Amounts below a thousand are written out, and larger ones are
  // shortened, so 1200 reads 1.2k.
  const char* diamondTexts[6][2] = {{"99", "0.99"},     {"550", "4.99"},   {"1.2k", "9.99"},
                                    {"2.6k", "19.99"}, {"7k", "49.99"},   {"15k", "99.99"}};
  // Here the price is in diamonds, and each pack gives 80 gold for one: 800 for 10, up to 400000
  // for 5000.
  const char* goldTexts[6][2] = {{"800", "10"}, {"1.6k", "20"}, {"8k", "100"},
                                 {"40k", "500"}, {"80k", "1000"}, {"400k", "5000"}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(EntryText(diamonds, i, 1), diamondTexts[i][0]);
    EXPECT_EQ(EntryText(diamonds, i, 2), diamondTexts[i][1]);
    EXPECT_EQ(EntryText(golds, i, 1), goldTexts[i][0]);
    EXPECT_EQ(EntryText(golds, i, 2), goldTexts[i][1]);
  }
  EXPECT_EQ(shop->CurrentPageId, 1);
  EXPECT_TRUE(diamonds->activeSelf());
  EXPECT_FALSE(golds->activeSelf());
  shop->m_ButtonGold->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(golds->activeSelf());
  EXPECT_FALSE(diamonds->activeSelf());
  EXPECT_TRUE(shop->m_ButtonMineral->transform().GetChild(0)->gameObject()->activeSelf());
  EXPECT_FALSE(shop->m_ButtonGold->transform().GetChild(0)->gameObject()->activeSelf());
  shop->OpenPage(2);  // the page already shown: nothing changes
  EXPECT_TRUE(golds->activeSelf());
}

TEST_F(ShopTest, AFirstOpeningOnTheGoldPageStaysThere) {
  Open(Panel_Shop::kGoldPage);
  EXPECT_EQ(shop->CurrentPageId, 2);
  EXPECT_TRUE(shop->m_PageGold->activeSelf());
  // The requested page is used up by the opening, so a later visit does not land on gold again by
  // itself.
  EXPECT_EQ(shop->TargetPage, 0);
}

TEST_F(ShopTest, GoldCostsItsDiamondsAndTooFewDiamondsBuyNothing) {
  // Balances are strings with the lowest digit first: "01" is 10, "008" is 800 and "0005" is 5000.
  // A balance with a character that is no digit, such as "x1", buys nothing and is left as it was.
  struct Case {
    std::string diamonds;
    int pack;
    const char* gold;
    const char* diamondsAfter;
    const char* tip;
  };
  const Case cases[] = {
      {"01", 0, "008", "0", ""},                      // exactly 10 diamonds for 800 gold
      {"9", 0, "0", "9", Panel_Shop::kNoDiamondsTip},  // 9 diamonds
      {"0005", 5, "000004", "0", ""},                 // 5000 diamonds for 400000 gold
      {"x1", 0, "0", "x1", Panel_Shop::kNoDiamondsTip},
  };
  Open(Panel_Shop::kGoldPage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.diamonds);
    // All cases run in one visit to the shop, so a tip left by the previous case would be read as
    // the result of this one.
    CloseTip();
    PlayerData::Account.Gold = "0";
    PlayerData::Account.Diamond = c.diamonds;
    Buy(shop->m_PageGold.Get(), c.pack);
    EXPECT_TRUE(Helper::Equal(PlayerData::Account.Gold, c.gold)) << PlayerData::Account.Gold;
    EXPECT_EQ(Helper::ReverseNumber(PlayerData::Account.Diamond), Helper::ReverseNumber(c.diamondsAfter));
    EXPECT_EQ(tipText(), c.tip);
  }
  // The last purchase that went through took 5000 diamonds down to 0, and the refused one after it
  // leaves the label at that.
  EXPECT_EQ(shop->m_Txt_Diamond->text, "0");
}

TEST_F(ShopTest, ADiamondPackIsRefusedWithATipAndCreditsNothing) {
  const std::string before = PlayerData::Account.Diamond;
  Open();
  Buy(shop->m_PageMineral.Get(), 5);
  // The player sees the purchase service's own message, passed on as the tip.
  EXPECT_EQ(tipText(), engine::DesktopPurchase::kRefusal);
  EXPECT_EQ(PlayerData::Account.Diamond, before);
  // Loads the account again from storage, so a credit that had been written but not shown would
  // still be noticed.
  PlayerData::ResetForTests();
  PlayerData::Init(false);
  EXPECT_EQ(PlayerData::Account.Diamond, before);
}

TEST_F(ShopTest, APaidDiamondPackIsCreditedOnce) {
  class Paying final : public engine::PurchaseService {
   public:
    // Accepts each purchase and leaves the message untouched, so the shop takes the path that
    // credits the pack.
    bool Buy(const std::string&, float, std::string&) override { return true; }
  };
  engine::PurchaseService::Install(std::make_unique<Paying>());
  // From zero, one credit of pack 0 gives exactly 99; a second one would give 198.
  PlayerData::Account.Diamond = "0";
  Open();
  Buy(shop->m_PageMineral.Get(), 0);
  EXPECT_EQ(Helper::ReverseNumber(PlayerData::Account.Diamond), "99");
  EXPECT_EQ(tipText(), "");
}

}  // namespace
