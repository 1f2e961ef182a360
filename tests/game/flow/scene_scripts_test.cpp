// The small scene scripts on their own: the loading label, the frame-rate label, the test-device
// panel, and the main menu's page switch and developer reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/guid.h"
#include "engine/prefs/prefs.h"
#include "engine/services/device.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "game/core/helper.h"
#include "game/core/scene/frame_rate.h"
#include "game/core/scene/loading_scene.h"
#include "game/core/services/device_info.h"
#include "game/ui/menus/panel_main.h"
#include "game_run.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::SceneManager;

// Runs the small scripts without the rest of the game: static label and count functions against
// tables, components in one empty registered scene with frame lengths fed by hand. ScriptTest
// gives each test a new preference store and the Frame step. PanelMainTest builds a menu panel on
// top of that, with player data reset before and after, since that data is shared by the whole
// process.
TEST(LoadingLabelTest, PercentInShortestFormThenTheReadyText) {
  // The text keeps float rounding, so 0.8999 reads 89.99001, and from 0.9 on the ready text
  // replaces the number.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0 %"},      {0.5f, "50 %"},       {0.123f, "12.3 %"},          {0.3333333f, "33.33333 %"},
      {0.8999f, "89.99001 %"}, {0.9f, "加载完成"}, {0.95f, "加载完成"}, {1.0f, "加载完成"},
  };
  for (auto [progress, label] : cases) EXPECT_EQ(LoadingScene::ProgressLabel(progress), label) << progress;
}

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    dir_ = fs::temp_directory_path() / ("scripts_test_" + engine::NewGuidText());
    fs::create_directories(dir_);
    ASSERT_TRUE(engine::Prefs::Open(dir_ / "prefs.db"));
    SceneManager::Reset();
    SceneManager::Register("Test", [](engine::Scene&) {});
    SceneManager::LoadScene("Test");
    SceneManager::StepFrame();
    // Reset after the loading step, so that a test's time starts at zero.
    engine::Time::Reset();
  }
  // The scene goes first, while the store is still open, and the store is closed before its folder
  // is deleted.
  void TearDown() override {
    SceneManager::Reset();
    engine::Prefs::Close();
    fs::remove_all(dir_);
  }
  // Time moves first, so that the scripts and tweens stepped after it see this frame's length.
  void Frame(float dt) {
    engine::Time::BeginFrame(dt);
    SceneManager::StepFrame();
    engine::Tweens::Step();
  }
  fs::path dir_;
};

TEST_F(ScriptTest, FrameRateShowsNothingUntilASecondHasGatheredAndKeepsItsValueWhileFrozen) {
  GameObject* o = engine::CreateUIObject("Fps", nullptr);
  auto* text = o->AddComponent<engine::Text>();
  o->AddComponent<FrameRate>();
  for (int i = 0; i < 29; ++i) Frame(1.0f / 30);
  EXPECT_FALSE(text->enabled());
  // 29 frames make about 0.97 s; two more reach 1.03 s, past the full second even if the float sum
  // of 30 falls just short.
  for (int i = 0; i < 2; ++i) Frame(1.0f / 30);
  EXPECT_TRUE(text->enabled());
  EXPECT_EQ(text->text, "FPS:30");
  engine::Time::setTimeScale(0);
  for (int i = 0; i < 300; ++i) Frame(1.0f / 60);
  EXPECT_EQ(text->text, "FPS:30");
  // The frozen frames do not count: no reading after the freeze is far too high.
  engine::Time::setTimeScale(1);
  // Had the 300 frozen frames counted, a second of play would read about 360. The 125 frames last
  // 2.08 s, and the highest value catches a bad reading that a later one replaces.
  int highest = 0;
  for (int i = 0; i < 125; ++i) {
    Frame(1.0f / 60);
    // Skips the four characters of "FPS:" to reach the number.
    highest = std::max(highest, std::atoi(text->text.c_str() + 4));
  }
  EXPECT_EQ(text->text, "FPS:60");
  EXPECT_LE(highest, 61);
}

TEST_F(ScriptTest, DeviceInfoShowsTheDesktopsOwnIdNeverAHardwareOne) {
  GameObject* panel = engine::CreateUIObject("DeviceInfo", nullptr);
  // Starts hidden, so the check after Show proves that Show turns the panel on.
  panel->SetActive(false);
  auto* info = panel->AddComponent<DeviceInfo>();
  info->m_DeviceInfo = engine::CreateUIObject("Info", panel)->AddComponent<engine::Text>();
  info->m_Mac = engine::CreateUIObject("Mac", panel)->AddComponent<engine::Text>();
  info->Show();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_NE(info->m_DeviceInfo->text.find(engine::Device::UniqueIdentifier()), std::string::npos);
  EXPECT_EQ(info->m_Mac->text, "no hardware address on the desktop");
}

TEST_F(ScriptTest, CoinCountIsTheGainUpToThirty) {
  const std::pair<uint32_t, int> cases[] = {{0, 0}, {7, 7}, {19, 19}, {20, 20}, {30, 30}, {31, 30}, {5000, 30}};
  for (auto [gain, coins] : cases) EXPECT_EQ(Panel_Main::CoinCount(Helper::GetBigNumberStr(gain)), coins) << gain;
  EXPECT_EQ(Panel_Main::CoinCount("12x"), 0);  // a bad amount counts as no gain
}

// The main menu with its three pages, built in code.
class PanelMainTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    PlayerData::ResetForTests();
    PlayerData::Init(false);
    GameObject* o = engine::CreateUIObject("Panel_Main", nullptr);
    // Kept inactive until the pages and the back button are set, so the panel is never active with
    // missing references.
    o->SetActive(false);
    main = o->AddComponent<Panel_Main>();
    // Each pair holds the address of a panel field, so the loop fills the fields in place.
    for (auto [ref, name] : {std::pair{&main->m_Home, "Home"}, {&main->m_Combine, "Combine"}, {&main->m_Hanger, "Hanger"}}) {
      GameObject* page = engine::CreateUIObject(name, o);
      page->AddComponent<FadeUI>();
      *ref = page;
    }
    main->BtnBack = engine::CreateUIObject("BtnBack", o);
    o->SetActive(true);
  }
  void TearDown() override {
    // The environment outlives a test; left set, it would let a later test's reset through.
    unsetenv(Panel_Main::kDeveloperSetting);
    PlayerData::ResetForTests();
    ScriptTest::TearDown();
  }
  bool Shown(const engine::Ref<GameObject>& o) { return o.Get()->activeSelf(); }
  Panel_Main* main = nullptr;
};

TEST_F(PanelMainTest, PagesSwitchWithTheBackButtonOffTheHomePage) {
  engine::Log::Capture log;
  main->ShowComponent(1);
  EXPECT_FALSE(Shown(main->BtnBack));
  // 0.3 s of frames lets the switch finish; the back button appears only during them, not at the
  // call.
  for (int i = 0; i < 15; ++i) Frame(0.02f);
  EXPECT_TRUE(Shown(main->m_Combine));
  EXPECT_TRUE(Shown(main->BtnBack));
  main->ShowComponent(1);  // already current: nothing moves, the back button stays
  EXPECT_TRUE(Shown(main->BtnBack));
  main->ShowComponent(0);
  EXPECT_EQ(main->lastPanel.Get(), main->m_Home.Get());  // current at once
  for (int i = 0; i < 25; ++i) Frame(0.02f);
  EXPECT_TRUE(Shown(main->m_Home));
  EXPECT_FALSE(Shown(main->m_Combine));
  EXPECT_FALSE(Shown(main->BtnBack));
  main->ShowComponent(3);
  // An unknown page number is logged and leaves the current page as it was.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Wrong panel type = 3"));
  EXPECT_EQ(main->lastPanel.Get(), main->m_Home.Get());
}

TEST_F(PanelMainTest, DeveloperResetNeedsTheDeveloperSetting) {
  // Differs from a new player's 1000, so a kept amount and a reset one cannot be confused.
  PlayerData::Account.Gold = Helper::GetBigNumberStr(99999);
  PlayerData::Account.Save();
  main->OnDebugClear();
  EXPECT_TRUE(engine::Prefs::HasKey("AccountInfo"));
  EXPECT_EQ(PlayerData::Account.Gold, Helper::GetBigNumberStr(99999));

  // The same panel obeys the setting now, so it must be read at each call and not kept from the
  // first.
  setenv(Panel_Main::kDeveloperSetting, "1", 1);
  main->OnDebugClear();
  EXPECT_FALSE(engine::Prefs::HasKey("AccountInfo"));
  EXPECT_EQ(PlayerData::Account.Gold, Helper::GetBigNumberStr(1000));  // a new player's
  EXPECT_EQ(main->lastPanel.Get(), main->m_Home.Get());
}

}  // namespace
