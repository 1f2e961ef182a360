// The road from start-up to the menus, into a battle and back, run by the real engine loop with
// the game's own scenes and clicks made through the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/core/guid.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/core/helper.h"
#include "game/core/scene/loading_scene.h"
#include "game/core/sound/audio_manager.h"
#include "game/ui/framework/ui_controller.h"
#include "game/ui/menus/panel_main.h"
#include "game/ui/menus/panel_title.h"
#include "game_run.h"

namespace {

namespace fs = std::filesystem;
using flow_test::GameRun;

size_t Lines(const engine::Log::Capture& log, const std::string& text) {
  auto lines = log.Lines();
  return std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.text == text; });
}

class GameFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    dir_ = fs::temp_directory_path() / ("flow_test_" + engine::NewGuidText());
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Label(GameRun& run, const std::string& path) {
    auto* t = run.FindComponent<engine::Text>(path);
    return t ? t->text : "<none>";
  }
  bool Shown(GameRun& run, const std::string& path) {
    engine::GameObject* o = run.Find(path);
    return o && o->activeInHierarchy();
  }
  // Start-up to the menus: waits for the ready text, then presses Enter.
  void EnterMenus(GameRun& run) {
    ASSERT_TRUE(run.Until([&] { return Label(run, "Canvas/ProgressText") == LoadingScene::kReadyText; }));
    run.Click("Canvas/EnterButton");
    ASSERT_TRUE(run.Until([&] { return run.InScene("MainScene"); }, 10));
    run.Frame();
  }
  // The title's play button once the title has faded in.
  void PressPlay(GameRun& run) {
    run.Seconds(1.6f);
    run.Click("Canvas/Panel_Title/PlayButton");
  }
  std::string StoredAccount() { return engine::Prefs::GetString("AccountInfo"); }

  fs::path dir_;
};

TEST_F(GameFlowTest, LoadingCountsUpThenHoldsAtNinetyPercentUntilEnter) {
  GameRun run(dir_);
  EXPECT_TRUE(run.InScene("Loading"));
  std::vector<std::string> labels;
  ASSERT_TRUE(run.Until([&] {
    labels.push_back(Label(run, "Canvas/ProgressText"));
    return labels.back() == LoadingScene::kReadyText;
  }));
  // Percentages before the ready text.
  ASSERT_GE(labels.size(), 2u);
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end() - 1, [](const std::string& l) {
    return l.size() > 2 && l.substr(l.size() - 2) == " %";
  }));
  auto* loading = engine::SceneManager::GetActiveScene()->FindObjectOfType<LoadingScene>();
  ASSERT_NE(loading, nullptr);
  run.Seconds(3);  // the menus wait, loaded, at 0.9
  EXPECT_TRUE(run.InScene("Loading"));
  EXPECT_EQ(Label(run, "Canvas/ProgressText"), LoadingScene::kReadyText);
  EXPECT_FLOAT_EQ(loading->LoadOperation->progress(), 0.9f);
  EXPECT_FALSE(loading->LoadOperation->isDone());
  EXPECT_FALSE(PlayerData::Loaded);  // the menu scene has not woken yet

  run.Click("Canvas/EnterButton");
  EXPECT_TRUE(run.Until([&] { return run.InScene("MainScene"); }, 3));
}

TEST_F(GameFlowTest, EnterPressedWhileLoadingGoesInAsSoonAsTheMenusAreReady) {
  GameRun run(dir_);
  run.Click("Canvas/EnterButton");
  EXPECT_TRUE(run.Until([&] { return run.InScene("MainScene"); }, 30));
}

TEST_F(GameFlowTest, NoticeButtonOnlyLogs) {
  GameRun run(dir_);
  engine::Log::Capture log;
  run.Click("Canvas/NoticeButton");
  EXPECT_EQ(Lines(log, "Open Notice"), 1u);
  EXPECT_TRUE(run.InScene("Loading"));
}

TEST_F(GameFlowTest, TitleThenBattleThenMainMenuWithOneLoadAndOneLevelReport) {
  engine::Log::Capture log;
  GameRun run(dir_);
  EnterMenus(run);

  // First visit: the title, seen from the right stop; the level reported once.
  EXPECT_TRUE(Shown(run, "Canvas/Panel_Title"));
  EXPECT_FALSE(Shown(run, "Canvas/Panel_Main"));
  EXPECT_FLOAT_EQ(UIController::Instance().camera()->transform().position().x, 0);
  EXPECT_EQ(Lines(log, "analytics: user level 0"), 1u);
  EXPECT_EQ(log.Count("Load data complete."), 1u);
  EXPECT_FALSE(PlayerData::FirstRun);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  EXPECT_TRUE(engine::Input::multiTouchEnabled());
  EXPECT_EQ(log.Count("social: app event CompletedTutorial"), 1u);

  // A new player's play button goes straight to stage 1.
  PressPlay(run);
  EXPECT_EQ(Lines(log, "analytics: event 9"), 1u);
  ASSERT_TRUE(run.Until([&] { return run.InScene("Battle"); }, 3));
  EXPECT_EQ(PlayerData::CurrStageLv, 1);
  EXPECT_EQ(PlayerData::BeforeBattleGold, PlayerData::Account.Gold);
  run.Frame();
  const auto* battle = engine::SceneManager::GetActiveScene()->FindObjectOfType<StageManager>();
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(battle->StageId(), 1);

  // The way out, then sounds and music still playing as the passage begins.
  ASSERT_TRUE(run.LeaveBattle());
  ASSERT_TRUE(run.InScene("AfterBattle"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);  // the pause overlay's freeze ends with the battle
  AudioManager& audio = AudioManager::Instance();
  auto tune = engine::AudioClip::Silent("battle music", 100);
  auto engineHum = engine::AudioClip::Silent("engine", 100);
  audio.PlayMusic(tune, true);
  audio.PlaySound(engineHum, 1, true);
  audio.PlaySound(engineHum, 1, false);
  run.Frame();  // the passage starts: effects stop, the music plays on
  EXPECT_TRUE(run.InScene("AfterBattle"));
  EXPECT_EQ(audio.RegisteredCount(), 0u);
  EXPECT_TRUE(audio.MusicSource()->isPlaying());
  run.Frame();  // one frame later the menus load
  ASSERT_TRUE(run.InScene("MainScene"));
  run.Frame();

  // Later visits: the main menu, no new report, nothing loaded again.
  EXPECT_TRUE(Shown(run, "Canvas/Panel_Main"));
  EXPECT_FALSE(Shown(run, "Canvas/Panel_Title"));
  EXPECT_EQ(Lines(log, "analytics: user level 0"), 1u);
  EXPECT_EQ(log.Count("Load data complete."), 1u);
  EXPECT_EQ(log.Count("social: app event CompletedTutorial"), 1u);
  EXPECT_EQ(&AudioManager::Instance(), &audio);
  run.Seconds(1.6f);
  EXPECT_FLOAT_EQ(UIController::Instance().camera()->transform().position().x, -200);
  EXPECT_EQ(Label(run, "Canvas/Panel_Main/TopBar/GoldText/Roll/Up"), Helper::NumberToUnitNumber(PlayerData::Account.Gold));
}

TEST_F(GameFlowTest, MusicVolumeIsWrittenBackAsOneAtEveryStart) {
  {
    GameRun run(dir_);
    EnterMenus(run);
    engine::Prefs::SetFloat(AudioManager::kMusicVolumeKey, 0.3f);
    engine::Prefs::SetFloat(AudioManager::kSoundVolumeKey, 0.4f);
  }
  GameRun run(dir_);
  EnterMenus(run);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(AudioManager::kMusicVolumeKey), 1);
  EXPECT_FLOAT_EQ(AudioManager::Instance().MusicVolume(), 1);
  EXPECT_FLOAT_EQ(AudioManager::Instance().SoundVolume(), 0.4f);
}

TEST_F(GameFlowTest, QuitSavesLoadedProgressFromTheMenusOnlyAndNeverWritesUnloadedDefaults) {
  {
    GameRun run(dir_);
    EnterMenus(run);
    PressPlay(run);
    ASSERT_TRUE(run.Until([&] { return run.InScene("Battle"); }, 3));
    engine::Log::Capture log;
    run.Quit();  // closing the window during the battle: the battle has no quit step
    EXPECT_EQ(Lines(log, "Save All complete."), 0u);
  }
  {
    GameRun run(dir_);
    EnterMenus(run);
    PlayerData::Account.Gold = Helper::GetBigNumberStr(5000);  // changed, not saved yet
    engine::Log::Capture log;
    run.Quit();  // closing the window in the menus
    EXPECT_EQ(Lines(log, "Save All complete."), 1u);
  }
  {
    GameRun run(dir_);
    run.Frames(3);
    ASSERT_TRUE(run.InScene("Loading"));
    engine::Log::Capture log;
    run.Quit();  // quitting before the progress was loaded writes nothing
    EXPECT_EQ(Lines(log, "Save All complete."), 0u);
  }
  GameRun run(dir_);
  EnterMenus(run);
  EXPECT_EQ(PlayerData::Account.Gold, Helper::GetBigNumberStr(5000));
  EXPECT_NE(StoredAccount().find("\"Gold\":\"0005\""), std::string::npos) << StoredAccount();
}

TEST_F(GameFlowTest, MenuAnalyticsEvents) {
  {
    GameRun run(dir_);
    EnterMenus(run);
    PlayerData::Account.StageLv = 1;  // a player who has cleared a stage; saved at quit
  }
  engine::Log::Capture log;
  GameRun run(dir_);
  EnterMenus(run);
  EXPECT_EQ(Lines(log, "analytics: user level 1"), 1u);
  run.Seconds(1.6f);
  run.Click("Canvas/Panel_Title/NoticeButton");
  EXPECT_EQ(Lines(log, "analytics: event 10"), 1u);
  run.Seconds(0.3f);
  EXPECT_TRUE(Shown(run, "Canvas/Panel_Tip"));
  EXPECT_EQ(Label(run, "Canvas/Panel_Tip/Frame/Message"), Panel_Title::kNoticeText);
  run.Click("Canvas/Panel_Tip/Frame/CloseButton");
  EXPECT_FALSE(Shown(run, "Canvas/Panel_Tip"));

  // Play with a stage cleared: the main menu fades in after the title fades out.
  run.Click("Canvas/Panel_Title/PlayButton");
  EXPECT_EQ(Lines(log, "analytics: event 9"), 1u);
  run.Seconds(0.25f);
  EXPECT_FALSE(Shown(run, "Canvas/Panel_Title"));
  run.Seconds(0.6f);
  EXPECT_TRUE(Shown(run, "Canvas/Panel_Main"));
  EXPECT_TRUE(run.InScene("MainScene"));

  run.Click("Canvas/Panel_Main/Tabs/HangerTab");
  EXPECT_EQ(Lines(log, "analytics: event 12"), 1u);
  run.Seconds(0.5f);
  EXPECT_TRUE(Shown(run, "Canvas/Panel_Main/Hanger"));
  EXPECT_TRUE(Shown(run, "Canvas/Panel_Main/BtnBack"));
  run.Click("Canvas/Panel_Main/Tabs/CombineTab");
  EXPECT_EQ(Lines(log, "analytics: event 13"), 1u);
  run.Seconds(0.5f);
  EXPECT_TRUE(Shown(run, "Canvas/Panel_Main/Combine"));
  EXPECT_FALSE(Shown(run, "Canvas/Panel_Main/Hanger"));
  run.Click("Canvas/Panel_Main/BtnBack");
  run.Seconds(0.5f);
  EXPECT_TRUE(Shown(run, "Canvas/Panel_Main/Home"));
  EXPECT_FALSE(Shown(run, "Canvas/Panel_Main/BtnBack"));
  run.Click("Canvas/Panel_Main/StartLevelButton");  // no gold came in: not locked
  EXPECT_EQ(Lines(log, "analytics: event 11"), 1u);
  // No other event was sent on the way.
  for (const char* id : {"1", "2", "3", "4", "5", "6", "7", "8", "14", "15", "16", "17", "18", "19", "20"})
    EXPECT_EQ(Lines(log, std::string("analytics: event ") + id), 0u) << id;
}

TEST_F(GameFlowTest, GoldWonInBattleFliesAsCoinsAndRollsTheCounter) {
  GameRun run(dir_);
  EnterMenus(run);
  PressPlay(run);
  ASSERT_TRUE(run.Until([&] { return run.InScene("Battle"); }, 3));
  const std::string before = PlayerData::Account.Gold;
  PlayerData::Account.Gold = Helper::Add(before, Helper::GetBigNumberStr(7));  // what the battle paid
  ASSERT_TRUE(run.LeaveBattle());
  ASSERT_TRUE(run.Until([&] { return run.InScene("MainScene"); }, 5));
  const uint32_t firstSound = AudioManager::NextSoundId();
  auto* main = engine::SceneManager::GetActiveScene()->FindObjectOfType<Panel_Main>(true);
  ASSERT_NE(main, nullptr);
  // The main menu fades in over 0.5 s; its OnShow starts the coins.
  ASSERT_TRUE(run.Until([&] { return UIController::Instance().lastPanel() == main && !main->IsFading(); }, 60));
  EXPECT_TRUE(main->lockStart);
  EXPECT_EQ(main->coins().size(), 7u);
  EXPECT_EQ(Label(run, "Canvas/Panel_Main/TopBar/GoldText/Roll/Up"), Helper::NumberToUnitNumber(before));
  engine::Log::Capture log;
  run.Click("Canvas/Panel_Main/StartLevelButton");  // before the first coin lands: nothing
  EXPECT_EQ(Lines(log, "analytics: event 11"), 0u);
  run.Seconds(1.0f);
  EXPECT_FALSE(main->lockStart);
  run.Seconds(0.7f);
  EXPECT_EQ(AudioManager::NextSoundId() - firstSound, 8u);  // one coin sound each, and the button's click
  EXPECT_EQ(Label(run, "Canvas/Panel_Main/TopBar/GoldText/Roll/Up"), Helper::NumberToUnitNumber(PlayerData::Account.Gold));
  EXPECT_EQ(PlayerData::BeforeBattleGold, PlayerData::Account.Gold);
  EXPECT_FALSE(Shown(run, "Canvas/Panel_Main/GoldLayer"));
}

}  // namespace
