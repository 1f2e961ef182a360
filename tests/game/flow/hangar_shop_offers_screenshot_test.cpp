// The hangar, its weapon view, the shop, the reborn screen and the three timed offers drawn in a
// window under SDL's offscreen video driver, reached by clicks as a player would, saved as PNG
// (kept in flow_screenshots/ beside the test for a look) and checked for their texts: the labels
// hold the texts the screens wrote, and the regions where they stand hold the label colour.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/purchase.h"
#include "engine/ui/graphic.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/panel_reborn.h"
#include "game/ui/menus/skill_reward.h"
#include "menu_shot_fixture.h"
#include "tests/support/screenshot.h"

namespace {

namespace fs = std::filesystem;
using test_support::Region;
using test_support::Shot;

constexpr uint32_t kDark = 0x3a2306;

using HangarScreensShot = flow_test::MenuShot;

TEST_F(HangarScreensShot, HangarAndWeaponView) {
  const std::string page = "Canvas/Panel_Main/Hanger/";
  run_->Click("Canvas/Panel_Main/Tabs/HangerTab");
  run_->Seconds(1);
  EXPECT_EQ(Label(page + "AircraftView/Info/LevelValue"), "1");
  EXPECT_EQ(Label(page + "AircraftView/Info/UpgradeButton/Cost"), "500");
  EXPECT_EQ(Label(page + "AircraftView/Info/Attr1"), "800 / 0");
  const fs::path hangar = Save("hangar.png");
  run_->Click(page + "AircraftView/Info/UpgradeButton");
  run_->Seconds(1);
  EXPECT_EQ(Label(page + "AircraftView/Info/LevelValue"), "2");
  EXPECT_EQ(Label(page + "AircraftView/Info/Attr1"), "1600 / 1500");
  const fs::path upgraded = Save("hangar_upgraded.png");
  run_->Click(page + "WeaponsButton");
  run_->Seconds(1);
  EXPECT_EQ(Label(page + "WeaponView/WeaponName/Text"), "Cannon");
  EXPECT_EQ(Label(page + "WeaponView/Attrs/Attr0/Upgrade/Price"), "100");
  const fs::path weapons = Save("hangar_weapons.png");

  Shot a(hangar), b(upgraded), w(weapons);
  ASSERT_TRUE(a.ok() && b.ok() && w.ok());
  EXPECT_GT(a.Count({1060, 330, 1560, 420}, kDark), 300);  // "Health" and "800 / 0"
  EXPECT_GT(b.Count({1040, 400, 1650, 450}, 0x59b84f), 2000);  // the health bar filled
  EXPECT_GT(w.Count({900, 260, 1400, 340}, kDark), 400);   // the weapon's name
}

TEST_F(HangarScreensShot, ShopRebornAndTheThreeOffers) {
  const std::string home = "Canvas/Panel_Main/Home/Offers/";
  const std::string popups = "Canvas/OfferPopups/";
  // The three offers count down on the home page (the clock stands still here).
  EXPECT_EQ(Label(home + "GoldOffer/Countdown"), "02:00");
  EXPECT_EQ(Label(home + "GoldOffer/Amount"), "+10k");
  EXPECT_EQ(Label(home + "SoldierOffer/Countdown"), "10:00");
  EXPECT_EQ(Label(home + "TrainerOffer/Counting/Text"), "05:00");
  const fs::path offers = Save("offers_home.png");
  // The shop, from the home page's button, opens on its gold page.
  run_->Click(home + "ShopButton");
  run_->Seconds(1);
  EXPECT_EQ(Label("Canvas/Panel_Shop/Frame/GoldPage/Pack0/Amount"), "800");
  run_->Click("Canvas/Panel_Shop/Frame/GoldPage/Pack0");
  run_->Seconds(0.5f);
  EXPECT_EQ(Label("Canvas/Panel_Shop/Frame/Balance/Gold"), "50.8k");
  const fs::path shopGold = Save("shop_gold.png");
  run_->Click("Canvas/Panel_Shop/Frame/DiamondTab");
  run_->Click("Canvas/Panel_Shop/Frame/DiamondPage/Pack2");
  run_->Seconds(0.5f);
  EXPECT_EQ(Label("Canvas/Panel_Tip/Frame/Message"), engine::DesktopPurchase::kRefusal);
  const fs::path shopDiamonds = Save("shop_diamonds.png");
  run_->Click("Canvas/Panel_Tip/Frame/CloseButton");
  run_->Click("Canvas/Panel_Shop/Frame/CloseButton");
  run_->Seconds(1.5f);

  // The reborn screen, from the home page's heal button.
  PlayerData::DeadActors1 = Panel_Reborn::Squad{{10101, 3}, {10102, 2}};
  run_->Click(home + "HealButton");
  run_->Seconds(1);
  EXPECT_EQ(Label("Canvas/Panel_Reborn/Frame/Tip"), Panel_Reborn::kHealTip);
  const fs::path reborn = Save("reborn.png");
  run_->Click("Canvas/Panel_Reborn/Frame/HealButton");
  run_->Seconds(1);
  EXPECT_EQ(PlayerData::Battle.Group1.GetOr(10101, 0), 3);

  // The three offers, after their waits.
  engine::Clock::AdvanceSeconds(900);
  run_->Seconds(0.5f);
  run_->Click(home + "GoldOffer");
  run_->Seconds(3.5f);
  EXPECT_EQ(Label(popups + "GoldRewardPanel/Frame/Label"), "Get Golds: 10k");
  const fs::path gold = Save("offer_gold.png");
  run_->Click(popups + "GoldRewardPanel/Frame/CollectButton");
  run_->Seconds(1);
  run_->Click(home + "SoldierOffer");
  run_->Seconds(1);
  EXPECT_EQ(Label(popups + "CharacterRewardPanel/Frame/VideoButton/Label"), "Lv + 1");
  const fs::path soldier = Save("offer_soldier.png");
  run_->Click(popups + "CharacterRewardPanel/Frame/CloseButton");
  run_->Seconds(0.5f);
  run_->Click(home + "TrainerOffer");
  run_->Seconds(0.5f);
  EXPECT_EQ(Label(popups + "SkillRewardPanel/Frame/Tip"), SkillRewardPanel::kConfirmTip);
  const fs::path trainer = Save("offer_trainer.png");
  run_->Click(popups + "SkillRewardPanel/Frame/Confirm/LearnButton");
  run_->Seconds(0.5f);
  EXPECT_EQ(Label(popups + "SkillRewardPanel/Frame/Tip"), SkillRewardPanel::kChooseTip);
  const fs::path trainerFields = Save("offer_trainer_fields.png");

  // Each screen's main text where a player looks first.
  const struct {
    fs::path file;
    Region region;
    uint32_t colour;
    int pixels;
  } checks[] = {
      {offers, {1720, 320, 1880, 380}, 0x24375c, 300},           // the gold offer's countdown
      {shopGold, {860, 170, 1060, 250}, kDark, 800},             // "Shop"
      {shopDiamonds, {560, 460, 1370, 520}, kDark, 2000},        // the purchase refusal
      {reborn, {720, 225, 1200, 295}, kDark, 1500},              // "Wounded Soldiers"
      {gold, {780, 550, 1140, 610}, kDark, 1500},                // "Get Golds: 10k"
      {soldier, {800, 280, 1120, 340}, kDark, 1200},             // "Free Soldier"
      {trainer, {730, 220, 1190, 285}, kDark, 1500},             // "Travelling Trainer"
      {trainerFields, {1215, 450, 1445, 530}, 0x3f8f3a, 5000},   // a field's price button
  };
  for (const auto& c : checks) {
    Shot shot(c.file);
    ASSERT_TRUE(shot.ok()) << c.file;
    EXPECT_GT(shot.Count(c.region, c.colour, 30), c.pixels) << c.file;
  }
}

}  // namespace
