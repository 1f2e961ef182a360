// What the aircraft does with a skill or a crate from its bars: the skill's effect and an icon
// rising over the aircraft, and a crate dropped where the aircraft is.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/aircraft/plane_skill_icon.h"
#include "game/stage/airdrop.h"
#include "tests/game/aircraft/plane_fixture.h"

namespace aircraft_test {
namespace {

class PlaneItemsTest : public PlaneFixture {
 protected:
  // Two icon slots riding on the aircraft, set up as the aircraft sets up its own.
  void GiveIcons() {
    plane->m_SkillSprites = {"summon", "s17", "shield", "s19", "repair"};
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* o = scene.CreateObject("Icon");
      o->transform().SetParent(&plane->gameObject()->transform(), false);
      o->AddComponent<engine::SpriteRenderer>();
      icons[i] = o->AddComponent<PlaneSkillIcon>();
      icons[i]->Initialize(plane);
      plane->m_SkillIcons.emplace_back(icons[i]);
    }
  }
  PlaneSkillIcon* icons[2] = {};
};

TEST_F(PlaneItemsTest, SkillsShowTheirIconsOneSlotEachLaterOnesInFront) {
  Flying({0, 20, 0});
  GiveIcons();
  const float hp = plane->currentHp;
  plane->UseSkill(18);  // a shield
  EXPECT_EQ(icons[0]->State(), PlaneSkillIcon::States::rising);
  EXPECT_EQ(icons[0]->GetComponent<engine::SpriteRenderer>()->spritePath, "shield");
  EXPECT_FLOAT_EQ(icons[0]->ZPos(), -1);
  Step(0.1f);
  plane->UseSkill(20);  // repairs over ten seconds
  EXPECT_EQ(icons[1]->State(), PlaneSkillIcon::States::rising);
  EXPECT_FLOAT_EQ(icons[1]->ZPos(), -2) << "the second icon lies in front of the first";
  plane->UseSkill(18);  // every icon busy: the skill works, no icon
  EXPECT_EQ(icons[0]->GetComponent<engine::SpriteRenderer>()->spritePath, "shield");

  plane->ApplyDamage(100, nullptr, 0);
  EXPECT_FLOAT_EQ(plane->currentHp, hp) << "the shield takes the blow";

  Step(0.3f);
  EXPECT_GT(icons[0]->gameObject()->transform().localPosition().y, 10) << "risen over the aircraft";
  EXPECT_NE(icons[0]->State(), PlaneSkillIcon::States::idle);
  Step(0.6f);
  EXPECT_EQ(icons[0]->State(), PlaneSkillIcon::States::idle) << "gone after about 0.7 s";
  EXPECT_FALSE(icons[0]->GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_FLOAT_EQ(icons[0]->gameObject()->transform().localScale().x, 1);
}

TEST_F(PlaneItemsTest, ACrateFromTheBarIsDroppedWhereTheAircraftIs) {
  sm->BonusPrefabs.Set(12, Template(R"({"name": "Crate", "components": {"Airdrop": {"m_ItemId": 12}}})"));
  Flying({25, 30, 0});
  plane->GenerateAirdrop(12);
  ASSERT_EQ(sm->Airdrops.size(), 1u);
  Airdrop* crate = sm->Airdrops[0].Get();
  ASSERT_NE(crate, nullptr);
  EXPECT_NE(crate->States(), Airdrop::AirdropStates::Unused);
  EXPECT_NEAR(crate->gameObject()->transform().position().x, 25, 1);
  plane->GenerateAirdrop(13);  // no template for it: nothing drops, nothing breaks
  EXPECT_EQ(sm->Airdrops.size(), 1u);
}

// The thought cloud: small, then big with its item, then gone; timed from the show.
TEST_F(PlaneItemsTest, TheCloudHintGrowsThenHides) {
  struct Case {
    float phase1, phase2;
    int smallFrames, bigFrames;  // at 60 frames a second
  };
  for (const Case c : {Case{1, 3, 60, 120}, Case{2, 1, 120, 1}}) {
    engine::GameObject* o = scene.CreateObject("Hint");
    auto* hint = o->AddComponent<PlaneHint>();
    hint->m_SmallCloud = scene.CreateObject("Small")->AddComponent<engine::SpriteRenderer>();
    hint->m_BigCloud = scene.CreateObject("Big")->AddComponent<engine::SpriteRenderer>();
    hint->m_ItemImg = scene.CreateObject("Item")->AddComponent<engine::SpriteRenderer>();
    hint->m_Phase1Time = c.phase1;
    hint->m_Phase2Time = c.phase2;
    Frames(1, kDt);
    EXPECT_FALSE(o->activeSelf()) << "hidden until shown";
    hint->Show();
    int small = 0, big = 0;
    for (int i = 0; i < 600 && o->activeSelf(); ++i) {
      Frames(1, kDt);
      if (!o->activeSelf()) break;
      small += hint->m_SmallCloud->enabled();
      big += hint->m_BigCloud->enabled() && hint->m_ItemImg->enabled();
    }
    EXPECT_NEAR(small, c.smallFrames, 1) << c.phase1 << " / " << c.phase2;
    EXPECT_NEAR(big, c.bigFrames, c.bigFrames == 1 ? 0 : 1) << c.phase1 << " / " << c.phase2;
    EXPECT_FALSE(hint->m_BigCloud->enabled());
  }
}

}  // namespace
}  // namespace aircraft_test
