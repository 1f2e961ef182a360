// The end panel (victory and defeat), the pause overlay, the endless road's cave, and a crate under
// its chute beside a pick-up balloon, drawn under
// SDL's offscreen driver and saved as PNG in world_screenshots/ beside the test for a look; the
// checks find each screen's own colours where the screen puts them. Only the frames saved are
// drawn: the software renderer is slow, and the battle plays the same without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "battle_run.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "game/stage/airdrop.h"
#include "game/stage/bonus.h"
#include "game/stage/bonus_balloon.h"
#include "game/stage/object_pool.h"
#include "game/ui/battle/battle_end_panel.h"
#include "game/ui/battle/pause_panel.h"
#include "tests/support/draw_when_asked.h"
#include "tests/support/screenshot.h"

namespace {

namespace fs = std::filesystem;
using test_support::DrawWhenAsked;
using test_support::Shot;

struct Shots : ::testing::Test {
  void SetUp() override {
    test_support::UseOffscreenDrivers();
    data = fs::temp_directory_path() / ("world_shots_" + engine::NewGuidText());
    out = fs::current_path() / "world_screenshots";
    fs::create_directories(out);
  }
  void TearDown() override { fs::remove_all(data); }
  fs::path data, out;
};

TEST_F(Shots, EndPanelVictoryAndDefeatAndThePauseOverlay) {
  auto window = std::make_unique<engine::WindowPlatform>();
  if (!window->ok()) GTEST_SKIP() << "no window under the offscreen driver";
  auto drawn = std::make_unique<DrawWhenAsked>(std::move(window));
  DrawWhenAsked* platform = drawn.get();
  {
    stage_test::BattleRun run(3, 1, data, std::move(drawn));
    ASSERT_TRUE(run.UntilFlying());
    StageManager* sm = run.Battle();
    sm->ShowPausePanel();
    ASSERT_TRUE(platform->Shoot(run, out / "pause.png"));
    sm->m_PausePanel->OnResumeBtnClick();

    sm->GoldValue = 37;
    sm->KillEnemyCount = 9;
    sm->AllEnemyCount = 12;
    sm->GetBattlePanel()->gameObject()->SetActive(false);
    sm->GetBattleEndPanel()->Show(sm, true);
    for (int i = 1; i < 60 * 4; ++i) run.Frame();
    ASSERT_TRUE(platform->Shoot(run, out / "end_victory.png"));
    sm->GetBattleEndPanel()->Show(sm, false);
    for (int i = 1; i < 60 * 4; ++i) run.Frame();
    ASSERT_TRUE(platform->Shoot(run, out / "end_defeat.png"));
  }
  Shot pause(out / "pause.png"), victory(out / "end_victory.png"), defeat(out / "end_defeat.png");
  ASSERT_TRUE(pause.ok() && victory.ok() && defeat.ok());
  const uint32_t card = 0xf5efe0, resume = 0x7bd36a, gold = 0xe0a21a, red = 0x8a2a22;
  EXPECT_GT(pause.Count({200, 200, 1700, 900}, card), 100000);
  EXPECT_GT(pause.Count({500, 760, 940, 900}, resume), 20000);
  EXPECT_GT(victory.Count({500, 30, 1420, 200}, gold), 50000);  // the victory ribbon
  EXPECT_GT(victory.Count({560, 220, 1720, 1000}, card), 100000);  // the result card
  EXPECT_EQ(victory.Count({500, 30, 1420, 200}, red), 0);
  EXPECT_GT(defeat.Count({500, 30, 1420, 200}, red), 50000);
}

TEST_F(Shots, ACrateFallingUnderItsChuteAndAPickupBalloon) {
  auto window = std::make_unique<engine::WindowPlatform>();
  if (!window->ok()) GTEST_SKIP() << "no window under the offscreen driver";
  auto drawn = std::make_unique<DrawWhenAsked>(std::move(window));
  DrawWhenAsked* platform = drawn.get();
  {
    stage_test::BattleRun run(1, 1, data, std::move(drawn));
    ASSERT_TRUE(run.UntilFlying());
    run.RemoveEnemiesInFront();
    StageManager* sm = run.Battle();
    const float cx = sm->GetCameraController()->X();
    Airdrop* crate = sm->GetObjectPool()->CreateAirdorp(11);
    ASSERT_TRUE(crate);
    crate->Show({cx - 60, 15, 0});
    Bonus* barrel = sm->GetObjectPool()->CreateBonus(100);
    ASSERT_TRUE(barrel);
    barrel->Show({cx + 60, 15, 0}, 90, sm);  // clear of the aircraft, which would collect it
    ASSERT_TRUE(barrel->CreateBalloon());
    for (int i = 1; i < 40; ++i) run.Frame();
    ASSERT_TRUE(platform->Shoot(run, out / "crate_and_balloon.png"));
    ASSERT_EQ(crate->States(), Airdrop::AirdropStates::Fall);
  }
  Shot shot(out / "crate_and_balloon.png");
  ASSERT_TRUE(shot.ok());
  EXPECT_GT(shot.Count({0, 0, 1920, 1080}, 0xff5a8a, 20), 4000);  // the crate's open chute
  EXPECT_GT(shot.Count({0, 0, 1920, 1080}, 0x2f74d6, 20), 8000);  // the balloon's envelope
}

TEST_F(Shots, TheEndlessRoadsCave) {
  auto window = std::make_unique<engine::WindowPlatform>();
  if (!window->ok()) GTEST_SKIP() << "no window under the offscreen driver";
  auto drawn = std::make_unique<DrawWhenAsked>(std::move(window));
  DrawWhenAsked* platform = drawn.get();
  bool inCave = false;
  {
    stage_test::BattleRun run(0, 4, data, std::move(drawn));  // seed 4: a cave is the third block
    ASSERT_TRUE(run.UntilFlying());
    for (int i = 0; i < 60 * 600 && !inCave; ++i) {
      run.Frame();
      if (i % 30 == 0) run.RemoveEnemiesInFront();
      // In a cave: the camera's centre stands well inside a cave block (not its entrance or exit).
      if (i % 10) continue;
      const float cx = run.Battle()->GetCameraController()->X();
      for (const Block* block : engine::SceneManager::GetActiveScene()->FindObjectsOfType<Block>())
        if (block->gameObject()->name.rfind("GroundBlock03", 0) == 0 && cx > block->X() + 20 && cx < block->X() + 170)
          inCave = true;
    }
    ASSERT_TRUE(inCave);
    ASSERT_TRUE(platform->Shoot(run, out / "endless_cave.png"));
  }
  Shot cave(out / "endless_cave.png");
  ASSERT_TRUE(cave.ok());
  EXPECT_GT(cave.Count({0, 0, 1920, 250}, 0x6e5e4e), 200000);  // the rock overhead
  EXPECT_GT(cave.Count({0, 300, 1920, 800}, 0x3e3836), 100000);  // the cave's dark wall
}

}  // namespace
