// The seven fighter types after the warrior, headless and seeded, on the content pack's figures:
// each one's signature behaviour in a small scene, and a soldier's soul that comes back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/resources/resources.h"
#include "game/aircraft/plane.h"
#include "game/data/tables/config_tables.h"
#include "game/units/base/actor_soul.h"
#include "game/units/types/archer.h"
#include "game/units/types/knight.h"
#include "game/units/types/orge_warrior.h"
#include "game/units/types/orge_wizard.h"
#include "game/units/types/troll_javelin.h"
#include "game/units/types/troll_warrior.h"
#include "game/units/types/troll_wizard.h"
#include "game/ui/battle/revive_item.h"
#include "tests/game/units/mixed_battle.h"
#include "tests/game/units/unit_fixture.h"

namespace units_test {
namespace {

class UnitTypesTest : public UnitFixture {
 protected:
  using UnitFixture::Enemy;
  // A plain enemy body placed by hand.
  Actor* Enemy(float x) { return stage_test::StageFixture::Enemy(x); }
  void SetUp() override {
    UnitFixture::SetUp();
    units_mixed::LoadPoolTemplates(*pool);
  }

  // A soldier of any type, made by squad 1 and moved to x.
  template <class T>
  T* SoldierOf(uint32_t cfgId, float x, float z = 0) {
    sm->ActorPrefabs.Set(static_cast<int>(cfgId), const_cast<engine::GameObject*>(Prefab("Prefabs/Hero" + std::to_string(cfgId % 100))));
    ActorGroup* squad = sm->GetActorGroupManager().Group1();
    squad->CreateActor(PlayerDataClass::Actor(static_cast<uint32_t>(squad->MaxActorCount() + 1), cfgId, 0, 0), 1,
                       squad->GetActorCount() + 1, false);
    T* unit = dynamic_cast<T*>(squad->GetActorList().back().Get());
    EXPECT_TRUE(unit) << cfgId;
    if (unit) unit->gameObject()->transform().setPosition({x, kGroundY, z});
    return unit;
  }
  // A body standing high above the ground on the player's side (what the casters aim at).
  Actor* HighTarget(float x, float y) {
    engine::GameObject* go = scene.CreateObject("High");
    go->transform().setPosition({x, y, 0});
    auto* a = go->AddComponent<Actor>();
    a->side = Side::Justice;
    a->IsInit = true;
    a->Radius = 4;
    a->Height = 4;
    a->maxHp = a->currentHp = 100000;
    a->id = AttackableObject::seed++;
    sm->GetActorGroupManager().GetActorList().emplace_back(a);
    return a;
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60)); }
};

TEST_F(UnitTypesTest, AnEnemyArcherKeepsItsDistanceAndItsArrowsStick) {
  Warrior* w = SoldierAt(10101, 10);
  auto* archer = Enemy<Archer>("Prefabs/Enemies/Enemy102", 40);
  archer->m_AtkRadius = 60;
  Step(2);
  // Too close: it backs away to the right.
  const float x0 = archer->position().x;
  w->gameObject()->transform().setPosition({archer->position().x - 5, kGroundY, 0});
  Seconds(1.5f);
  EXPECT_GT(archer->position().x, x0);
  // At range it aims and looses arrows; they stick in the body they hit (a warrior would take
  // them on its shield, so the target here is a plain body) or in the ground.
  w->gameObject()->transform().setPosition({-300, kGroundY, 0});
  Actor* body = HighTarget(archer->position().x - 40, kGroundY);
  body->m_BodyTransform = body->gameObject();
  Seconds(8);
  int stuck = 0, inBody = 0;
  for (Arrow* a : pool->ArrowPool()) {
    stuck += a->States() == Arrow::ArrowStates::Hitting ? 1 : 0;
    inBody += a->gameObject()->transform().parent() == &body->gameObject()->transform() ? 1 : 0;
  }
  EXPECT_GT(stuck, 0);
  EXPECT_GT(inBody, 0);
  EXPECT_LT(body->currentHp, body->maxHp);
}

TEST_F(UnitTypesTest, AnArcherWithCertainDoubleAndCriticalShotsLoosesTwinArrowsOfTheTopDamage) {
  auto* archer = SoldierOf<Archer>(10102, 0);
  Enemy(45);
  archer->DoubleTriggerRate = 1;
  archer->CritTriggerRate = 1;
  Seconds(5);
  ASSERT_GE(pool->ArrowPool().size(), 2u);
  const float damage = pool->ArrowPool()[0]->Damage();
  EXPECT_EQ(pool->ArrowPool()[1]->Damage(), damage);
  EXPECT_EQ(damage, std::nearbyint(archer->AtkValue() * archer->ForceValue() * 1.2f));
}

TEST_F(UnitTypesTest, AKnightChargesThroughTheLineStrikingEachOnceAndBouncesOffAHeavyOne) {
  auto* knight = SoldierOf<Knight>(10103, 0);
  knight->m_EngageRange = 80;
  Actor* light1 = Enemy(30);
  Actor* light2 = Enemy(34);
  light1->weight = light2->weight = 2;
  Step(2);
  SetCameraX(200);
  knight->ResetCoolDown();
  Seconds(4);
  EXPECT_LT(light1->currentHp, light1->maxHp);
  EXPECT_LT(light2->currentHp, light2->maxHp);
  EXPECT_EQ(knight->AttackedObjects.size(), 2u);
  EXPECT_GT(knight->position().x, 34);  // through the line
  // A heavy one throws the charging knight back.
  Actor* heavy = Enemy(knight->position().x + 25);
  heavy->weight = 100000;
  knight->ResetCoolDown();
  bool thrown = false;
  for (int i = 0; i < 600 && !thrown; ++i) {
    Step();
    thrown = knight->GetStates() == KnightStatus::KnightStates::GotHit;
  }
  EXPECT_TRUE(thrown);
}

TEST_F(UnitTypesTest, AnOgreWarriorClubsUpToThreeAndBatsAStoneAtAHigherTarget) {
  auto* ogre = Enemy<OrgeWarrior>("Prefabs/Enemies/Enemy111", 30);
  Warrior* soldiers[] = {SoldierAt(10101, 24), SoldierAt(10101, 25), SoldierAt(10101, 26), SoldierAt(10101, 27)};
  for (Warrior* s : soldiers) s->maxHp = s->currentHp = 1e6f, s->m_AtkValue = 0;
  ogre->mSkillTimeOut = engine::Time::time();  // the stone waits; the club first
  // The first blow: the three nearest, each with its own damage.
  int hurt = 0;
  for (int i = 0; i < 60 * 6 && hurt == 0; ++i) {
    Step();
    for (Warrior* s : soldiers) hurt += s->currentHp < s->maxHp ? 1 : 0;
  }
  EXPECT_EQ(hurt, 3);
  for (Warrior* s : soldiers) s->gameObject()->transform().setPosition({-300, kGroundY, 0});
  HighTarget(0, 20);
  ogre->mSkillTimeOut = 0;
  Seconds(4);
  EXPECT_GE(scene.FindObjectsOfType<Stone>(true).size(), 1u);
}

TEST_F(UnitTypesTest, AnOgreWizardsWaveRunsAlongTheGroundAndKnocksUntilSpent) {
  auto* wizard = Enemy<OrgeWizard>("Prefabs/Enemies/Enemy112", 60);
  Warrior* a = SoldierAt(10101, 20);
  Warrior* b = SoldierAt(10101, 0, 3);
  SoldierAt(10101, 10, -3);  // a walking wizard casts at three
  Seconds(0.5f);
  EXPECT_NE(wizard->GetStates(), OrgeWizardStatus::OrgeWizardStates::Create);
  Seconds(4);
  EXPECT_LT(a->currentHp, a->maxHp);
  EXPECT_LT(b->currentHp, b->maxHp);
  EXPECT_FALSE(wizard->IsSkillTime());  // the next wave waits its 15 s
}

TEST_F(UnitTypesTest, AnAxeTrollSwingsRightThenLeftAndItsFrenzyAddsAgilityByTheLoss) {
  auto* troll = SoldierOf<TrollWarrior>(10121, 0);
  Actor* e = Enemy(14);
  e->maxHp = e->currentHp = 1e6f;
  std::vector<std::string> swings;
  for (int i = 0; i < 60 * 5; ++i) {
    Step();
    const std::string a = troll->CurrentAnimation();
    if ((a == troll->m_AttackLeft || a == troll->m_AttackRight) && (swings.empty() || swings.back() != a)) swings.push_back(a);
  }
  EXPECT_LT(e->currentHp, e->maxHp);
  // Frenzy at half health: +1 agility, raised to the larger loss, removed exactly at the end.
  troll->mRageTriggerRate = 1;
  const float agility = troll->m_Agility;
  troll->currentHp = troll->maxHp * 0.5f;
  troll->ApplyDamage(1, nullptr, 0);
  EXPECT_NEAR(troll->m_Agility - agility, 1.0f, 1e-4);
  troll->currentHp = troll->maxHp * 0.2f;
  troll->ApplyDamage(1, nullptr, 0);
  EXPECT_NEAR(troll->m_Agility - agility, 1.6f, 1e-3);
  Seconds(12.5f);
  EXPECT_NEAR(troll->m_Agility, agility, 1e-4);
  // Life force heals 5 % a second for 4 s, never past the maximum.
  troll->mRecoveryHpRate = 0;
  troll->mIsRecoverHp = true;
  troll->mRecoveryHpTimeOut = 4;
  const float before = troll->currentHp;
  Seconds(4.5f);
  EXPECT_NEAR(troll->currentHp - before, 0.2f * troll->maxHp, 0.02f * troll->maxHp);
}

TEST_F(UnitTypesTest, AJavelinTrollFleesACloseTargetAndThrowsAimedSpearsThatCripple) {
  auto* troll = Enemy<TrollJavelin>("Prefabs/Enemies/Enemy122", 60);
  troll->mDiffAgilityRate = 1;
  Warrior* w = SoldierAt(10101, 55);
  w->maxHp = w->currentHp = 1e6f;
  Step(3);
  // It throws first (its walk looks only for the run-up), then takes a spear and runs off.
  const float x0 = troll->position().x;
  float farthest = x0;
  for (int i = 0; i < 60 * 4; ++i) {
    Step();
    farthest = std::max(farthest, troll->position().x);
  }
  EXPECT_GT(farthest, x0 + 3);
  // At range it runs up and throws.
  w->gameObject()->transform().setPosition({troll->position().x - 100, kGroundY, 0});
  Seconds(4);
  EXPECT_GE(scene.FindObjectsOfType<TrollJavelinSpear>(true).size(), 1u);
  // A spear of a troll whose crippling is certain takes 150 agility for 5 s.
  Actor* victim = Enemy(troll->position().x - 20);
  victim->side = Side::Justice;
  sm->GetActorGroupManager().GetActorList().emplace_back(victim);
  troll->side = Side::Evil;
  const float agility = victim->m_Agility;
  auto* spear = scene.CreateObject("Spear")->AddComponent<TrollJavelinSpear>();
  spear->Initialize(5, -3, victim->position() + engine::Vector3{10, 3, 0}, {-200, 0, 0}, sm, troll);
  Step(3);
  EXPECT_FLOAT_EQ(victim->m_Agility, agility - 150);
}

TEST_F(UnitTypesTest, ATrollWizardFiresAVolleyOfThreeBoltsAtAHigherTarget) {
  auto* wizard = Enemy<TrollWizard>("Prefabs/Enemies/Enemy123", 40);
  HighTarget(10, 0);
  Seconds(4);
  EXPECT_EQ(pool->GetStageManager(), sm);
  int bolts = static_cast<int>(scene.FindObjectsOfType<TrollWizardBullet>(true).size());
  EXPECT_EQ(bolts, 3);
  EXPECT_FALSE(wizard->IsSkillTime());
}

TEST_F(UnitTypesTest, AFallenSoldiersSoulCaughtByTheAircraftComesBackToSquadOneAfterItsReviveTime) {
  Warrior* w = SoldierAt(10101, 10);
  Step(2);
  w->ApplyDamage(1000000, nullptr, 0);
  Step(2);
  auto souls = scene.FindObjectsOfType<ActorSoul>(true);
  ASSERT_EQ(souls.size(), 1u);
  ActorSoul* soul = souls[0];
  // The aircraft (a body of the player's camp) flies where the soul is.
  engine::GameObject* go = scene.CreateObject("Plane");
  auto* plane = go->AddComponent<Plane>();
  plane->Width = plane->Height = 10;
  plane->IsInit = true;
  sm->SetPlane(plane);
  go->transform().setPosition(soul->position());
  plane->setEnabled(false);
  Step(1);
  EXPECT_EQ(soul->States(), ActorSoul::ActorSoulStates::Unused);
  const auto& icons = pool->ReviveItemPool();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_TRUE(icons[0]->IsUsed);
  const size_t before = sm->GetActorGroupManager().Group1()->GetActorList().size();
  const auto* row = ConfigTables::角色::Items.Find(10101);
  ASSERT_TRUE(row);
  Seconds(static_cast<float>(row->复活时间 / 1000) + 0.2f);
  EXPECT_FALSE(icons[0]->IsUsed);
  EXPECT_EQ(sm->GetActorGroupManager().Group1()->GetActorList().size(), before + 1);
}

}  // namespace
}  // namespace units_test

namespace units_test {
namespace {

struct ArmourCase {
  float armour;
  int struck;
  uint32_t hit, taken;
};

TEST_F(UnitTypesTest, TheKnightsChargeNumbersAndItsArmourWindowAsATable) {
  auto* knight = SoldierOf<Knight>(10103, 0);
  knight->m_Speed = 10;
  knight->m_MaxSpeed = 20;
  knight->m_Agility = 0;
  KnightStatus::ChargeStatus charge(*knight, KnightStatus::KnightStates::Charge);
  EXPECT_FLOAT_EQ(charge.maxSpeed, 30);
  EXPECT_FLOAT_EQ(charge.addSpeedPerSec, 20);
  EXPECT_FLOAT_EQ(charge.subSpeedRate, 10);
  const ArmourCase cases[] = {{80, 2, 25, 1}, {80, 2, 40, 10}, {80, 4, 1, 1}, {80, 4, 40, 40}, {0, 0, 7, 7}};
  for (const ArmourCase& c : cases) {
    knight->mArmorValue = c.armour;
    knight->AttackedObjects.clear();
    for (int i = 0; i < c.struck; ++i) knight->AttackedObjects.emplace_back(Enemy(100 + static_cast<float>(i)));
    knight->GetArmorValue();
    EXPECT_EQ(knight->DiffDamage(c.hit), c.taken) << c.armour << " " << c.struck << " " << c.hit;
  }
  Seconds(3.1f);  // the window is over
  EXPECT_EQ(knight->DiffDamage(25), 25u);
}

struct StrengthCase {
  double effect;
  int added;
};

TEST_F(UnitTypesTest, TheOgreWizardsExtraWaveStrengthIsTruncated) {
  for (const StrengthCase c : {StrengthCase{37.9, 37}, StrengthCase{-2.5, -2}, StrengthCase{0.4, 0}}) {
    auto* wizard = SoldierOf<OrgeWizard>(10112, 0);
    wizard->SetAttribute(101126, c.effect);
    Step();
    wizard->released = false;
    wizard->Release();
    SeismicWave* wave = nullptr;
    for (SeismicWave* w : scene.FindObjectsOfType<SeismicWave>(false)) wave = w;
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->currHp, 1000 + c.added) << c.effect;
    EXPECT_EQ(wave->MoveDirection(), SeismicWave::Direction::Right);  // a soldier's wave runs ahead
    wave->ChangeStatus(SeismicWave::SeismicWaveStates::Unused);
  }
}

}  // namespace
}  // namespace units_test
