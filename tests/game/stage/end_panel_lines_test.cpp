// The end panel as the battle ships it: its figures count on from the last value they showed, and
// its notice is the panel's own two-second message box.
#include <gtest/gtest.h>

#include <cmath>

#include "battle_run.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/services/device.h"
#include "engine/services/rewarded_video.h"
#include "game/ui/battle/battle_end_panel.h"
#include "game/ui/battle/battle_notices.h"
#include "tests/game/ui/scripted_video.h"

namespace {

namespace fs = std::filesystem;

class EndPanelLines : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    data = fs::temp_directory_path() / ("end_lines_" + engine::NewGuidText());
  }
  void TearDown() override {
    engine::Device::OverrideMobile(std::nullopt);
    engine::Device::OverrideNetworkReachable(std::nullopt);
    fs::remove_all(data);
  }
  static void Seconds(stage_test::BattleRun& run, float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) run.Frame();
  }
  static std::string Text(BattleEndPanel* panel, const std::string& path) {
    engine::Transform* t = panel->gameObject()->transform().Find(path);
    engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "?";
  }
  fs::path data;
};

TEST_F(EndPanelLines, TheGoldLineCountsForFourTenthsOfASecondAndTheNoticeIsTheCardsOwn) {
  stage_test::BattleRun run(3, 1, data);
  StageManager* sm = nullptr;
  for (int i = 0; i < 600 && !(sm && sm->IsPlaying()); ++i) {
    run.Frame();
    sm = run.Battle();
  }
  ASSERT_TRUE(sm && sm->IsPlaying());
  BattleEndPanel* panel = sm->GetBattleEndPanel();
  sm->GoldValue = 37;
  sm->KillEnemyCount = 9;
  sm->AllEnemyCount = 12;
  panel->Show(sm, true);
  // Results at 1.7 s; the pick-up line's count starts 0.1 s later and runs for 0.4 s.
  Seconds(run, 2.0f);
  const std::string midway = Text(panel, "PanelObj/PickUp/Value");
  ASSERT_FALSE(midway.empty());
  const int shown = std::stoi(midway);
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 37) << "still counting";
  Seconds(run, 0.3f);
  EXPECT_EQ(Text(panel, "PanelObj/PickUp/Value"), "37");
  Seconds(run, 1);
  const int rate = static_cast<int>(std::lround(panel->LastResults().killRate * 100));  // the battle went on counting
  EXPECT_EQ(Text(panel, "PanelObj/Kill/Value"), std::to_string(rate) + "%");

  engine::Device::OverrideMobile(true);
  engine::Device::OverrideNetworkReachable(true);
  test_video::ScriptedVideo::Install();  // a video that never comes: the stand-in would pay at once
  panel->OnPlayVideoBtnClick();
  panel->OnVideoAdsCallback(engine::LoadFailed, "timeout");
  engine::Transform* at = panel->gameObject()->transform().Find("PanelObj/LoadFailedNotice");
  ASSERT_NE(at, nullptr);
  engine::Ref<LoadFailedNotice> notice(at->gameObject()->GetComponent<LoadFailedNotice>());
  ASSERT_NE(notice.Get(), nullptr);
  EXPECT_TRUE(notice->Showing());
  EXPECT_EQ(Text(panel, "PanelObj/LoadFailedNotice"), BattleEndPanel::kLoadFailed);
  Seconds(run, 2.1f);
  ASSERT_NE(notice.Get(), nullptr) << "the panel stays after a failed load";
  EXPECT_FALSE(notice->Showing());
}

}  // namespace
