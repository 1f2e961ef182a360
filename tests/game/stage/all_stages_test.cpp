// Every stage, headless with seed 1, on the real content pack: the load's progress, the camera's
// scroll and halts, the spawners' deliveries ahead of the view, and both ends of a battle — won
// by a pilot who removes the enemies in front of the camera, lost when a timed final block is
// left alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle_run.h"
#include "engine/core/log.h"
#include "game/core/cfg.h"
#include "game/stage/loading_status.h"
#include "tests/support/seen_objects.h"

namespace stage_test {
namespace {

namespace fs = std::filesystem;
using States = StageManager::StageManagerStates;
constexpr int kMaxFrames = 60 * 60 * 15;  // fifteen minutes of game time

class AllStagesTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("all-stages-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// What a run saw, frame by frame.
struct Watch {
  bool loadingMonotone = true;
  float lastProgress = 0;
  float progressAtPlay = -1;
  bool scrolled = false, halted = false;
  int deliveredBehindTheView = 0, delivered = 0;
  std::vector<engine::Ref<Block>> road;  // the stage's own blocks
  test_support::SeenObjects seen, holders, hidden;

  void Look(StageManager& sm) {
    if (sm.States() == States::Loading) {
      const float p = sm.Loading().ReportedProgress();
      if (p < lastProgress) loadingMonotone = false;
      lastProgress = p;
      road.assign(sm.GroundBlocks().begin(), sm.GroundBlocks().end());
      return;
    }
    if (progressAtPlay < 0) progressAtPlay = sm.Loading().ReportedProgress();
    const CameraController* cam = sm.GetCameraController();
    if (cam->States() == CameraController::CameraStates::Moving || cam->States() == CameraController::CameraStates::Final) {
      if (cam->Velocity().x > 0) scrolled = true;
      else halted = true;
    }
    // Units hidden in grass (a neutral) or held by a carrier join the enemies where their holder
    // stands.
    for (const auto* list : {&sm.Enemies, &sm.Neutrals})
      for (auto& ref : *list)
        if (const AttackableObject* holder = ref.Get(); holder && holders.Insert(holder))
          for (const Actor* held : holder->gameObject()->GetComponentsInChildren<Actor>(true))
            if (held != holder) hidden.Insert(held);
    for (auto& ref : sm.Enemies) {
      const AttackableObject* e = ref.Get();
      if (!e || !seen.Insert(e)) continue;
      if (hidden.Contains(e)) continue;
      ++delivered;
      // Units arrive outside the view on its right (carried ones with their carrier).
      if (e->position().x <= cam->X() + static_cast<float>(Cfg::HalfScreenUnitsWidth())) ++deliveredBehindTheView;
    }
  }
};

bool TimedFinal(const Watch& w) {
  const Block* last = w.road.empty() ? nullptr : w.road.back().Get();
  return last && last->Final() && last->PassCounter() > 1;
}

TEST_P(AllStagesTest, WonByRemovingTheEnemiesInFrontAndLostWhenATimedFinalBlockIsLeftAlone) {
  const int stage = GetParam();
  Watch watch;
  {
    engine::Log::Capture log;
    BattleRun run(stage, 1, dir_ / "won");
    for (int f = 0; f < kMaxFrames && !run.Ended(); ++f) {
      run.Frame();
      StageManager* sm = run.Battle();
      ASSERT_NE(sm, nullptr);
      if (Plane* plane = sm->GetPlane()) plane->autoFire = false;
      watch.Look(*sm);
      run.RemoveEnemiesInFront();
    }
    StageManager* sm = run.Battle();
    ASSERT_EQ(sm->States(), States::Finish) << "stage " << stage << " did not end in " << kMaxFrames << " frames";
    EXPECT_EQ(log.Count("analytics: level finish " + std::to_string(stage)), 1u);
    EXPECT_TRUE(watch.loadingMonotone) << stage;
    EXPECT_EQ(watch.progressAtPlay, 1.0f) << stage;
    EXPECT_TRUE(watch.scrolled) << stage;
    EXPECT_TRUE(watch.halted) << stage;
    ASSERT_FALSE(watch.road.empty()) << stage;
    for (size_t i = 0; i < watch.road.size(); ++i) {
      const Block* b = watch.road[i].Peek();
      ASSERT_NE(b, nullptr);
      const bool final = i + 1 == watch.road.size();
      EXPECT_EQ(b->Final(), final) << "stage " << stage << " block " << i;
      // The final block checks its goal from the moment it listens, so it may be cleared before
      // the camera reaches its line; every other block is entered on the way.
      const bool entered = b->IsCameraEntered();
      EXPECT_TRUE(entered || (final && b->States() == Block::BlockStates::Obsolete)) << "stage " << stage << " block " << i;
    }
    EXPECT_GT(watch.delivered, 0) << stage;
    EXPECT_EQ(watch.deliveredBehindTheView, 0) << stage << ": of " << watch.delivered;
    EXPECT_EQ(sm->AllEnemyCount > 0, true) << stage;
  }
  if (!TimedFinal(watch)) return;

  // The same stage again: the enemies are removed until the camera is in the final block, then
  // nobody fights and the time limit brings the aircraft down.
  engine::Log::Capture log;
  BattleRun run(stage, 1, dir_ / "lost");
  const Block* final = nullptr;
  for (int f = 0; f < kMaxFrames && !run.Ended(); ++f) {
    run.Frame();
    StageManager* sm = run.Battle();
    if (Plane* plane = sm->GetPlane()) plane->autoFire = false;
    if (sm->States() == States::Loading && !sm->GroundBlocks().empty()) final = sm->GroundBlocks().back();
    if (!final || !final->IsCameraEntered()) run.RemoveEnemiesInFront();
  }
  ASSERT_EQ(run.Battle()->States(), States::Over) << "stage " << stage;
  EXPECT_EQ(log.Count("analytics: level fail " + std::to_string(stage)), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stages, AllStagesTest, ::testing::Range(1, 101),
                         [](const ::testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
}  // namespace stage_test
