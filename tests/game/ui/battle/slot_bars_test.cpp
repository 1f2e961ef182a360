// The skill and crate bars: an item charges in its indicator for 12 s, then its slot is a button.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/stage/airdrop.h"
#include "game/ui/battle/battle_slot_bars.h"
#include "tests/game/flow/game_run.h"
#include "tests/game/stage/battle_run.h"
#include "tests/game/ui/battle/battle_ui_fixture.h"

namespace {

using battle_ui_test::BattleUiFixture;

// Builds bars from bare images, without the shipped scene, so a test can pick the numbers of slots
// and indicators and which bar is switched on.
class SlotBarsTest : public BattleUiFixture {
 protected:
  engine::Ref<engine::Image> NewImage(const char* name) { return engine::GameObject::Create(name)->AddComponent<engine::Image>(); }

  // A skill bar with three scene slots and two scene indicators, built for the given counts.
  BattleSkillPanel* SkillBar(bool skillsOn, int slots = 3, int indicators = 1) {
    // The first switch is for skills, the second for crates. It is set before Initialize, which
    // receives the same sm.
    sm->EnableItemBars(skillsOn, false);
    auto* bar = engine::GameObject::Create("SkillBar")->AddComponent<BattleSkillPanel>();
    // Three slots are made whatever count is asked for, which lets a test see what becomes of
    // those left over.
    for (int i = 0; i < 3; ++i) {
      bar->m_EmptyItems.push_back(NewImage("Empty"));
      bar->m_BtnItems.push_back(NewImage("Button"));
    }
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* indicator = engine::GameObject::Create("Indicator");
      bar->m_GeneratorTransforms.push_back(indicator);
      bar->m_GeneratorImages.push_back(indicator->AddComponent<engine::Image>());
      bar->m_GeneratorTexts.push_back(engine::GameObject::Create("Count")->AddComponent<engine::Text>());
    }
    for (int i = 0; i < 5; ++i) {
      // The number in the name shows which entry was taken: skills start at 16, so skill 18 uses
      // entry 2, "button2".
      bar->m_SkillBtnSprites.push_back("button" + std::to_string(i));
      bar->m_SkillImageSprites.push_back("charging" + std::to_string(i));
    }
    bar->Initialize(slots, indicators, 12, sm);
    return bar;
  }
};

TEST_F(SlotBarsTest, AnItemCountsDownFromTwelveThenItsSlotBecomesAButton) {
  BattleSkillPanel* bar = SkillBar(true);
  bar->GeneratorSkill(18);
  ASSERT_EQ(bar->SlotAt(0).id, 18);
  EXPECT_EQ(bar->m_BtnItems[0]->spritePath, "button2");
  EXPECT_FALSE(bar->m_BtnItems[0]->enabled()) << "hidden while charging";
  EXPECT_FALSE(bar->m_EmptyItems[0]->enabled());
  EXPECT_TRUE(bar->m_GeneratorTransforms[0]->activeSelf());
  EXPECT_EQ(bar->m_GeneratorImages[0]->spritePath, "charging2");

  // The slot is taken from the moment the item arrives, but a press may not use it up before it
  // has charged.
  bar->OnItem1BtnClick();  // a charging slot is no button yet
  EXPECT_EQ(bar->SlotAt(0).id, 18);

  std::vector<std::string> countdown;
  // The frame limit ends the loop even if the charge does not.
  for (int frame = 0; frame < 700 && bar->Charging() > 0; ++frame) {
    test_ui::Frame();
    const std::string& shown = bar->m_GeneratorTexts[0]->text;
    // A text is noted only when it differs from the last one, so each number appears once however
    // many frames it stays. Charging() is asked again after the frame, so what the label holds
    // once the charge is over is not noted.
    if (bar->Charging() > 0 && (countdown.empty() || countdown.back() != shown)) countdown.push_back(shown);
  }
  // Seconds left are rounded up: the count opens with 12 and closes with 1, and no 0 is shown.
  EXPECT_EQ(countdown, (std::vector<std::string>{"12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
  EXPECT_TRUE(bar->SlotReady(0));
  EXPECT_TRUE(bar->m_BtnItems[0]->enabled());
  EXPECT_FALSE(bar->m_GeneratorTransforms[0]->activeSelf());
  // The indicator must be fully opaque again for the next item it serves.
  EXPECT_FLOAT_EQ(bar->m_GeneratorImages[0]->color.a, 1);

  bar->OnItem1BtnClick();  // used (no aircraft in this battle: nothing flies, nothing breaks)
  EXPECT_EQ(bar->SlotAt(0).id, -1);
  EXPECT_EQ(bar->AvailableSkillsCount(), 0);
  EXPECT_TRUE(bar->m_EmptyItems[0]->enabled());
  EXPECT_FALSE(bar->m_BtnItems[0]->enabled());
  EXPECT_TRUE(bar->m_BtnItems[0]->spritePath.empty());
}

TEST_F(SlotBarsTest, ItemsTheBarCannotTakeAreIgnored) {
  BattleSkillPanel* bar = SkillBar(true, 2);
  // 15 and 21 lie just outside the accepted range on either side, -1 marks an empty slot, and 11
  // belongs to the crate bar.
  for (int id : {15, 21, -1, 11}) bar->GeneratorSkill(id);
  EXPECT_EQ(bar->AvailableSkillsCount(), 0) << "only skills 16 to 20";
  bar->GeneratorSkill(16);
  bar->GeneratorSkill(17);  // one indicator, already charging: refused though two slots are free
  EXPECT_EQ(bar->AvailableSkillsCount(), 1);
  EXPECT_EQ(bar->SlotAt(1).id, -1);
  EXPECT_FALSE(bar->HasAvailableGenerator());
  // Just past the 12 seconds, so slot 0 is ready when the two other buttons are pressed.
  test_ui::Seconds(12.1f);
  bar->OnItem2BtnClick();  // an empty slot
  bar->OnItem3BtnClick();  // beyond the bar's two slots
  // Neither press may reach over to the charged item in the first slot.
  EXPECT_EQ(bar->AvailableSkillsCount(), 1);
}

TEST_F(SlotBarsTest, SwitchedOffBarsShowNothingAndTakeNothing) {
  BattleSkillPanel* skills = SkillBar(false, 2);
  EXPECT_FALSE(skills->Active());
  EXPECT_FALSE(skills->m_EmptyItems[2]->gameObject()->activeSelf()) << "scene slots beyond the count are put away";
  skills->GeneratorSkill(16);
  EXPECT_EQ(skills->AvailableSkillsCount(), 0);
  // Hide and Show only move the bar, a state kept apart from the switch, so both are tried on a
  // bar that is off.
  skills->Hide();
  EXPECT_TRUE(skills->MovedAside());
  skills->Show();
  EXPECT_FALSE(skills->MovedAside());
  EXPECT_FALSE(skills->Active()) << "moving the bar never switches it on";

  auto* crates = engine::GameObject::Create("CrateBar")->AddComponent<BattleWeaponPanel>();
  crates->m_EmptyItems = {NewImage("Empty")};
  crates->m_BtnItems = {NewImage("Button")};
  crates->m_BuffGeneratorImages = {NewImage("Indicator")};
  // Three slots are asked of a bar that has one image of each kind, so Initialize has to manage
  // with lists shorter than its count.
  crates->Initialize(3, 1, 12, sm);
  EXPECT_FALSE(crates->Active());
  EXPECT_FALSE(crates->m_EmptyItems[0]->enabled());
  EXPECT_FALSE(crates->m_BtnItems[0]->gameObject()->activeSelf());
  crates->GeneratorBuff(11);
  EXPECT_EQ(crates->AvailableBuffsCount(), 0);
  EXPECT_TRUE(crates->gameObject()->activeSelf()) << "the crate bar itself stays";
}

TEST_F(SlotBarsTest, AnEnabledCrateBarChargesItsCrates) {
  sm->EnableItemBars(false, true);
  auto* crates = engine::GameObject::Create("CrateBar")->AddComponent<BattleWeaponPanel>();
  crates->m_EmptyItems = {NewImage("Empty")};
  crates->m_BtnItems = {NewImage("Button")};
  crates->m_BuffGeneratorImages = {NewImage("Indicator")};
  crates->m_BuffBtnSprites = {"a", "b", "c", "d", "e"};
  crates->Initialize(1, 1, 12, sm);
  // 16 is the first skill, one past the last crate, so the crate bar must turn it away.
  crates->GeneratorBuff(16);
  EXPECT_EQ(crates->AvailableBuffsCount(), 0) << "only crates 11 to 15";
  crates->GeneratorBuff(13);
  // Crates start at 11, so 13 takes entry 2 of the sprites, "c".
  EXPECT_EQ(crates->m_BtnItems[0]->spritePath, "c");
  test_ui::Seconds(12.1f);
  EXPECT_TRUE(crates->SlotReady(0));
  // Using the crate empties its slot at once, without waiting for a frame.
  crates->OnItem1BtnClick();
  EXPECT_EQ(crates->AvailableBuffsCount(), 0);
}

}  // namespace

// The bars as the battle scene ships them, turned on as a stage that enables them would: a
// charged item's slot is a button that a click of the pointer uses.
namespace {

namespace fs = std::filesystem;

// Runs a shipped battle with no window or drawing and feeds it pointer events, so a click has to
// find its way through the interface to the button instead of calling the handler.
class ShippedSlotBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    data = fs::temp_directory_path() / ("shipped_bars_" + engine::NewGuidText());
    auto platform = std::make_unique<flow_test::ScriptedPlatform>(
        std::make_unique<engine::NullRenderPlatform>(std::make_unique<engine::HeadlessPlatform>()));
    // Kept as a raw pointer before the platform is moved into the run, which owns it from then on.
    // It must not be used once run is gone.
    input = platform.get();
    run = std::make_unique<stage_test::BattleRun>(2, 1, data, std::move(platform));
    ASSERT_TRUE(run->UntilFlying());
    sm = run->Battle();
    // The battle is already under way with its own bar settings, so the tests call Initialize
    // again after this switch.
    sm->EnableItemBars(true, true);
  }
  void TearDown() override {
    run.reset();
    fs::remove_all(data);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) run->Frame();
  }
  // A left click at the centre of an interface image: down in one frame, up in the next.
  void Click(const engine::Image& target) {
    const engine::Rect r = target.GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Vector2 at{r.x + r.w / 2, r.y + r.h / 2};
    // The function runs later, inside the frame, so the position is captured by value.
    input->Queue([at] {
      engine::Input::SetMousePosition(at);
      engine::Input::SetMouseButton(0, true);
    });
    // Press and release need a frame each; queued together they would both arrive in one.
    run->Frame();
    input->Queue([] { engine::Input::SetMouseButton(0, false); });
    run->Frame();
  }

  fs::path data;
  flow_test::ScriptedPlatform* input = nullptr;  // the pointer's events arrive in the frame, as a player's do
  std::unique_ptr<stage_test::BattleRun> run;
  StageManager* sm = nullptr;
};

TEST_F(ShippedSlotBarsTest, AChargedSkillIsUsedByAClickOnItsSlot) {
  BattleSkillPanel* bar = sm->GetBattlePanel()->SkillPanel();
  ASSERT_NE(bar, nullptr);
  // The bar may be switched off in this battle, and a click reaches only what is active.
  bar->gameObject()->SetActive(true);
  bar->Initialize(1, 1, 12, sm);
  bar->GeneratorSkill(18);
  ASSERT_EQ(bar->SlotAt(0).id, 18);
  EXPECT_EQ(bar->m_BtnItems[0]->spritePath, bar->m_SkillBtnSprites[2]);
  // 13 seconds at 60 frames a second, one more than the charge takes.
  Frames(60 * 13);
  ASSERT_TRUE(bar->SlotReady(0));
  // Checked just before the click, so that the protection afterwards can only come from using the
  // skill.
  EXPECT_FALSE(sm->GetPlane()->IsInvincible());
  Click(*bar->m_BtnItems[0].Get());
  EXPECT_TRUE(sm->GetPlane()->IsInvincible());
  EXPECT_EQ(bar->SlotAt(0).id, -1);
}

TEST_F(ShippedSlotBarsTest, AChargedCrateIsDroppedByAClickOnItsSlot) {
  BattleWeaponPanel* bar = sm->GetBattlePanel()->WeaponPanel();
  ASSERT_NE(bar, nullptr);
  // The battle switched the bar's slots off; a stage that enables crates never would.
  for (auto& slot : bar->m_BtnItems) slot->gameObject()->transform().parent()->gameObject()->SetActive(true);
  // Switching on the parents is not enough: an image's own object has to be active too before it
  // can show or be clicked.
  for (auto& image : bar->m_EmptyItems) image->gameObject()->SetActive(true);
  for (auto& image : bar->m_BtnItems) image->gameObject()->SetActive(true);
  bar->Initialize(1, 1, 12, sm);
  bar->GeneratorBuff(13);
  ASSERT_EQ(bar->SlotAt(0).id, 13);
  Frames(60 * 13);
  ASSERT_TRUE(bar->SlotReady(0));
  // Other crates may already be in the scene, so the test asks for more than before instead of
  // exactly one.
  const size_t before = engine::SceneManager::GetActiveScene()->FindObjectsOfType<Airdrop>().size();
  Click(*bar->m_BtnItems[0].Get());
  EXPECT_EQ(bar->SlotAt(0).id, -1);
  EXPECT_GT(engine::SceneManager::GetActiveScene()->FindObjectsOfType<Airdrop>().size(), before);
}

}  // namespace
