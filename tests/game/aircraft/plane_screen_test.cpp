// The aircraft tells the battle screen of its changes through the battle, as a player sees them.
#include <gtest/gtest.h>

#include "game/ui/battle/battle_slot_bars.h"
#include "tests/game/aircraft/plane_fixture.h"

namespace aircraft_test {
namespace {

using W = Plane::PlaneWeaponTypes;

class PlaneScreenTest : public PlaneFixture {};

TEST_F(PlaneScreenTest, HealthWeaponAndEnergyShowOnTheBattleScreen) {
  Flying({0, 20, 0});
  plane->ApplyDamage(200, nullptr, 0);
  // Guards the ratio below: without a real loss of hit points both sides could be 1, and a bar
  // that never moved would pass.
  ASSERT_LT(plane->CurrentHp(), plane->Hp());
  EXPECT_FLOAT_EQ(panel->Health(), plane->CurrentHp() / plane->Hp());
  plane->SwitchWeapon(W::ExplosionTyre);
  EXPECT_EQ(panel->WeaponShown(), static_cast<int>(W::ExplosionTyre));
  plane->SetEnergyLevel(1);
  EXPECT_TRUE(panel->EnergyShown(1) && !panel->EnergyShown(2));
  EXPECT_FLOAT_EQ(panel->Energy(), 1);
}

TEST_F(PlaneScreenTest, TheFirstFaultSwapsTheSkillBarForTheRepairSlotsAndTheLastRepairSwapsThemBack) {
  BattleSkillPanel* skills = scene.CreateObject("SkillPanel")->AddComponent<BattleSkillPanel>();
  panel->m_SkillPanel = skills;
  Flying({0, 20, 0}, /*faultsOn=*/true);
  // The draw is random, so it is repeated until a fault is in the list; the cap of 200 ends the
  // loop if none comes.
  for (int i = 0; i < 200 && plane->faults.empty(); ++i) plane->GenerateFault();
  ASSERT_EQ(plane->faults.size(), 1u);
  EXPECT_TRUE(faults->Shown());
  EXPECT_TRUE(skills->MovedAside());
  // Tapping stops at the repair, which is read from the front of the list, so the repaired fault
  // must still be there; it leaves during the step that follows.
  for (int i = 0; i < 20 && !plane->faults.front()->Repaired(); ++i) faults->Handler(0).btn.Get()->Press();
  Step(0.6f);
  EXPECT_TRUE(plane->faults.empty());
  EXPECT_FALSE(faults->Shown());
  EXPECT_FALSE(skills->MovedAside());
}

}  // namespace
}  // namespace aircraft_test
