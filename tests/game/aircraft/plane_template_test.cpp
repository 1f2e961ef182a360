// The aircraft as the game ships it (Prefabs/Plane in a real battle): each fault shows on the
// aircraft while it lasts, the crash bursts and throws the enemies near it, each ground weapon has
// its look, and a used skill sends its picture up.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "game/aircraft/plane.h"
#include "game/aircraft/plane_fault.h"
#include "game/aircraft/plane_skill_icon.h"
#include "game/units/types/warrior.h"
#include "tests/game/stage/battle_run.h"

namespace aircraft_test {
namespace {

namespace fs = std::filesystem;
using Systems = std::vector<engine::Ref<engine::ParticleSystem>>;

// Runs a real battle in a folder of its own up to the moment the aircraft flies. The plane pointer
// is borrowed from that battle, so it must not be used after run is reset.
class ShippedPlaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEchoToStderr(false);
    // A fresh id in the name keeps tests that run side by side from sharing one folder.
    data = fs::temp_directory_path() / ("shipped_plane_" + engine::NewGuidText());
    run = std::make_unique<stage_test::BattleRun>(2, 1, data);
    // A fatal failure here makes gtest skip the test body, so no test goes on with a null plane.
    ASSERT_TRUE(run->UntilFlying());
    plane = run->Battle()->GetPlane();
  }
  void TearDown() override {
    // The battle goes first, so that it is gone before the folder it was given is deleted.
    run.reset();
    fs::remove_all(data);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) run->Frame();
  }
  // A null entry counts as not playing, so a count equal to the list's size also shows that no
  // entry is null.
  static int Playing(const Systems& list) {
    int n = 0;
    for (const auto& s : list) n += s && s->isPlaying();
    return n;
  }

  fs::path data;
  std::unique_ptr<stage_test::BattleRun> run;
  Plane* plane = nullptr;
};

TEST_F(ShippedPlaneTest, EachVisibleFaultPlaysItsEffectsOnTheAircraftUntilRepaired) {
  FaultPanel* panel = run->Battle()->GetBattlePanel()->GetFaultPanel();
  // The references point into the aircraft, so later reads see the effects as they are then, not a
  // copy made here.
  struct Kind {
    Plane::FaultTypes type;
    const Systems& streams;
    const engine::Ref<engine::ParticleSystem>& puff;
  } kinds[] = {{Plane::WingSmoke, plane->m_WingSmokeParticles, plane->m_WingSmokeUpgradeParticle},
               {Plane::WeaponSmoke, plane->m_WeaponSmokeParticles, plane->m_WeaponSmokeUpgradeParticle},
               {Plane::Fire, plane->m_FireParticles, plane->m_FireUpgradeParticle},
               {Plane::Broken, plane->m_BlowUpParticles, plane->m_BlowupUpgradeParticle}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(static_cast<int>(k.type));
    ASSERT_FALSE(k.streams.empty());
    ASSERT_TRUE(k.puff.Get());
    for (const auto& s : k.streams) ASSERT_TRUE(s && s->gameObject()->transform().IsChildOf(&plane->gameObject()->transform()));
    EXPECT_EQ(Playing(k.streams), 0);
    // The fault is made directly, so the test picks the kind and needs no random draw.
    auto fault = PlaneFault::Make(plane, k.type);
    panel->Show();
    ASSERT_TRUE(panel->BindHandler(fault.get()));
    Frames(120);  // the streams run on (a looping effect), the puff is over
    EXPECT_EQ(Playing(k.streams), static_cast<int>(k.streams.size()));
    EXPECT_FALSE(k.puff->isPlaying());
    // The puff was seen to be over just above and no frame runs in between, so if it plays now the
    // upgrade started it.
    fault->Upgrade();
    EXPECT_TRUE(k.puff->isPlaying());
    fault->Repair();
    EXPECT_EQ(Playing(k.streams), 0);
    fault->Dismiss();
  }
}

TEST_F(ShippedPlaneTest, TheCrashBurstsAndThrowsTheEnemiesNearIt) {
  ASSERT_FALSE(plane->m_Explosion.empty());
  EXPECT_EQ(Playing(plane->m_Explosion), 0);
  StageManager* sm = run->Battle();
  Actor* enemy = nullptr;
  // Waits up to 1800 frames for a living, initialised enemy that stands on the ground.
  for (int i = 0; i < 60 * 30 && !enemy; ++i) {
    run->Frame();
    for (auto& ref : sm->Enemies)
      if (auto* a = dynamic_cast<Actor*>(ref.Get()); a && !a->dead && a->IsInit && a->IsGrounded()) enemy = a;
  }
  ASSERT_NE(enemy, nullptr);
  const engine::Vector3 at = enemy->position();
  // Two units to the left of the enemy and eight above it, so that the fall ends near enough for
  // the burst to reach it.
  plane->gameObject()->transform().setPosition({at.x - 2, at.y + 8, 0});
  const float hp = enemy->CurrentHp();
  plane->ApplyDamage(1000000, nullptr, 0);
  // Stops at the first frame that shows Dead, so the burst is checked while it should still be
  // playing.
  for (int i = 0; i < 120 && plane->states != Plane::PlaneStates::Dead; ++i) run->Frame();
  ASSERT_EQ(plane->states, Plane::PlaneStates::Dead);
  EXPECT_EQ(Playing(plane->m_Explosion), static_cast<int>(plane->m_Explosion.size()));
  // A shield warrior parries the blow but is still thrown by it.
  const auto* warrior = dynamic_cast<Warrior*>(enemy);
  EXPECT_TRUE(enemy->CurrentHp() < hp || (warrior && warrior->GetStatesValue() == Warrior::States::GotHit));
}

TEST_F(ShippedPlaneTest, EachGroundWeaponHasItsLookAndASkillSendsItsPictureUp) {
  engine::SkeletonAnimation* figure = plane->SkeletonAnimation();
  ASSERT_TRUE(figure && figure->valid());
  EXPECT_EQ(figure->skeleton().skinName(), "stone");  // the battle starts on the machine gun
  const std::pair<Plane::PlaneWeaponTypes, const char*> looks[] = {{Plane::PlaneWeaponTypes::Cannon, "cannon"},
                                                           {Plane::PlaneWeaponTypes::ExplosionTyre, "tyre"},
                                                           {Plane::PlaneWeaponTypes::CobblestoneMachineGun, "stone"}};
  // The figure already wears stone, so that weapon comes last: its check then proves a change back
  // from tyre.
  for (const auto& [weapon, skin] : looks) {
    plane->SwitchWeapon(weapon);
    EXPECT_EQ(figure->skeleton().skinName(), skin);
  }

  ASSERT_EQ(plane->m_SkillIcons.size(), 3u);
  ASSERT_EQ(plane->m_SkillSprites.size(), 5u);
  plane->UseSkill(18);
  // Gives the icon a few frames to leave idle and to rise, which the last check reads from its
  // local height.
  Frames(6);
  const PlaneSkillIcon* shown = nullptr;
  for (auto& icon : plane->m_SkillIcons)
    if (icon && icon->State() != PlaneSkillIcon::States::idle) shown = icon.Get();
  ASSERT_NE(shown, nullptr);
  const auto* picture = shown->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->spritePath, plane->m_SkillSprites[2]);
  EXPECT_TRUE(picture->enabled());
  EXPECT_GT(shown->transform().localPosition().y, 0);
}

}  // namespace
}  // namespace aircraft_test
