// The battle display as the game ships it: the "Battle" scene's heads-up display in a headless
// battle, driven by the calls the aircraft, the squads, the summon gauge and the pool make, and a
// scripted line skipped by a click on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene.h"
#include "engine/services/device.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "game/data/save/player_data.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/object_pool.h"
#include "game/ui/battle/revive_item.h"
#include "game/units/base/actor_talking.h"
#include "tests/game/stage/battle_run.h"

namespace {

namespace fs = std::filesystem;
using W = Plane::PlaneWeaponTypes;

// Null counts as not shown, and so does an object whose parent is switched off. An image's own
// enabled flag is not looked at.
bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// Each test plays a battle of its own in a fresh folder. BattleRun steps it frame by frame, and
// the raw pointers below belong to that battle, so they are good only while run lives.
class ShippedHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    dir = fs::temp_directory_path() / ("shipped_hud_" + engine::NewGuidText());
    run = std::make_unique<stage_test::BattleRun>(2, 1, dir);
    // The battle's objects are fetched only once the aircraft is flying. If that fails, the ASSERT
    // ends SetUp and the test body is not run.
    ASSERT_TRUE(run->UntilFlying());
    sm = run->Battle();
    hud = sm->GetBattlePanel();
    plane = sm->GetPlane();
  }
  void TearDown() override {
    // The battle was given this folder to work in, so it is destroyed before the folder is
    // deleted.
    run.reset();
    fs::remove_all(dir);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) run->Frame();
  }

  fs::path dir;
  std::unique_ptr<stage_test::BattleRun> run;
  StageManager* sm = nullptr;
  BattlePanel* hud = nullptr;
  Plane* plane = nullptr;
};

// Low health turns the frame red at once, then it blinks, faster the lower health is.
TEST_F(ShippedHudTest, TheHealthFrameBlinksFromThirtyPercentDownFasterAsHealthFalls) {
  engine::Image* frame = hud->m_BloodFrame.Get();
  ASSERT_TRUE(Shown(frame));
  // White has full green and the warning red very little, so the green channel alone tells the two
  // colours apart.
  auto red = [&] { return frame->color.g < 0.5f; };
  // Frames add up over rows of the same health. At 0.3 a colour lasts 36 frames: after 30 it is
  // still red, after 40 white. At 0.1 it lasts 12, so 10 is red and 14 white. At 0.01 the shortest
  // interval of 6 frames holds: 5 is red, 7 white and 13 red again. At 0.31 the frame stays white.
  const struct {
    float health;
    int frames;  // at 60 a second
    bool red;
  } steps[] = {{1.0f, 0, false}, {1.0f, 60, false}, {0.31f, 60, false},
               {0.3f, 0, true},  {0.3f, 30, true},  {0.3f, 10, false},  // 0.6 s a colour
               {0.1f, 0, true},  {0.1f, 10, true},  {0.1f, 4, false},   // 0.2 s
               {0.01f, 0, true}, {0.01f, 5, true},  {0.01f, 2, false}, {0.01f, 6, true}};  // 0.1 s
  float last = -1;
  for (const auto& s : steps) {
    // The health is set only when it changes or a row starts at zero frames, so the rows that
    // follow watch one blink running on undisturbed.
    if (s.health != last || s.frames == 0) {
      hud->SetBloodBar(s.health);
      last = s.health;
    }
    Frames(s.frames);
    EXPECT_EQ(red(), s.red) << "health " << s.health << " after " << s.frames << " more frames";
    EXPECT_FLOAT_EQ(hud->m_BloodBar->fillAmount, s.health);
  }
}

TEST_F(ShippedHudTest, TheEnergyBarShowsItsFrameAndOneFillPerLevelSizedByTheLevelsEnergy) {
  engine::Image* layers[] = {hud->m_EnergyLayer0.Get(), hud->m_EnergyLayer1.Get(), hud->m_EnergyLayer2.Get()};
  for (engine::Image* l : layers) {
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(Shown(l)) << "level 0 shows no bar";
  }
  // Both fills are visible at level 2, so the second has to stand out from the first.
  EXPECT_NE(layers[1]->color, layers[2]->color) << "levels 1 and 2 look alike";
  const auto size = [](const engine::Image* i) { return i->rectTransform()->sizeDelta(); };

  plane->SetEnergyLevel(1);
  EXPECT_TRUE(Shown(layers[0]) && Shown(layers[1]) && !Shown(layers[2]));
  // Layer 0 is the frame: 6 units wider and higher than the fill, whose width is the level's
  // energy itself.
  EXPECT_EQ(size(layers[0]), engine::Vector2(static_cast<float>(plane->maxEnergyLv1 + 6), 32));
  EXPECT_EQ(size(layers[1]), engine::Vector2(static_cast<float>(plane->maxEnergyLv1), 26));
  // Half a second drains some of the bar but less than half of it.
  Frames(30);
  EXPECT_LT(layers[1]->fillAmount, 1);  // draining
  EXPECT_GT(layers[1]->fillAmount, 0.5f);

  plane->SetEnergyLevel(2);
  EXPECT_TRUE(Shown(layers[0]) && Shown(layers[1]) && Shown(layers[2]));
  EXPECT_EQ(size(layers[0]), engine::Vector2(static_cast<float>(plane->maxEnergyLv2 + 6), 32));
  Frames(30);
  // At level 2 the first fill stays full beneath while only the second drains.
  EXPECT_FLOAT_EQ(layers[1]->fillAmount, 1);
  EXPECT_LT(layers[2]->fillAmount, 1);

  plane->SetEnergyLevel(0);
  for (engine::Image* l : layers) EXPECT_FALSE(Shown(l));
}

// Each ground weapon shows its own picture, also when the icon changes back and forth.
TEST_F(ShippedHudTest, EachGroundWeaponShowsItsOwnIcon) {
  engine::Image* icon = hud->m_WeaponIcon.Get();
  ASSERT_TRUE(Shown(icon));
  ASSERT_EQ(hud->m_WeaponSprites.size(), 3u);
  std::set<const engine::Sprite*> pictures;
  // Cannon comes twice, the second time as a change back from another weapon. The set holds each
  // picture once, so four switches must leave three.
  for (W w : {W::Cannon, W::ExplosionTyre, W::CobblestoneMachineGun, W::Cannon}) {
    plane->SwitchWeapon(w);
    EXPECT_EQ(hud->WeaponShown(), static_cast<int>(w));
    // The weapon's enum value is the index into the sprite list, so the order of the two has to
    // agree.
    EXPECT_EQ(icon->spritePath, hud->m_WeaponSprites[static_cast<size_t>(w)]);
    // A correct path is not enough: the image must also have a picture to draw for it.
    const engine::Sprite* picture = icon->activeSprite();
    ASSERT_NE(picture, nullptr) << "weapon " << static_cast<int>(w) << " shows no picture";
    pictures.insert(picture);
  }
  EXPECT_EQ(pictures.size(), 3u);
}

TEST_F(ShippedHudTest, EachSquadsLabelCountsItsSoldiers) {
  engine::Text* labels[] = {hud->m_ActorGroup1Count.Get(), hud->m_ActorGroup2Count.Get(), hud->m_ActorGroup3Count.Get()};
  const PlayerDataClass::Actor soldier = PlayerData::Actors.Items.begin()->second;
  ActorGroupManager& squads = sm->GetActorGroupManager();
  for (int g = 1; g <= 3; ++g) {
    ActorGroup* squad = squads.GetGroup(g);
    ASSERT_NE(squad, nullptr);
    // Each squad gets a different number of soldiers, g + 1 on top of what it has, so a label tied
    // to the wrong squad can be noticed.
    squad->CreateActor(soldier, g + 1, squad->GetActorCount() + g + 1, false);
  }
  Frames(2);
  for (int g = 1; g <= 3; ++g) {
    ASSERT_TRUE(Shown(labels[g - 1]));
    // The label is compared with the squad's own count, not with a fixed number, so soldiers
    // already there do no harm.
    const int count = squads.GetGroup(g)->GetActorCount();
    EXPECT_GT(count, 0);
    EXPECT_EQ(labels[g - 1]->text, std::to_string(count)) << "squad " << g;
  }
  EXPECT_NE(labels[0]->text, labels[2]->text);
}

// Every soldier sent: the gauge goes, its caption with it.
TEST_F(ShippedHudTest, TheSummonGaugeLeavesNothingBehindOnceEverySoldierIsSent) {
  SummonActorManager* gauge = hud->GetSummonActorManager();
  ASSERT_TRUE(Shown(gauge));
  ASSERT_NE(gauge->m_Icon->spritePath, "") << "no portrait of the next soldier";
  // Counts the texts in the whole scene that read "Summon", wherever they hang. It must find one
  // first, or finding none afterwards would prove nothing.
  auto captions = [&] {
    int n = 0;
    for (const engine::Text* t : engine::SceneManager::GetActiveScene()->FindObjectsOfType<engine::Text>())
      if (t->text == "Summon") ++n;
    return n;
  };
  EXPECT_EQ(captions(), 1);
  // Far more than the gauge needs, so that one call sends every soldier still waiting.
  gauge->AddSummonValue(100000);
  Frames(1);
  EXPECT_FALSE(Shown(gauge));
  EXPECT_EQ(captions(), 0);
}

// Icons counting down at once stand side by side inside their area, each with its portrait.
TEST_F(ShippedHudTest, RevivingSoldiersIconsStandSideBySideInsideTheirArea) {
  const PlayerDataClass::Actor soldier = PlayerData::NewActorItem(10101, 5);
  // Guards the table: the revival has to take long enough for both icons to be still counting
  // after the half second below.
  ASSERT_GE(ConfigTables::角色::Items.Find(10101)->复活时间, 2000);
  sm->CreateReviveItem(soldier);
  sm->CreateReviveItem(soldier);
  Frames(30);
  const auto& icons = sm->GetObjectPool()->ReviveItemPool();
  ASSERT_EQ(icons.size(), 2u);
  const engine::Rect area = sm->m_ReviveItemParent->GetComponent<engine::RectTransform>()->WorldRect();
  engine::Rect rects[2];
  for (int i = 0; i < 2; ++i) {
    const ReviveItem* icon = icons[static_cast<size_t>(i)];
    ASSERT_TRUE(icon->IsUsed && Shown(icon));
    rects[i] = icon->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_GE(rects[i].x, area.x);
    EXPECT_GE(rects[i].y, area.y);
    // The far edges get a hundredth of a unit of slack, because adding position and size rounds.
    EXPECT_LE(rects[i].x + rects[i].w, area.x + area.w + 0.01f);
    EXPECT_LE(rects[i].y + rects[i].h, area.y + area.h + 0.01f);
    EXPECT_GT(rects[i].w, 80);
    const engine::Image* portrait = icon->m_ActorImg.Get();
    EXPECT_FALSE(portrait->spritePath.empty());
    EXPECT_EQ(portrait->color.a, 1);
    EXPECT_GT(icon->m_Cooldown->fillAmount, 0);
  }
  // Either icon may be the left one, as the pool's order says nothing about the place on screen.
  // Touching edges are allowed.
  EXPECT_TRUE(rects[0].x + rects[0].w <= rects[1].x || rects[1].x + rects[1].w <= rects[0].x) << "the icons overlap";
}

// On a touch screen the stick's pad comes down under the finger and its lever leans its way.
TEST_F(ShippedHudTest, OnATouchScreenTheStickIsDrawnUnderTheSteeringFinger) {
  engine::Device::OverrideMobile(true);
  engine::GameObject* pad = hud->m_DirectionPad.Get();
  engine::GameObject* lever = hud->m_DirectionPadLever.Get();
  ASSERT_TRUE(pad && lever);
  EXPECT_FALSE(pad->activeInHierarchy());
  // The touch is handed over as a function and arrives with the next frame, which is why each Feed
  // is followed by Frames.
  run->Feed([] { engine::Input::AddTouch(1, {400, 300}); });
  Frames(1);
  ASSERT_TRUE(pad->activeInHierarchy());
  const engine::Rect r = pad->GetComponent<engine::RectTransform>()->WorldRect();
  EXPECT_NEAR(r.x + r.w / 2, 400, 1);
  EXPECT_NEAR(r.y + r.h / 2, 300, 1);
  EXPECT_NE(pad->GetComponent<engine::Image>()->spritePath, "");
  // The finger moves 200 up with x unchanged, so the lever must lean by kLeverReach on y and by
  // nothing on x.
  run->Feed([] { engine::Input::MoveTouch(1, {400, 500}); });
  Frames(1);
  const engine::Vector2 leaned = lever->GetComponent<engine::RectTransform>()->anchoredPosition();
  EXPECT_NEAR(leaned.x, 0, 1e-3f);
  EXPECT_NEAR(leaned.y, BattlePanel::kLeverReach, 1e-3f);  // straight up
  run->Feed([] { engine::Input::EndTouch(1); });
  Frames(2);
  EXPECT_FALSE(pad->activeInHierarchy());
  engine::Device::OverrideMobile(std::nullopt);
}

// A tap while a scripted scene talks ends the line: the next one shows at the next frame.
TEST(ScriptedLineClickTest, AClickOnTheScreenSkipsToTheNextLineAtTheNextFrame) {
  engine::Log::SetEchoToStderr(false);
  const fs::path dir = fs::temp_directory_path() / ("line_click_" + engine::NewGuidText());
  {
    stage_test::BattleRun run(1, 1, dir);
    // Collects the lines on show from every talking actor in the scene, empty ones left out, so
    // the test need not know who speaks.
    auto lines = [] {
      std::set<std::string> shown;
      for (const ActorTalking* t : engine::SceneManager::GetActiveScene()->FindObjectsOfType<ActorTalking>())
        if (const engine::TextMesh* text = t->m_TextMesh.Get(); text && !text->text.empty()) shown.insert(text->text);
      return shown;
    };
    const std::string first = "Oh Troll, what did you do to my brothers", second = "Why they are following you against us?";
    // The wait is capped at 7200 frames, two minutes at 60 a second, so a line that does not come
    // fails the test instead of hanging it.
    int frames = 0;
    while (!lines().count(first) && frames++ < 60 * 120) run.Frame();
    ASSERT_TRUE(lines().count(first));
    // One more frame without a click, so that the change below can be put down to the click.
    run.Frame();
    ASSERT_TRUE(lines().count(first));  // a line stays for its five seconds unless tapped

    run.Click({960, 540});
    run.Frame();
    EXPECT_FALSE(lines().count(first));
    EXPECT_TRUE(lines().count(second));
  }
  fs::remove_all(dir);
}

}  // namespace
