// A fallen soldier's soul is caught by the aircraft's touch whatever has become of the aircraft.
#include <gtest/gtest.h>

#include "engine/render/text_mesh.h"
#include "game/aircraft/plane.h"
#include "game/units/base/actor_soul.h"
#include "game/units/types/warrior.h"
#include "tests/game/units/mixed_battle.h"
#include "tests/game/units/unit_fixture.h"

namespace units_test {
namespace {

class SoulCatchTest : public UnitFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    UnitFixture::SetUp();
    units_mixed::LoadPoolTemplates(*pool);
  }
  // The soul a soldier leaves as it falls.
  ActorSoul* FallenSoul() {
    Warrior* w = SoldierAt(10101, 10);
    Step(2);
    w->ApplyDamage(1000000, nullptr, 0);
    Step(2);
    ActorSoul* soul = nullptr;
    for (ActorSoul* s : scene.FindObjectsOfType<ActorSoul>(true))
      if (s->States() != ActorSoul::ActorSoulStates::Unused) soul = s;
    return soul;
  }
};

// Bouncing in view, or drifting away.
TEST_P(SoulCatchTest, AFallingAircraftStillCatchesASoul) {
  const bool leaving = GetParam();
  {
    ActorSoul* soul = FallenSoul();
    ASSERT_NE(soul, nullptr);
    if (leaving) soul->ChangeStatus(ActorSoul::ActorSoulStates::Leave);
    engine::GameObject* go = scene.CreateObject("Plane");
    auto* plane = go->AddComponent<Plane>();
    plane->Width = plane->Height = 10;
    plane->IsInit = true;
    plane->dead = true;  // set as it starts to fall
    sm->SetPlane(plane);
    go->transform().setPosition(soul->position());
    plane->setEnabled(false);
    Step(1);
    EXPECT_EQ(soul->States(), ActorSoul::ActorSoulStates::Unused);
  }
}

// The shipped soul calls out to the aircraft from its second bounce (its third heading), and not before.
TEST_F(SoulCatchTest, TheShippedSoulCallsOutFromItsSecondBounce) {
  ActorSoul* soul = FallenSoul();
  ASSERT_NE(soul, nullptr);
  engine::GameObject* talk = soul->m_TalkObj.Get();
  ASSERT_NE(talk, nullptr) << "the soul's template gives it something to say";
  ASSERT_TRUE(talk->transform().IsChildOf(&soul->gameObject()->transform()));
  const auto* line = talk->GetComponentInChildren<engine::TextMesh>(true);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text, "Catch me!");
  int frames = 0;
  while (soul->moveNum < 3 && frames++ < 60 * 60) {
    EXPECT_FALSE(talk->activeSelf()) << "heading " << soul->moveNum;
    Step();
  }
  ASSERT_GE(soul->moveNum, 3) << "the soul bounced twice";
  EXPECT_TRUE(talk->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(EitherFlight, SoulCatchTest, ::testing::Bool());

}  // namespace
}  // namespace units_test
