/*
 * Runs the small UI effects frame by frame: rolling labels, counting numbers, shakes, pulses and
 * pressed buttons. The common rule is that an effect which is stopped, interrupted or triggered
 * twice ends on the newest value or exactly at its rest pose. Each test builds its objects in a
 * fresh, empty scene and uses Seconds to look at an effect midway and after its end.
 */
#include "game/ui/framework/ui_effects.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "frame_stepper.h"

namespace {

using engine::GameObject;
using test_ui::Frame;
using test_ui::Seconds;

class UIEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    engine::Audio::UseSilent();
    // Input state outlives a test: the last one here leaves a mouse button held down, which would
    // otherwise leak into whatever runs next.
    engine::Input::Reset();
    engine::SceneManager::Reset();
    engine::SceneManager::Register("Menu", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Menu");
    Frame();
  }
  void TearDown() override {
    // Tweens are stopped before the scene goes, so none is left acting on objects that no longer
    // exist.
    engine::Tweens::KillAll();
    engine::SceneManager::Reset();
  }
  // A counter whose label moves from (0, 0) to (0, 60).
  TweenLabel* Counter(TweenLabel::ShowType type) {
    GameObject* o = GameObject::Create("Counter");
    auto* label = o->AddComponent<TweenLabel>();
    label->m_UpText = GameObject::Create("Up", o)->AddComponent<engine::Text>();
    label->m_DownText = GameObject::Create("Down", o)->AddComponent<engine::Text>();
    label->m_EndPos = {0, 60, 0};
    label->m_ShowType = type;
    // Init comes after the texts, end position and type are set, and gives the value from which
    // the first Show rolls.
    label->Init("1.2k");
    return label;
  }
};

TEST_F(UIEffectsTest, TweenLabelRollsOneValueAtATimeToTheNewest) {
  TweenLabel* label = Counter(TweenLabel::ShowType::None);
  label->Show("1.2k", "1.5k");
  EXPECT_EQ(label->m_DownText->text, "1.5k");
  Seconds(0.1f);
  label->Show("1.5k", "2k");
  // At most one value waits behind a running roll. After 0.22 seconds the first roll has ended on
  // 1.5k and the next is under way; it goes straight to 2.5k and 2k is skipped.
  label->Show("1.5k", "2.5k");  // replaces 2k before the first roll ends
  Seconds(0.12f);
  EXPECT_EQ(label->Shown(), "1.5k");
  EXPECT_TRUE(label->mIsTweening);
  Seconds(0.3f);
  EXPECT_EQ(label->Shown(), "2.5k");
  EXPECT_FALSE(label->mIsTweening);
  // After a roll the label is back at its start position and not left at the end height of 60.
  EXPECT_FLOAT_EQ(label->transform().localPosition().y, 0);

  label->Show("2.5k", "2.5k");  // already shown: nothing moves
  EXPECT_FALSE(label->mIsTweening);
}

TEST_F(UIEffectsTest, TweenLabelSpentBackMidRollEndsOnTheNewestValue) {
  for (auto type : {TweenLabel::ShowType::None, TweenLabel::ShowType::Fade}) {
    TweenLabel* label = Counter(type);
    label->Show("1.2k", "1.5k");
    Seconds(0.1f);
    // The newest value equals the one the running roll started from. It must still be rolled back
    // to, not dismissed as already shown.
    label->Show("1.5k", "1.2k");
    Seconds(2);
    EXPECT_EQ(label->Shown(), "1.2k");
    EXPECT_FALSE(label->mIsTweening);
    // A fade changes the text's alpha, which has to be full again at the end.
    EXPECT_FLOAT_EQ(label->m_UpText->color.a, 1);
  }
}

TEST_F(UIEffectsTest, TweenNumberCountsEachNewNumberOnceAfterTheLast) {
  GameObject* o = GameObject::Create("Number");
  auto* text = o->AddComponent<engine::Text>();
  auto* number = o->AddComponent<TweenNumber>();
  Frame();
  number->SetNumber(500, " kills");
  // The same number given twice must not count twice or restart the count.
  number->SetNumber(500, " kills");
  Seconds(0.2f);
  EXPECT_NE(text->text, "500 kills");
  Seconds(0.3f);
  EXPECT_EQ(text->text, "500 kills");
  number->SetNumber(800, "");  // the finished sequence resumes for the new count
  Seconds(0.2f);
  const int midway = std::stoi(text->text);
  // Strictly between the two numbers: the count goes on from 500 and does not start again at zero.
  EXPECT_GT(midway, 500);
  EXPECT_LT(midway, 800);
  Seconds(0.3f);
  EXPECT_EQ(text->text, "800");
  number->SetText("done");
  EXPECT_EQ(text->text, "done");
}

TEST_F(UIEffectsTest, ShakesAndPulsesStopAtRest) {
  GameObject* o = GameObject::Create("Button");
  auto* shake = o->AddComponent<ShakeEffect>();
  shake->StopShake();  // never shook: nothing
  EXPECT_FALSE(shake->IsShaking());
  shake->DoShake();
  // Stops partway through the shake, so the angles are 0 because StopShake resets them.
  Seconds(0.33f);
  shake->StopShake();
  const engine::Vector3 e = o->transform().localEulerAngles();
  EXPECT_EQ(e.x, 0);
  EXPECT_EQ(e.z, 0);

  GameObject* hint = GameObject::Create("Hint");
  auto* pulse = hint->AddComponent<ScaleEffect>();
  pulse->m_ScaleTo = 1.2f;
  Seconds(0.25f);
  EXPECT_GT(hint->transform().localScale().x, 1.01f);  // auto-played when first active
  pulse->Stop();
  EXPECT_EQ(hint->transform().localScale().x, 1);

  GameObject* pointer = GameObject::Create("Pointer");
  GameObject* circle = GameObject::Create("Circle", pointer);
  GameObject* finger = GameObject::Create("Finger", pointer);
  // A rest position other than the origin shows that Hide restores the recorded place instead of
  // setting zero.
  finger->transform().setLocalPosition({5, 5, 0});
  // The pointer is inactive before the component is added, so the effect waits for Show, when
  // circle and finger are set.
  pointer->SetActive(false);
  auto* tutorial = pointer->AddComponent<TutorialScale>();
  tutorial->m_Circle = circle;
  tutorial->m_Finger = finger;
  tutorial->Show();
  EXPECT_TRUE(pointer->activeSelf());
  Seconds(0.3f);
  EXPECT_GT(circle->transform().localScale().x, 1.5f);
  tutorial->Hide();
  EXPECT_FALSE(pointer->activeSelf());
  EXPECT_EQ(circle->transform().localScale().x, 1);
  EXPECT_EQ(finger->transform().localPosition().x, 5);
}

TEST_F(UIEffectsTest, ButtonSoundSwellsAndComesBackToRestOnADoubleClick) {
  GameObject* o = GameObject::Create("Button");
  auto* button = o->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  auto* sound = o->AddComponent<ButtonSound>();
  sound->ShakeEffect = false;
  Frame();  // Start records the rest scale
  button->Press();
  EXPECT_EQ(clicks, 1);  // the button's own handler at once
  Seconds(0.1f);
  EXPECT_NEAR(o->transform().localScale().x, 1.1f, 0.02f);
  // The second press comes while the button is swollen to about 1.1. The scale to return to is the
  // one recorded at the start; taking the current one would leave the button enlarged.
  button->Press();
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 1);
}

TEST_F(UIEffectsTest, PressedLookOnTheDesktopIgnoresHoverWithoutAButton) {
  GameObject* o = GameObject::Create("Button");
  auto* trigger = o->AddComponent<PressingButtonEventTrigger>();
  trigger->m_PressScale = 0.9f;
  int downs = 0;
  trigger->m_OnPointerDownEvents.push_back([&] { ++downs; });
  engine::PointerEventData e;
  // No mouse button is held, so hovering alone leaves the scale at 1.
  trigger->OnPointerEnter(e);
  EXPECT_EQ(o->transform().localScale().x, 1);
  trigger->OnPointerDown(e);
  EXPECT_EQ(downs, 1);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.9f);
  trigger->OnPointerUp(e);
  EXPECT_EQ(o->transform().localScale().x, 1);
  // With the mouse button held, entering counts as pressing, so the pointer can slide onto the
  // object and give it the pressed look.
  engine::Input::SetMouseButton(0, true);
  trigger->OnPointerEnter(e);
  EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.9f);
}

}  // namespace
