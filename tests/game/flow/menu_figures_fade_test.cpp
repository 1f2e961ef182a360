// The menus' skeleton figures draw outside their screens' fades, so the shipped screens list them
// to be switched off while they fade: in the real menu scene, reached by the player's clicks, the
// unlock pop-up's unit, the training page's unit and the stage card's enemy never show half-faded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/guid.h"
#include "game/ui/framework/fade_ui.h"
#include "game/ui/framework/panel_unlock.h"
#include "game/ui/framework/ui_controller.h"
#include "game/data/tables/config_tables.h"
#include "game/ui/menus/panel_stage_detail.h"
#include "tests/game/flow/game_run.h"

namespace {

namespace fs = std::filesystem;
using flow_test::GameRun;

const std::string kChapter = "Canvas/Panel_Chapter/";
const std::string kCard = kChapter + "StageDetail";

class MenuFiguresFade : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    dir_ = fs::temp_directory_path() / ("menu_figures_" + engine::NewGuidText());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // While `screen` fades, `figure` is off; once it has faded in, the figure is shown.
  static void ExpectOffThroughTheFadeIn(GameRun& run, const std::string& screen, const std::string& figure) {
    ASSERT_TRUE(run.Until([&] { return run.Shown(screen); }, 120)) << screen;
    auto* fade = run.FindComponent<FadeUI>(screen);
    ASSERT_NE(fade, nullptr) << screen;
    int fading = 0;
    while (fade->IsFading() && fading++ < 120) {
      if (run.Find(figure)->activeSelf()) {
        ADD_FAILURE() << figure << " while " << screen << " fades in";
        break;
      }
      run.Frame();
    }
    EXPECT_GT(fading, 0) << screen << " fades in";
    EXPECT_TRUE(run.Shown(figure)) << figure << " once " << screen << " has faded in";
  }
  // A click that starts `screen`'s fade-out: its figure goes at once, the screen still fading.
  static void ExpectOffThroughTheFadeOut(GameRun& run, const std::string& button, const std::string& screen,
                                         const std::string& figure) {
    run.Click(button);
    ASSERT_TRUE(run.Shown(screen)) << screen << " is still fading out";
    EXPECT_TRUE(run.FindComponent<FadeUI>(screen)->IsFading());
    EXPECT_FALSE(run.Find(figure)->activeSelf()) << figure << " while " << screen << " fades out";
    run.Seconds(0.3f);
    EXPECT_FALSE(run.Shown(screen));
  }

  fs::path dir_;
};

TEST_F(MenuFiguresFade, UnlockTrainingAndStageCardFiguresAreOffWhileTheirScreensFade) {
  GameRun run(dir_);
  ASSERT_TRUE(run.EnterMenus());
  run.Seconds(1.6f);
  PlayerData::Account.StageLv = 1;  // a player past stage 1: the title leads to the main menu
  run.Click("Canvas/Panel_Title/PlayButton");
  ASSERT_TRUE(run.Until([&] { return run.Shown("Canvas/Panel_Main/StartLevelButton"); }, 120));
  run.Seconds(1.5f);

  // The unlock pop-up of a first clear, and its close button.
  const std::string unlock = "Canvas/Panel_Unlock", unlockFigure = unlock + "/Frame/FigureSpot/Figure";
  PlayerData::UnlockCharacter = 10102;
  UIController::Instance().ShowPanel<Panel_Unlock>(0.2f);
  ExpectOffThroughTheFadeIn(run, unlock, unlockFigure);
  ExpectOffThroughTheFadeOut(run, unlock + "/Frame/CloseButton", unlock, unlockFigure);

  // The training page of one unit type, listed once though the page also adds it as it wakes.
  run.Click("Canvas/Panel_Main/Home/TrainingButton");
  ASSERT_TRUE(run.Until([&] { return run.Shown("Canvas/PanelTraining/Main/Type10101"); }, 120));
  run.Seconds(0.5f);
  run.Click("Canvas/PanelTraining/Main/Type10101");
  const std::string sub = "Canvas/PanelTraining/Sub";
  ExpectOffThroughTheFadeIn(run, sub, sub + "/Figure");
  const auto& units = run.FindComponent<FadeUI>(sub)->animationUnits;
  EXPECT_EQ(std::count_if(units.begin(), units.end(), [&](const auto& r) { return r.Get() == run.Find(sub + "/Figure"); }), 1);
  run.Click(sub + "/BackButton");
  run.Seconds(0.5f);
  run.Click("Canvas/PanelTraining/Main/BackButton");
  run.Seconds(1);

  // The stage card turned to an enemy, then closed: the enemy goes with the card's fade-out.
  run.Click("Canvas/Panel_Main/StartLevelButton");
  run.Seconds(1.5f);
  ASSERT_TRUE(run.Shown("Canvas/Panel_Chapter"));
  run.Click(kChapter + "ChapterRow/Content/Chapter1");
  run.Seconds(0.5f);
  run.Click(kChapter + "StageIcons/Page1/Stage2");
  run.Seconds(0.5f);
  ASSERT_TRUE(run.Shown(kCard));
  // No shipped stage lists its enemy types, so the card has no head to tap: it is turned to an
  // enemy as a head's tap would turn it.
  auto* card = run.FindComponent<Panel_StageDetail>(kCard);
  const ConfigData::关卡Data* stage = ConfigTables::关卡::Items.Find(card->StageId);
  ASSERT_NE(stage, nullptr);
  card->ShowEnemy(10101, *stage);
  const std::string enemyFigure = kCard + "/Box/Enemy/Figure";
  ExpectOffThroughTheFadeIn(run, kCard + "/Box/Enemy", enemyFigure);
  ExpectOffThroughTheFadeOut(run, kCard + "/Box/ExitButton", kCard, enemyFigure);
}

}  // namespace
