// Spawners and spawn groups: the weight cell's parsing and its four errors, the weighted pick,
// the countdown, interval and count rules, the move ahead of the camera, and how a group's
// members are listed.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/time/time.h"
#include "game/stage/bonus.h"
#include "game/stage/spawner.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

class SpawnerTest : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    Frames(1, 0);
  }

  // Spawn point 1 of the table: group 1000 only.
  Spawner* MakeSpawner(float x) {
    engine::GameObject* go = scene.CreateObject("Spawner");
    go->transform().setPosition({x, -20, 0});
    go->AddComponent<engine::BoxCollider>()->size = {10, 2, 1};
    auto* s = go->AddComponent<Spawner>();
    s->m_GroupId = 1;
    EXPECT_EQ(s->Initialize(), std::vector<int>{1000});
    return s;
  }

  // Group 1000: two goblins and a weapon pick-up, and a placed gold pick-up.
  void LoadGroup(int members = 4, int points = 4) {
    engine::GameObject* goblin = Template(R"({"name": "Goblin", "tag": "Evil", "components": {"Warrior": {"m_ConfigID": 101}}})");
    engine::GameObject* weapon = Template(R"({"name": "Cannon", "tag": "Neutral", "components": {"Bonus": {"m_BonusType": 1, "m_ItemId": 100}}})");
    engine::GameObject* gold = Template(R"({"name": "Gold", "tag": "Neutral", "components": {"Bonus": {"m_BonusType": 0, "m_ItemId": 1}}})");
    engine::GameObject* group = Template(R"({"name": "Group", "components": {"SpawnGroup": {"m_Points": [{"ref": "p0"}, {"ref": "p1"}, {"ref": "p2"}, {"ref": "p3"}]}},
        "children": [{"name": "p0", "position": [-3, 0, 0]}, {"name": "p1", "position": [3, 0, 0]}, {"name": "p2"}, {"name": "p3"}]})");
    auto* sg = group->GetComponent<SpawnGroup>();
    const engine::GameObject* all[] = {goblin, goblin, weapon, gold};
    sg->m_Prefabs.clear();
    for (int i = 0; i < members; ++i) sg->m_Prefabs.emplace_back(const_cast<engine::GameObject*>(all[i % 4]));
    sg->m_Points.resize(static_cast<size_t>(points));
    sm->EnemyPrefabs.Set(1000, group);
  }

  struct Out {
    std::vector<Actor*> units;
    std::vector<Bonus*> bonuses;
    std::vector<AttackableObject*> neutrals;
  };
  bool Try(Spawner* s, Out& out) { return s->Spawn(sm, out.units, out.bonuses, out.neutrals); }
  bool TryAt(Spawner* s, double t) {
    engine::Time::Reset(t);
    Out out;
    return Try(s, out);
  }
};

TEST_F(SpawnerTest, AMalformedWeightCellRaisesTheFirstErrorThatApplies) {
  struct Case {
    const char* cell;
    const char* message;
  };
  const Case cases[] = {
      {"", "'对象组生成'表中出现格式错误, groupId = 1, index = 0, info = "},
      {"1000,10;1001", "'对象组生成'表中出现格式错误, groupId = 1, index = 1, info = 1001"},
      {"1,2,3", "出现格式错误, groupId = 1, index = 0, info = 1,2,3"},
      {"x1,5", "'对象组生成'表中id解析错误, groupId = 1, index = 0, id = x1"},
      {"1,5x", "'对象组生成'表中权重解析错误, groupId = 1, index = 0, 权重 = 5x"},
      {"1,1;1,2", "'对象组生成'表中出现重复的id, groupId = 1, index = 1, id = 1"},
  };
  for (const Case& c : cases) {
    Spawner s;
    s.m_GroupId = 1;
    try {
      s.InitializeFrom(c.cell);
      ADD_FAILURE() << "no error for '" << c.cell << "'";
    } catch (const SpawnTableError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  Spawner ok;
  EXPECT_EQ(ok.InitializeFrom("0,50;1000,10"), std::vector<int>{1000});  // id 0 weighs but is never spawned
  EXPECT_EQ(ok.TotalWeight(), 60);
}

TEST_F(SpawnerTest, TheWeightedPickGivesTheFirstEntryOneValueMoreThanItsWeight) {
  struct Case {
    const char* cell;
    int id;
    double expected;  // share of draws
  };
  for (const Case c : {Case{"0,50;1000,10", 1000, 9.0 / 60}, Case{"1000,10;1001,10", 1000, 11.0 / 20},
                       Case{"1000,1;1001,1", 1001, 0}}) {
    Spawner s;
    s.InitializeFrom(c.cell);
    constexpr int kDraws = 12000;
    int hits = 0;
    for (int i = 0; i < kDraws; ++i) hits += s.RandomGroupId() == c.id;
    EXPECT_NEAR(static_cast<double>(hits) / kDraws, c.expected, 0.015) << c.cell;
  }
  Spawner none;
  none.InitializeFrom("1000,0");
  EXPECT_EQ(none.RandomGroupId(), 0);
}

TEST_F(SpawnerTest, CountIntervalAndCountdown) {
  LoadGroup();
  struct Case {
    int count;
    float interval, countdown;
    std::vector<std::pair<double, bool>> tries;  // game time, fires (or has nothing left)
    int countAfter;
  };
  const Case cases[] = {
      // Three groups at least 2 s apart; a spent spawner answers true at once.
      {3, 2, 0, {{1, true}, {2, false}, {3, true}, {4.9, false}, {5, true}, {5.1, true}}, 0},
      // The first try starts a countdown; the spawn after it tests neither count nor interval.
      {0, 0, 5, {{1, false}, {5.9, false}, {6, true}}, -1},
      // A countdown started at game time 0 is not forgotten.
      {1, 0, 5, {{0, false}, {5, true}}, 0},
  };
  for (const Case& c : cases) {
    Spawner* s = MakeSpawner(200);
    s->m_GenerateCount = c.count;
    s->m_Interval = c.interval;
    s->m_CountDown = c.countdown;
    for (auto [t, fires] : c.tries) EXPECT_EQ(TryAt(s, t), fires) << "count " << c.count << " at " << t;
    EXPECT_EQ(s->GenerateCount(), c.countAfter);
  }
}

TEST_F(SpawnerTest, ASpawnerNearOrBehindTheViewDeliversAheadOfTheCamera) {
  LoadGroup();
  SetCameraX(100);
  Spawner* s = MakeSpawner(70);  // 30 behind the camera
  s->m_GenerateCount = 3;
  Out out;
  ASSERT_TRUE(Try(s, out));
  EXPECT_FLOAT_EQ(s->gameObject()->transform().position().x, 220);
  for (Actor* a : out.units) EXPECT_NEAR(a->position().x, 220, 5 + 3) << "the group lands around the spawner";
  SetCameraX(110);  // still within 120: it moves up again
  engine::Time::Reset(10);
  ASSERT_TRUE(Try(s, out));
  EXPECT_FLOAT_EQ(s->gameObject()->transform().position().x, 230);
  SetCameraX(0);  // far enough behind it: it stays
  engine::Time::Reset(20);
  ASSERT_TRUE(Try(s, out));
  EXPECT_FLOAT_EQ(s->gameObject()->transform().position().x, 230);
}

TEST_F(SpawnerTest, AGroupListsUnitsAndPickUpsButNeverAPlacedGoldPickUp) {
  LoadGroup();
  Spawner* s = MakeSpawner(300);
  Out out;
  ASSERT_TRUE(Try(s, out));
  EXPECT_EQ(out.units.size(), 2u);
  ASSERT_EQ(out.bonuses.size(), 1u);
  EXPECT_EQ(out.bonuses[0]->Type(), Bonus::BonusType::Weapon);
  EXPECT_TRUE(out.neutrals.empty());
  for (Actor* a : out.units) EXPECT_EQ(a->GetStageManager(), sm);
  Frames(1, 0);
  for (Actor* a : out.units) {  // a unit comes into play on its first frame
    EXPECT_TRUE(a->IsInit);
    EXPECT_EQ(a->side, Side::Evil);
  }
  EXPECT_EQ(scene.FindObjectsOfType<Bonus>().size(), 1u);  // the gold went at once, as did the group object
  EXPECT_TRUE(scene.FindObjectsOfType<SpawnGroup>().empty());
}

TEST_F(SpawnerTest, AGroupWhoseListsDifferInLengthCountsButCreatesNothing) {
  LoadGroup(2, 1);
  Spawner* s = MakeSpawner(300);
  s->m_GenerateCount = 2;
  engine::Log::Capture log;
  Out out;
  EXPECT_TRUE(Try(s, out));
  EXPECT_TRUE(log.Contains("SpawnGroup配置错误, 生成物数量与位置数量不匹配. m_Prefabs.Length = 2, m_Points.Length = 1"));
  EXPECT_TRUE(out.units.empty());
  EXPECT_EQ(s->GenerateCount(), 1);
}

TEST_F(SpawnerTest, AGroupWithoutATemplateDelaysTheSpawnWithoutUsingItUp) {
  sm->EnemyPrefabs.Set(1000, nullptr);  // the group-path table had no row: the key stays empty
  Spawner* s = MakeSpawner(300);
  Out out;
  EXPECT_FALSE(Try(s, out));
  EXPECT_EQ(s->GenerateCount(), 1);
  EXPECT_FALSE(s->LastSpawnTime().has_value());
}

}  // namespace
}  // namespace stage_test
