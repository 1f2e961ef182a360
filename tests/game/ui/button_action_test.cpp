/*
 * Checks the text commands a menu button carries: first the parser alone, on good and bad lines,
 * then a whole click in a small menu scene. The fixture builds a screen, a camera and a canvas and
 * starts UIController with the screen and camera. Actions puts a command list on a new button, and
 * the list is checked when that button wakes. Handlers for the call command live in the shared
 * MenuActions registry, which is cleared after each test that adds one.
 */
#include "game/ui/menus/button_action.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "frame_stepper.h"
#include "game/ui/framework/ui_controller.h"

namespace {

using engine::GameObject;
using test_ui::Seconds;

struct ParseCase {
  const char* text;
  bool ok;
};

TEST(ButtonActionParse, AcceptsTheVocabularyAndRefusesEverythingElse) {
  // A call is accepted only if its name is registered, so the handler has to be added before the
  // cases run; Test.Unknown is refused for want of one.
  MenuActions::Add("Test.Handler", [](const MenuActions::Call&) {});
  const ParseCase cases[] = {
      {"show_panel PanelBarracks", true},
      {"show_panel PanelBarracks 0.5 Immediately", true},
      {"show_panel PanelBarracks 0.5 Slowly", false},
      {"show_panel PanelBarracks -1", false},
      {"show_panel", false},
      {"hide_panel Panel_Shop 0", true},
      {"camera Right 1.5", true},
      {"camera Up", false},
      {"camera Left soon", false},
      {"set_active Canvas/Foo toggle", true},
      {"set_active Canvas/Foo maybe", false},
      {"call Test.Handler 3 x", true},
      {"call Test.Unknown", false},
      {"call", false},
      {"system rm -rf /", false},
      {"   ", false},
  };
  for (const ParseCase& c : cases) {
    MenuAction action;
    std::string error;
    EXPECT_EQ(ButtonAction::Parse(c.text, action, error), c.ok) << c.text << ": " << error;
    // The error text has to agree with the result: filled for a refused line, empty for an
    // accepted one.
    EXPECT_EQ(error.empty(), c.ok) << c.text;
  }
  MenuActions::Clear();
}

class Screen : public engine::ComponentOf<Screen, FadeUI> {
 public:
  static constexpr const char* kTypeName = "Screen";
};

class ButtonActionRun : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    engine::Audio::UseSilent();
    engine::SceneManager::Reset();
    engine::SceneManager::Register("Menu", [this](engine::Scene&) { Build(); });
    engine::SceneManager::LoadScene("Menu");
    test_ui::Frame();
  }
  void TearDown() override {
    engine::Tweens::KillAll();
    engine::SceneManager::Reset();
    MenuActions::Clear();
  }
  void Build() {
    screen = GameObject::Create("Screen")->AddComponent<Screen>();
    GameObject* cam = GameObject::Create("MenuCamera");
    camera = cam->AddComponent<engine::Camera>();
    GameObject* canvas = GameObject::Create("Canvas");
    switchable = GameObject::Create("Switch", canvas);
    button = GameObject::Create("Placeholder", canvas);
    UIController::Instance().Init({screen->gameObject()}, {}, nullptr, camera, {});
  }
  // Adds the actions to the button and wakes them, as loading the scene does.
  ButtonAction* Actions(std::vector<std::string> actions) {
    GameObject* o = GameObject::Create("Button", button->transform().parent()->gameObject());
    // The object stays inactive until m_Actions is filled, because the component goes through its
    // list on waking; on an active object it would wake with an empty one.
    o->SetActive(false);
    o->AddComponent<engine::Button>();
    auto* a = o->AddComponent<ButtonAction>();
    a->m_Actions = std::move(actions);
    o->SetActive(true);
    button = o;
    return a;
  }

  Screen* screen = nullptr;
  engine::Camera* camera = nullptr;
  GameObject* switchable = nullptr;
  GameObject* button = nullptr;
};

TEST_F(ButtonActionRun, AClickRunsEachActionInOrder) {
  std::vector<std::string> calls;
  // The handler notes the source's name and two arguments. The action passes only 4, so the second
  // falls back to -7 and the entry reads Button:4:-7.
  MenuActions::Add("Test.Record", [&](const MenuActions::Call& c) {
    calls.push_back(c.source->name + ":" + std::to_string(c.Int(0)) + ":" + std::to_string(c.Int(1, -7)));
  });
  engine::Log::Capture log;
  ButtonAction* a = Actions({"camera Right 0.5", "show_panel Screen 0.2 Immediately", "set_active Canvas/Switch toggle",
                             "call Test.Record 4", "launch rockets"});
  EXPECT_EQ(a->validActions(), 4u);
  ASSERT_EQ(log.Lines().size(), 1u);  // the malformed one, named when the button wakes
  EXPECT_NE(log.Lines()[0].text.find("launch"), std::string::npos);

  // Starting away from x 0 gives the camera check its meaning: the 0.5 s move has to bring it back
  // within the 0.6 s stepped below.
  camera->transform().setPosition({-200, 0, -10});
  button->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(calls, std::vector<std::string>{"Button:4:-7"});
  EXPECT_FALSE(switchable->activeSelf());
  EXPECT_TRUE(screen->gameObject()->activeSelf());
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(camera->transform().position().x, 0);
  EXPECT_EQ(UIController::Instance().lastPanel(), screen);

  // A panel name that no screen has must not keep the hide before it from taking effect.
  Actions({"hide_panel Screen 0.1", "show_panel Nowhere"})->Run();
  Seconds(0.2f);
  EXPECT_FALSE(screen->gameObject()->activeSelf());
}

}  // namespace
