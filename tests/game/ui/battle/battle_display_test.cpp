/*
 * Sets battle screen widgets on bare scene objects, calls their setters and reads back what they
 * show. Where a widget changes by itself, Frames(count, seconds) passes a chosen amount of scene
 * time, so that an interval can be checked shortly before and after it runs out. The joystick test
 * adds touches and a device override, which are held outside the scene and so are put back when
 * the test ends.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "game/ui/battle/battle_notices.h"
#include "game/ui/battle/battle_panel.h"
#include "game/ui/battle/loading_panel.h"
#include "tests/support/scene_fixture.h"

namespace {

class BattleDisplayTest : public test_support::SceneFixture {
 protected:
  BattleDisplayTest() : SceneFixture("Battle") {}
};

TEST_F(BattleDisplayTest, TheHealthFrameTurnsRedAtThirtyPercentAndBlinksFasterBelow) {
  auto* panel = scene.CreateObject("HUD")->AddComponent<BattlePanel>();
  // The limit includes 30 % itself: 0.31 is still normal, 0.3 is red.
  panel->SetBloodBar(0.31f);
  EXPECT_FALSE(panel->BloodFrameRed());
  panel->SetBloodBar(0.3f);
  EXPECT_TRUE(panel->BloodFrameRed());
  Frames(5, 0.1f);  // 0.5 s: not yet the 0.6 s of 30 %
  EXPECT_TRUE(panel->BloodFrameRed());
  // Now 0.7 s have passed, so the 0.6 s interval has run out and the red is in its off phase.
  Frames(2, 0.1f);
  EXPECT_FALSE(panel->BloodFrameRed());
  panel->SetBloodBar(0);
  Frames(1, 0.1f);
  EXPECT_FALSE(panel->BloodFrameRed());  // at zero every 0.1 s
  Frames(1, 0.1f);
  EXPECT_TRUE(panel->BloodFrameRed());
}

TEST_F(BattleDisplayTest, TheEnergyBarShowsLevelsOneAndTwoOnly) {
  auto* panel = scene.CreateObject("HUD")->AddComponent<BattlePanel>();
  panel->SetEnergyLevel(1, 100);
  // Index 0 is shown together with index 1 at level 1 and hidden again at level 0, so it goes with
  // the bar as a whole rather than with one level.
  EXPECT_TRUE(panel->EnergyShown(0) && panel->EnergyShown(1) && !panel->EnergyShown(2));
  EXPECT_FLOAT_EQ(panel->EnergyFill(1), 1);
  panel->UpdateEnergyBar(1, 0.4f);
  EXPECT_FLOAT_EQ(panel->Energy(), 0.4f);
  panel->SetEnergyLevel(2, 100);
  EXPECT_TRUE(panel->EnergyShown(2));
  panel->UpdateEnergyBar(0, 1);
  EXPECT_FALSE(panel->EnergyShown(0) || panel->EnergyShown(1) || panel->EnergyShown(2));
  panel->SetWeaponType(Plane::PlaneWeaponTypes::ExplosionTyre);
  panel->SetWeaponType(Plane::PlaneWeaponTypes::Air2Air);  // the always-on shot leaves the icon
  EXPECT_EQ(panel->WeaponShown(), 2);
}

TEST_F(BattleDisplayTest, TheGoalLabelFollowsThePassConditionAndTheTimeLimit) {
  auto* panel = scene.CreateObject("HUD")->AddComponent<BattlePanel>();
  // A limit of 30 puts the time into the wording; the limit of 0 below gives a label that doesn't
  // mention it.
  panel->SetStationalLbl(Block::PassConditions::KillBoss, 30);
  EXPECT_EQ(panel->StationalText(), "Kill the boss before time out:");
  panel->SetStationalLbl(Block::PassConditions::ClearAll, 0);
  EXPECT_EQ(panel->StationalText(), "Kill all enemies.");
  panel->SetStationalTimer(9.5f);
  EXPECT_TRUE(panel->TimerVisible());
  EXPECT_FLOAT_EQ(panel->TimerColor().g, 0.125f);
  panel->TurnOffStationalTimer();
  EXPECT_FALSE(panel->TimerVisible() || panel->StationalVisible());
}

TEST_F(BattleDisplayTest, TheLoadingIconOnlyMovesRightAndTheOverlayFadesOut) {
  engine::GameObject* overlay = scene.CreateObject("Loading");
  engine::GameObject* icon = scene.CreateObject("Icon", overlay);
  icon->AddComponent<engine::RectTransform>();
  auto* loading = overlay->AddComponent<LoadingPanel>();
  loading->m_Icon = icon;
  loading->SetProgress(0.5f);
  Frames(60, 1.0f / 60);
  // The icon runs from -600 to 600, so x is -600 + 1200 * progress: 0.5 gives 0. Going back to 0.2
  // would give -360, and 1.5 stops at the right end, 600. The 60 frames give it a second to get
  // there.
  EXPECT_FLOAT_EQ(loading->IconX(), -600 + 600);
  loading->SetProgress(0.2f);  // back: the icon stays
  Frames(10, 1.0f / 60);
  EXPECT_FLOAT_EQ(loading->IconX(), 0);
  loading->SetProgress(1.5f);
  Frames(60, 1.0f / 60);
  EXPECT_FLOAT_EQ(loading->IconX(), 600);
  loading->OnLoadingFinish();
  Frames(70, 1.0f / 60);
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(BattleDisplayTest, TheBossBarSlidesLeftAndIgnoresValuesOutOfRange) {
  engine::GameObject* bar = scene.CreateObject("Bar");
  auto* fill = scene.CreateObject("Fill", bar)->AddComponent<engine::SpriteRenderer>();
  auto* boss = bar->AddComponent<BossBlood>();
  boss->m_StartX = 0;
  boss->m_EndX = 8;
  boss->m_BloodImg = fill;
  boss->SetBlood(0.25f);
  // The missing part of the blood moves the fill left: (1 - 0.25) * 8 = 6. The value 1.2 is
  // dropped, not clamped, since clamping to 1 would bring the fill back to 0.
  EXPECT_FLOAT_EQ(fill->gameObject()->transform().localPosition().x, -6);
  boss->SetBlood(1.2f);
  EXPECT_FLOAT_EQ(fill->gameObject()->transform().localPosition().x, -6);
}

TEST_F(BattleDisplayTest, ASecondNoticeStaysTwoSecondsFromItsOwnStart) {
  auto* notice = scene.CreateObject("Notice")->AddComponent<LoadFailedNotice>();
  notice->Initialize();
  notice->Show("first");
  Frames(10, 0.1f);
  notice->Show("second");
  Frames(15, 0.1f);
  // This is 2.5 s after the first notice but 1.5 s after the second, so the first one's time must
  // not hide the second. Six more frames make 2.1 s, past the second's own end.
  EXPECT_TRUE(notice->Showing());
  Frames(6, 0.1f);
  EXPECT_FALSE(notice->Showing());
}

TEST_F(BattleDisplayTest, SlidesChangeAtTheirIntervalAndTheLastStaysLonger) {
  auto* slides = scene.CreateObject("Slides")->AddComponent<TutorialSlider>();
  slides->m_Frames = {"a", "b", "c"};
  slides->SetScreenSize();
  EXPECT_EQ(slides->Shown(), 0);
  // A slide lasts 0.5 s, but the last is held for twice that: still there after 0.9 s, and back to
  // the first at 1.0 s.
  Frames(5, 0.1f);
  EXPECT_EQ(slides->Shown(), 1);
  Frames(5, 0.1f);
  EXPECT_EQ(slides->Shown(), 2);
  Frames(9, 0.1f);
  EXPECT_EQ(slides->Shown(), 2);
  Frames(1, 0.1f);
  EXPECT_EQ(slides->Shown(), 0);
}

TEST_F(BattleDisplayTest, AReopenedSlideShowGoesOnFromWhereItStopped) {
  auto* slides = scene.CreateObject("Slides")->AddComponent<TutorialSlider>();
  slides->m_Frames = {"a", "b", "c"};
  slides->SetScreenSize();
  Frames(5, 0.1f);
  ASSERT_EQ(slides->Shown(), 1);
  // The same call starts the show and resumes it, and each call after the first moves on one slide
  // at once, without waiting for the interval. Calling it again merely to refit the page would
  // therefore skip a slide.
  slides->SetScreenSize();  // the page opens again
  EXPECT_EQ(slides->Shown(), 2);
  slides->SetScreenSize();  // after the last frame, the first
  EXPECT_EQ(slides->Shown(), 0);
}

}  // namespace

#include "engine/input/input.h"
#include "engine/services/device.h"

namespace {

class JoystickTest : public test_support::SceneFixture {
 protected:
  JoystickTest() : SceneFixture("Battle") {}
  void SetUp() override {
    SceneFixture::SetUp();
    // Set before the panel is made, so it is on a touch device from its start.
    engine::Device::OverrideMobile(true);
    engine::Input::Reset();
    panel = scene.CreateObject("HUD")->AddComponent<BattlePanel>();
  }
  // Touches and the override would otherwise carry over into later tests in the same process.
  void TearDown() override {
    engine::Input::Reset();
    engine::Device::OverrideMobile(std::nullopt);
    SceneFixture::TearDown();
  }
  // The scene steps before BeginFrame, so the panel sees the touches a test has just added before
  // the next input frame starts.
  void Frame() {
    Frames(1, 1.0f / 60);
    engine::Input::BeginFrame();
  }
  BattlePanel* panel = nullptr;
};

TEST_F(JoystickTest, AFingerSteersFromWhereItCameDownAndReleasesTheStickWhenLifted) {
  engine::Input::AddTouch(1, {1850, 1050});  // the pause corner: never the stick
  engine::Input::AddTouch(2, {400, 300});
  Frame();
  EXPECT_TRUE(panel->DirectionControlled());
  EXPECT_TRUE(panel->PadShown());
  Frame();  // held still: straight ahead
  EXPECT_FLOAT_EQ(panel->Direction().x, 1);
  EXPECT_FLOAT_EQ(panel->Angle(), 0);
  engine::Input::MoveTouch(2, {400, 500});  // straight up
  Frame();
  // Straight up is 90 degrees, and the panel reports half of it.
  EXPECT_FLOAT_EQ(panel->Angle(), 45);
  // Measured from where the finger came down, (400, 300), the offset is (-100, 100). From its last
  // place it would point down-left instead, so the stick's centre must not follow the finger.
  engine::Input::MoveTouch(2, {300, 400});  // up-left at 135 degrees: folded to 45, halved
  Frame();
  EXPECT_NEAR(panel->Angle(), 22.5f, 1e-4f);
  engine::Input::EndTouch(2);
  Frame();
  EXPECT_FALSE(panel->DirectionControlled());
  EXPECT_FALSE(panel->PadShown());
  Frame();  // finger 1 was down before: it does not take over
  EXPECT_FALSE(panel->DirectionControlled());
}

}  // namespace
