// The battle display in the states a player meets, drawn under SDL's offscreen driver and kept as
// PNG in hud_states_screenshots/ beside the test: full, 30 % and 10 % health (both colours of the
// blink), energy levels 0, 1 and 2 with each ground weapon's icon, three squads' counts, two
// soldiers coming back, and a scripted line skipped by a click. Only those frames are drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/render/window_platform.h"
#include "game/data/save/player_data.h"
#include "tests/game/stage/battle_run.h"
#include "tests/support/draw_when_asked.h"
#include "tests/support/screenshot.h"

namespace {

namespace fs = std::filesystem;
using test_support::DrawWhenAsked;
using test_support::Region;
using test_support::Shot;
using W = Plane::PlaneWeaponTypes;

class HudStatesShot : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::UseOffscreenDrivers();
    data = fs::temp_directory_path() / ("hud_states_" + engine::NewGuidText());
    out = fs::current_path() / "hud_states_screenshots";
    fs::create_directories(out);
    auto window = std::make_unique<engine::WindowPlatform>();
    if (!window->ok()) GTEST_SKIP() << "no window under the offscreen driver";
    auto drawn = std::make_unique<DrawWhenAsked>(std::move(window));
    platform = drawn.get();
    drawer = std::move(drawn);
  }
  void TearDown() override { fs::remove_all(data); }
  // The next frame drawn and saved.
  fs::path Draw(stage_test::BattleRun& run, const std::string& name) {
    const fs::path file = out / (name + ".png");
    EXPECT_TRUE(platform->Shoot(run, file));
    return file;
  }

  fs::path data, out;
  DrawWhenAsked* platform = nullptr;
  std::unique_ptr<engine::Platform> drawer;
};

TEST_F(HudStatesShot, HealthEnergyWeaponsSquadsAndRevivingSoldiers) {
  fs::path full, low, lowest, lowestWhite, revive;
  {
    stage_test::BattleRun run(2, 1, data, std::move(drawer));
    ASSERT_TRUE(run.UntilFlying());
    StageManager* sm = run.Battle();
    Plane* plane = sm->GetPlane();
    BattlePanel* hud = sm->GetBattlePanel();
    const PlayerDataClass::Actor soldier = PlayerData::Actors.Items.begin()->second;
    for (int g = 1; g <= 3; ++g) {  // two, three and four soldiers on the field
      ActorGroup* squad = sm->GetActorGroupManager().GetGroup(g);
      squad->CreateActor(soldier, g + 1, squad->GetActorCount() + g + 1, false);
    }
    hud->SetBloodBar(1);
    full = Draw(run, "hud_full_energy0_stones_squads");

    hud->SetBloodBar(0.3f);
    plane->SetEnergyLevel(1);
    plane->SwitchWeapon(W::Cannon);
    low = Draw(run, "hud_health30_energy1_cannon");

    hud->SetBloodBar(0.1f);
    plane->SetEnergyLevel(2);
    plane->SwitchWeapon(W::ExplosionTyre);
    lowest = Draw(run, "hud_health10_red_energy2_tyre");
    for (int i = 0; i < 12; ++i) run.Frame();  // 0.2 s: the blink's other colour
    lowestWhite = Draw(run, "hud_health10_white");

    sm->CreateReviveItem(PlayerData::NewActorItem(10101, 5));
    sm->CreateReviveItem(PlayerData::NewActorItem(10121, 6));
    for (int i = 0; i < 60; ++i) run.Frame();
    revive = Draw(run, "revive_icons");
  }
  Shot f(full), l(low), s(lowest), w(lowestWhite), r(revive);
  ASSERT_TRUE(f.ok() && l.ok() && s.ok() && w.ok() && r.ok());
  ASSERT_EQ(f.width(), 1920);
  const uint32_t white = 0xffffff, red = 0xff3333, yellow = 0xffd52a, purple = 0xc86bff, navy = 0x2f74d6;
  const Region frameTop{120, 27, 540, 33};  // the health bar's frame, its top edge
  EXPECT_GT(f.Count(frameTop, white, 20), 2000);
  EXPECT_GT(l.Count(frameTop, red, 30), 2000);
  EXPECT_GT(s.Count(frameTop, red, 30), 2000);
  EXPECT_GT(w.Count(frameTop, white, 20), 2000);

  const Region energy{140, 86, 560, 150};
  EXPECT_EQ(f.Count(energy, yellow, 20) + f.Count(energy, purple, 20), 0);  // level 0: no bar
  EXPECT_GT(l.Count(energy, yellow, 20), 4000);
  EXPECT_EQ(l.Count(energy, purple, 20), 0);
  EXPECT_GT(s.Count(energy, purple, 20), 2000);

  const Region weapon{40, 76, 124, 160};
  EXPECT_GT(f.CountDifferent(l, weapon), 800);
  EXPECT_GT(l.CountDifferent(s, weapon), 800);

  for (int g = 0; g < 3; ++g) {  // a white number in each squad's badge
    const int x = 150 + 140 * g;
    EXPECT_GT(f.Count({x + 50, 235, x + 118, 275}, white, 30), 60) << "squad " << g + 1;
  }

  const Region first{40, 770, 150, 880}, second{164, 770, 274, 880};
  EXPECT_GT(r.Count(first, navy, 30), 600);
  EXPECT_GT(r.Count(second, navy, 30), 600);
}

TEST_F(HudStatesShot, AScriptedLineSkippedByAClick) {
  fs::path before, after;
  {
    stage_test::BattleRun run(1, 1, data, std::move(drawer));
    const std::string first = "Oh Troll, what did you do to my brothers";
    auto talking = [&] {
      const Plane* p = run.Battle() ? run.Battle()->GetPlane() : nullptr;
      return p && p->TalkText() == first;
    };
    for (int frames = 0; !talking() && frames < 60 * 120; ++frames) run.Frame();
    ASSERT_TRUE(talking());
    before = Draw(run, "line_before_click");
    run.Click({960, 540});
    after = Draw(run, "line_after_click");
    EXPECT_EQ(run.Battle()->GetPlane()->TalkText(), "Why they are following you against us?");
  }
  Shot b(before), a(after);
  ASSERT_TRUE(b.ok() && a.ok());
  EXPECT_GT(b.CountDifferent(a, {0, 0, 1920, 1080}), 1500);  // another line in the bubble
}

}  // namespace
