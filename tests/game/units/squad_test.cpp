// The player's squads: width, formation bands, where new soldiers stand, and the saved counts.
#include "game/data/save/player_data.h"
#include "tests/game/units/unit_fixture.h"

namespace units_test {
namespace {

// Checks squad geometry and bookkeeping through the group manager held by the fixture's stage.
// Band positions derive from the camera's x and the widths of the squads ahead, so the position
// tests set the camera before reading bands or creating soldiers. Creating soldiers widens their
// squad and fills the manager's live list; saving then settles the squad against the static player
// data.
class SquadTest : public UnitFixture {
 protected:
  ActorGroupManager& M() { return sm->GetActorGroupManager(); }
};

TEST_F(SquadTest, FormationBandsFollowTheCameraAndTheSquadsInFront) {
  SetCameraX(100);
  const float half = static_cast<float>(Cfg::HalfScreenUnitsWidth());
  ActorGroup* g1 = M().Group1();
  ActorGroup* g2 = M().Group2();
  ActorGroup* g3 = M().Group3();
  EXPECT_FLOAT_EQ(g1->GroupWidth(), 12);
  EXPECT_FLOAT_EQ(g1->GetGroupStartX(false), 90);
  EXPECT_FLOAT_EQ(g1->GetLeftLimitX(), 78);
  EXPECT_FLOAT_EQ(g1->GetRightLimitX(), 102);
  // Squad 2 starts behind squad 1's width of 12 and a gap of 8: 90 - 12 - 8 = 70.
  EXPECT_FLOAT_EQ(g2->GetGroupStartX(false), 70);
  EXPECT_FLOAT_EQ(g3->GetGroupStartX(false), 50);
  EXPECT_FLOAT_EQ(g1->GetGroupStartX(true), 100 - half - 10);
  for (int i = 0; i < 4; ++i) Soldier(10101);
  EXPECT_FLOAT_EQ(g1->GroupWidth(), 24);
  EXPECT_FLOAT_EQ(g2->GetGroupStartX(false), 90 - 32);
  // This is a distance back from the camera, not a world x: 42 to 54 here means x 58 down to 46,
  // squad 2's band.
  const float back = g2->GetRandomPointX();
  EXPECT_GE(back, 24 + 8 + 10);
  EXPECT_LE(back, 24 + 8 + 10 + 12);
  // A number without a band yields 0.
  EXPECT_FLOAT_EQ(ActorGroup(7).GetGroupStartX(true), 0);
}

TEST_F(SquadTest, NewSoldiersStandBehindTheViewInTheirOwnLanes) {
  SetCameraX(100);
  const float half = static_cast<float>(Cfg::HalfScreenUnitsWidth());
  const float F = sm->FrontLimitation(), B = sm->BackLimitation();
  for (int n = 0; n < 3; ++n) {
    Warrior* w = Soldier(10101);
    const engine::Vector3 p = w->position();
    // Successive newcomers start 3 units further back, with up to 2 units of scatter behind that.
    const float start = 100 - half - 10 - 3.0f * static_cast<float>(n);
    EXPECT_LE(p.x, start) << n;
    EXPECT_GE(p.x, start - 2) << n;
    // With allCount = n + 1 the newcomer takes the rearmost lane.
    const float lane = (B - F) / static_cast<float>(n + 1);
    // For n = 2 the depth splits into thirds and z must fall in the last.
    EXPECT_GE(p.z, F + lane * static_cast<float>(n) - 1e-4f) << n;
    EXPECT_LE(p.z, B + 1e-4f) << n;
    EXPECT_FLOAT_EQ(w->PointZ(), p.z);
    EXPECT_EQ(w->GetActorGroup(), M().Group1());
  }
  EXPECT_EQ(M().GetActorList().size(), 3u);
  EXPECT_EQ(M().Group1()->MaxActorCount(), 3);
}

TEST_F(SquadTest, ASavedTypeWithoutATemplateOrALaneCountOfZeroIsHandledSafely) {
  engine::Log::Capture log;
  M().Group1()->CreateActor(PlayerDataClass::Actor(1, 99999, 0, 0), 1, 1, false);
  EXPECT_TRUE(log.Contains("没有这个角色的模板, 角色ID = 99999"));
  EXPECT_TRUE(M().GetActorList().empty());
  sm->ActorPrefabs.Set(10101, const_cast<engine::GameObject*>(Prefab("Prefabs/Hero1")));
  M().Group1()->CreateActor(PlayerDataClass::Actor(2, 10101, 0, 0), 1, 0, false);
  ASSERT_EQ(M().GetActorList().size(), 1u);
  // A lane count of zero puts the soldier exactly on the front limit.
  EXPECT_FLOAT_EQ(M().GetActorList()[0].Get()->position().z, sm->FrontLimitation());
}

TEST_F(SquadTest, SavingRecordsLossesAndSurvivorsButNotAdoptedUnits) {
  PlayerData::ResetForTests();
  PlayerData::Battle.Group1.Set(10101, 3);
  Warrior* a = Soldier(10101);
  Soldier(10101);
  Warrior* caged = Enemy("Prefabs/Enemies/Enemy101", 0);
  M().Group1()->CreateActor(caged);  // adopted: counted, not saved
  EXPECT_EQ(M().Group1()->GetActorCount(), 3);
  M().Group1()->SaveGroupInfo();
  // Three saved less two living soldiers leaves one loss; the adopted unit does not mask it.
  EXPECT_EQ(PlayerData::DeadActors1.GetOr(10101, 0), 1);
  EXPECT_EQ(PlayerData::Battle.Group1.GetOr(10101, 0), 2);
  (void)a;
  engine::Log::Capture log;
  ActorGroup(4).SaveGroupInfo();
  EXPECT_TRUE(log.Contains("invalid group number=4"));
}

}  // namespace
}  // namespace units_test
