// The object pool's hand-out (first free of its kind, else a new one) and extra listing, and the
// one-shot particle effect it keeps.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/stage/airdrop.h"
#include "game/stage/bonus.h"
#include "game/stage/bonus_balloon.h"
#include "game/stage/effect.h"
#include "game/ui/battle/revive_item.h"
#include "game/units/base/buff_icon.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

// The pool tests request objects built from small JSON templates, free some by calling the
// object's own Hide or Abandon, and request again. Equal pointers and pool sizes tell reuse from
// growth, and the manager's lists show what was listed. Nothing is handed back to the pool:
// whether an object is free is read from the object's own state. The effect tests bypass the pool
// and run an Effect directly through Initialize, Show and timed frames.
class PoolTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    Frames(1, 0);
    // Each key equals its template's m_ItemId. Items 1 and 3 share a bonus type, so only the id
    // can keep one from being reused as the other.
    sm->BonusPrefabs.Set(1, Template(R"({"name": "Gold", "components": {"Bonus": {"m_BonusType": 0, "m_ItemId": 1}}})"));
    sm->BonusPrefabs.Set(3, Template(R"({"name": "Coins", "components": {"Bonus": {"m_BonusType": 0, "m_ItemId": 3}}})"));
    sm->BonusPrefabs.Set(100, Template(R"({"name": "Cannon", "components": {"Bonus": {"m_BonusType": 1, "m_ItemId": 100}}})"));
    sm->BonusPrefabs.Set(11, Template(R"({"name": "Crate", "components": {"Airdrop": {"m_ItemId": 11}}})"));
    pool->m_ArrowPrefab = Template(R"({"name": "Arrow", "components": {"Arrow": {}}})");
    pool->m_InvinciblePrefab = Template(R"({"name": "Shield", "components": {"BuffIcon": {}}})");
    pool->m_BonusBalloonPrefab = Template(R"({"name": "Balloon", "components": {"BonusBalloon": {}}})");
    pool->m_ReviveItemPrefab = Template(R"({"name": "Revive", "components": {"ReviveItem": {}}})");
    pool->m_CollisionPrefab = Template(R"({"name": "Bang", "components": {"Effect": {}}})");
  }
  // Inside the tests Arrow(...) calls this helper, while Arrow::ArrowStates still names the
  // component, because lookup before :: ignores functions. Without an owner the arrow belongs to
  // sm.
  void Arrow(StageManager* owner = nullptr) { pool->CreateArrow(5, 1, {0, 0, 0}, {0, 0, 0}, {10, 0, 0}, owner ? owner : sm, nullptr); }
};

TEST_F(PoolTest, ABusyKindGrowsAndTheEarliestFreeObjectIsReusedFirst) {
  Arrow();
  ASSERT_EQ(pool->ArrowPool().size(), 1u);
  Arrow();  // the first is still flying
  ASSERT_EQ(pool->ArrowPool().size(), 2u);
  for (auto* a : pool->ArrowPool()) a->Hide();
  // A second manager whose only use is to be a different owner. With both arrows free, the first
  // flies and the second rests, so the search runs from the front.
  StageManager other;
  Arrow(&other);
  EXPECT_EQ(pool->ArrowPool().size(), 2u);
  EXPECT_EQ(pool->ArrowPool()[0]->States(), Arrow::ArrowStates::Shooting);
  EXPECT_EQ(pool->ArrowPool()[1]->States(), Arrow::ArrowStates::Unused);
  EXPECT_EQ(pool->ArrowPool()[0]->GetStageManager(), sm);  // a reused arrow keeps its first driver
}

TEST_F(PoolTest, PickUpsAndCratesAreReusedOnlyForTheirOwnItemAndListedUnlessGold) {
  Bonus* gold = pool->CreateBonus(1);
  ASSERT_NE(gold, nullptr);
  gold->Abandon();
  Bonus* coins = pool->CreateBonus(3);  // a free id-1 bonus is no id-3 bonus
  EXPECT_NE(coins, gold);
  EXPECT_EQ(pool->BonusPool().size(), 2u);
  EXPECT_EQ(pool->CreateBonus(1), gold);
  EXPECT_TRUE(sm->Bonuses.empty());  // gold is never listed

  Bonus* cannon = pool->CreateBonus(100);
  cannon->Show({0, 0, 0}, 90, sm);
  cannon->Abandon();
  EXPECT_EQ(pool->CreateBonus(100), cannon);
  // Both entries are the same cannon, so code that walks this list can meet one object twice. The
  // crate and balloon lists below grow in the same way.
  EXPECT_EQ(sm->Bonuses.size(), 2u);  // listed at every hand-out, new or reused

  Airdrop* crate = pool->CreateAirdorp(11);
  ASSERT_NE(crate, nullptr);
  crate->Abandon();
  EXPECT_EQ(pool->CreateAirdorp(11), crate);
  EXPECT_EQ(sm->Airdrops.size(), 2u);

  BonusBalloon* balloon = pool->CreateBonusBalloon();
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(pool->CreateBonusBalloon(), balloon);  // free until shown
  EXPECT_EQ(sm->Actors1.size(), 2u);
}

TEST_F(PoolTest, AMissingTemplateIsLoggedAndMakesNothing) {
  engine::Log::Capture log;
  EXPECT_EQ(pool->CreateBonus(55), nullptr);
  EXPECT_EQ(pool->CreateAirdorp(12), nullptr);
  pool->CreateAxeHit({0, 0, 0});  // no template set on the scene
  EXPECT_EQ(log.Count("ObjectPool: no template for"), 3u);
  // A failed request must not leave a null entry behind, since loops over a pool, like the one
  // that hides the arrows above, call each entry unchecked.
  EXPECT_TRUE(pool->BonusPool().empty());
  EXPECT_TRUE(pool->AxeHitPool().empty());
}

TEST_F(PoolTest, BuffIconsOnlyForKindsWithAnIconAndAFreeOneStaysFreeWithoutAParent) {
  // Only the invincible pool is checked afterwards, so this shows that none of these kinds ends up
  // there by default.
  for (int kind : {0, 4, 7, 99}) pool->CreateBuffIcon(static_cast<BuffTypes>(kind), &sm->gameObject()->transform());
  EXPECT_TRUE(pool->InvincibleIcons().empty());
  pool->CreateBuffIcon(BuffTypes::Invincible, nullptr);
  ASSERT_EQ(pool->InvincibleIcons().size(), 1u);
  EXPECT_EQ(pool->InvincibleIcons()[0]->States(), BuffIconStates::Unused);  // appended already free
  pool->CreateBuffIcon(BuffTypes::Invincible, nullptr);
  EXPECT_EQ(pool->InvincibleIcons()[0]->States(), BuffIconStates::Unused);
  EXPECT_EQ(pool->InvincibleIcons().size(), 1u);
  pool->CreateBuffIcon(BuffTypes::Invincible, &sm->gameObject()->transform());
  // Index 0 proves the reuse: a newly made icon would have been appended behind it and this one
  // would still be Unused.
  EXPECT_EQ(pool->InvincibleIcons()[0]->States(), BuffIconStates::Working);
}

TEST_F(PoolTest, AReusedReviveIconKeepsTheParentItWasMadeUnder) {
  engine::GameObject* first = scene.CreateObject("First");
  engine::GameObject* second = scene.CreateObject("Second");
  PlayerDataClass::Actor soldier(1, 10101, 0, 0);
  ReviveItem* item = pool->CreateReviveItem(soldier, &first->transform());
  ASSERT_NE(item, nullptr);
  // Frees the icon by hand, so that the next request can find it.
  item->IsUsed = false;
  EXPECT_EQ(pool->CreateReviveItem(soldier, &second->transform()), item);
  // The second parent is ignored on reuse, so a caller that needs the icon elsewhere has to move
  // it itself.
  EXPECT_EQ(item->gameObject()->transform().parent(), &first->transform());
}

class EffectTest : public StageFixture {
 protected:
  // The system emits for 0.5 s and its particles live 0.2 s, so a single run is over after about
  // 0.7 s. With playOnAwake off, it is the Effect that has to start it.
  Effect* MakeEffect(bool loop) {
    engine::GameObject* go = scene.CreateObject("Effect");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->duration = 0.5f;
    ps->startLifetime = 0.2f;
    ps->loop = loop;
    ps->playOnAwake = false;
    auto* e = go->AddComponent<Effect>();
    e->m_Particles = {ps};
    return e;
  }
};

TEST_F(EffectTest, WithoutParticlesItIsFreeAtItsFirstStep) {
  engine::GameObject* go = scene.CreateObject("Empty");
  auto* e = go->AddComponent<Effect>();
  e->Initialize({1, 2, 0});
  // Even with nothing to play, Initialize leaves the effect Working; it is the next frame's step
  // that frees it and switches the object off.
  EXPECT_EQ(e->States(), Effect::EffectStates::Working);
  Frames(1);
  EXPECT_EQ(e->States(), Effect::EffectStates::Unused);
  EXPECT_FALSE(go->activeSelf());
  // Show has to switch the object back on, because a finished effect is inactive and would get no
  // further steps.
  e->Show({3, 4, 0});
  EXPECT_TRUE(go->activeSelf());
  EXPECT_FLOAT_EQ(go->transform().position().x, 3);
  Frames(1);
  EXPECT_EQ(e->States(), Effect::EffectStates::Unused);
}

TEST_F(EffectTest, ItPlaysItsSystemsOutAndALoopingOneNeverFrees) {
  Effect* once = MakeEffect(false);
  Effect* looping = MakeEffect(true);
  once->Initialize({0, 0, 0});
  looping->Initialize({0, 0, 0});
  // At 0.3 s the system is still emitting. Ten more frames bring it to 1.3 s, well past the 0.7 s
  // it needs.
  Frames(3, 0.1f);
  EXPECT_EQ(once->States(), Effect::EffectStates::Working);
  Frames(10, 0.1f);
  EXPECT_EQ(once->States(), Effect::EffectStates::Unused);
  Frames(100, 0.1f);
  EXPECT_EQ(looping->States(), Effect::EffectStates::Working);
}

TEST_F(EffectTest, OnlyTheAngleFormsSetTheStartRotation) {
  Effect* e = MakeEffect(false);
  e->Initialize({0, 0, 0}, 90);
  // The angle is given in degrees and stored in radians: 90 * pi / 180 = 1.5707964.
  EXPECT_FLOAT_EQ(e->m_Particles[0]->startRotation, 1.5707964f);
  // 2 s is enough for the effect to finish, so the Show that follows is a true reuse.
  Frames(20, 0.1f);
  e->Show({0, 0, 0});
  // A reused effect keeps the rotation of its previous use, so a caller that needs a certain angle
  // must pass it, even when it is 0.
  EXPECT_FLOAT_EQ(e->m_Particles[0]->startRotation, 1.5707964f);
  e->Show({0, 0, 0}, -45);
  EXPECT_FLOAT_EQ(e->m_Particles[0]->startRotation, -0.7853982f);
}

}  // namespace
}  // namespace stage_test
