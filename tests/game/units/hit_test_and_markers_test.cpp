// The body-box hit tests, the health marker's steps and the speech bubble's layout.
#include "game/units/base/actor_blood.h"
#include "game/units/base/actor_talking.h"
#include "tests/game/units/unit_fixture.h"

namespace units_test {
namespace {

class HitTestsTest : public UnitFixture {
 protected:
  // A plain unit with a box x 10 +- 1, y 0 .. 4.
  Actor* Box() {
    engine::GameObject* go = scene.CreateObject("Box");
    go->transform().setPosition({10, 0, 0});
    auto* a = go->AddComponent<Actor>();
    a->InitAttackableObject(2, 4, 2, Side::Evil);
    return a;
  }
};

TEST_F(HitTestsTest, SegmentsAgainstTheBodyBox) {
  Actor* a = Box();
  struct Case {
    const char* what;
    engine::Vector2 s, e;
    bool hit;
  };
  const Case cases[] = {
      {"starts inside", {10, 2}, {50, 50}, true},
      {"ends on an edge", {0, 2}, {9, 2}, true},
      {"wholly left", {0, 0}, {8.9f, 4}, false},
      {"wholly below the feet", {0, -1}, {20, -0.5f}, false},
      {"across the middle", {0, 2}, {20, 2}, true},
      // The step crosses the left edge's line above the box and comes in through the top: a hit
      // (only one edge was tried before, and this arrow went through the unit unseen).
      {"down through the top", {8.5f, 6}, {10.2f, 3.9f}, true},
      {"still, inside", {10, 1}, {10, 1}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(a->IsCollided(c.s, c.e), c.hit) << c.what;
  bool shield = true;
  EXPECT_TRUE(a->IsCollided(engine::Vector2{0, 2}, engine::Vector2{20, 2}, shield));
  EXPECT_FALSE(shield);
  a->dead = true;
  EXPECT_FALSE(a->IsCollided(engine::Vector2{0, 2}, engine::Vector2{20, 2}));
}

TEST_F(HitTestsTest, ARoundMoverHitsWithinHalfTheBodyPlusItsRadius) {
  Actor* a = Box();  // middle (10, 2); R = (2 + 1) * 0.5 + 1 = 2.5; the sweep box holds the mover
  EXPECT_TRUE(a->IsCollided(engine::Vector2{0, 4.5f}, engine::Vector2{20, 4.5f}, 1, -1, 3.5f, 21, 5.5f));
  EXPECT_FALSE(a->IsCollided(engine::Vector2{0, 4.6f}, engine::Vector2{20, 4.6f}, 1, -1, 3.6f, 21, 5.6f));
  EXPECT_FALSE(a->IsCollided(engine::Vector2{0, 2}, engine::Vector2{5, 2}, 1, 0, 2, 5, 2));  // the sweep box misses
  // A charging rider never hits a unit behind its start.
  EXPECT_TRUE(a->IsStrook({5, 0, 0}, {9, 0, 0}, 1, 4));
  EXPECT_FALSE(a->IsStrook({12, 0, 0}, {15, 0, 0}, 1, 4));
}

class MarkersTest : public UnitFixture {};

TEST_F(MarkersTest, ASoldiersHealthIconStepsAndHidesAtZero) {
  Warrior* w = Soldier(10101);
  engine::GameObject* go = scene.CreateObject("Blood");
  auto* blood = go->AddComponent<ActorBlood>();
  auto* label = scene.CreateObject("Level", go)->AddComponent<engine::TextMesh>();
  blood->m_ActorGroupIndexLable = label;
  blood->Init(w);
  w->side = Side::Justice;
  blood->Init(w);
  EXPECT_EQ(label->text, "1");  // level 0 shows 1
  struct Case {
    float hp;
    int step;
  };
  for (const Case& c : {Case{100, 0}, Case{51, 1}, Case{50, 2}, Case{80, 1}, Case{100, 0}, Case{0, -1}}) {
    blood->SetBloodImg(c.hp, 100);
    EXPECT_EQ(blood->Step(), c.step) << c.hp;
  }
  EXPECT_FALSE(go->activeSelf());
  blood->SetBloodImg(5, 0);  // no maximum: hidden, no division
  EXPECT_EQ(blood->Step(), -1);
}

TEST_F(MarkersTest, TheBubbleSizesItselfFromTheTextsCharacters) {
  auto* talk = scene.CreateObject("Talk")->AddComponent<ActorTalking>();
  struct Case {
    std::string text;
    float w, h, fw, fh;
    int lines;
  };
  const Case cases[] = {
      {"0123456789", 23.5f, 6, 30.5f, 9, 1},
      {std::string(20, 'a'), 47, 6, 54, 9, 1},
      {std::string(21, 'a'), 47, 12, 54, 17, 2},
      {"ab", 6, 6, 13, 9, 1},
      {"", 6, 6, 13, 11, 0},
      {"一二三四五六七八九十", 23.5f, 6, 30.5f, 9, 1},  // characters, not bytes
  };
  for (const Case& c : cases) {
    const ActorTalking::Layout l = talk->Measure(c.text);
    EXPECT_FLOAT_EQ(l.textWidth, c.w) << c.text;
    EXPECT_FLOAT_EQ(l.textHeight, c.h) << c.text;
    EXPECT_FLOAT_EQ(l.frameWidth, c.fw) << c.text;
    EXPECT_FLOAT_EQ(l.frameHeight, c.fh) << c.text;
    EXPECT_EQ(l.lines, c.lines) << c.text;
  }
}

TEST_F(MarkersTest, AUnitsBubbleOpensAwayFromTheScreensEdge) {
  SetCameraX(0);
  Warrior* w = Soldier(10101);
  engine::GameObject* go = scene.CreateObject("Talk", w->gameObject());
  auto* talk = go->AddComponent<ActorTalking>();
  auto* text = scene.CreateObject("Text", go)->AddComponent<engine::TextMesh>();
  talk->m_TextMesh = text;
  talk->m_LeftPos = {-3, 10, 0};
  talk->m_RightPos = {3, 10, 0};
  w->gameObject()->transform().setPosition({-20, kGroundY, 0});
  talk->Show("Hello", w);
  EXPECT_FLOAT_EQ(text->pivot.x, 0);  // left of the centre: opens to the right
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 3);
  w->gameObject()->transform().setPosition({20, kGroundY, 0});
  talk->Show("Hello", w);
  EXPECT_FLOAT_EQ(text->pivot.x, 1);
  EXPECT_EQ(text->text, "Hello");
  talk->Hide();
  EXPECT_FALSE(go->activeSelf());
}

}  // namespace
}  // namespace units_test
