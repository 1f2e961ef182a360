// References between the tables: every id a cell names has its row, except the few the
// designers know to be missing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/data/tables/cells.h"
#include "game/data/tables/config_tables.h"
#include "keys.h"

using namespace ConfigTables;

namespace {

// A piece that fails to parse is reported but still takes its place in the result, so the pieces
// after it keep their positions.
std::vector<int> Ints(std::string_view cell, char sep) {
  std::vector<int> ids;
  for (std::string_view piece : Cells::Split(cell, sep)) {
    int id = 0;
    EXPECT_TRUE(Cells::ParseInt(piece, id)) << "'" << piece << "' in '" << cell << "'";
    ids.push_back(id);
  }
  return ids;
}

// Keeps the ids and drops the weights: "0,90;1101,10" gives 0 and 1101. Callers must deal with id
// 0 themselves, since it stands for no row.
std::vector<int> WeightedIds(std::string_view cell) {
  std::vector<Cells::WeightedEntry> entries;
  EXPECT_TRUE(Cells::ParseWeighted(cell, entries)) << cell;
  std::vector<int> ids;
  for (const auto& entry : entries) ids.push_back(entry.id);
  return ids;
}

}  // namespace

TEST(References, EveryBlockOfEveryStageExists) {
  std::set<int> named;
  for (const auto& stage : 关卡::Items) {
    // Stage 0 is a placeholder whose cells hold "0", which is not a block.
    if (stage.关卡 == 0) continue;
    std::vector<int> blocks = Ints(stage.配置, ',');
    // The extra block has its own cell but must exist like the others, so it joins the same list.
    blocks.push_back(Ints(stage.补充地块, ',').at(0));
    for (int block : blocks) {
      EXPECT_TRUE(关卡模块::Items.ContainsKey(block)) << "stage " << stage.关卡 << " block " << block;
      named.insert(block);
    }
  }
  // The other direction: blocks that no stage uses. Keys from 100000 up belong to the endless road
  // and are covered by its own test.
  std::set<int> unnamed;
  for (int key : 关卡模块::Items.Keys())
    if (key < 100000 && !named.contains(key)) unnamed.insert(key);
  EXPECT_EQ(unnamed.size(), 95u);
  const std::vector<int> expected = Runs({{1, 9}, {11, 18}, {104, 105}, {113, 114}, {123, 125}, {213, 214},
                                          {223, 224}, {410, 413}, {420, 423}, {504, 507}, {513, 514},
                                          {523, 524}, {605, 605}, {900, 905}, {1000, 1005}, {1100, 1109},
                                          {1200, 1205}, {1300, 1305}, {1400, 1405}, {1500, 1509}});
  // A set walks in ascending order, so the expected runs must be ascending as well.
  EXPECT_EQ(std::vector<int>(unnamed.begin(), unnamed.end()), expected);
}

TEST(References, StageEffectsAndUnlocksExist) {
  for (const auto& stage : 关卡::Items) {
    // A stage without effects holds "0", which would not split into an effect and a level.
    if (!Cells::IsNone(stage.特效)) {
      for (std::string_view pair : Cells::Split(stage.特效, '#')) {
        std::vector<int> effectAndLevel = Ints(pair, ',');
        // A fatal check, because the lines below index both elements.
        ASSERT_EQ(effectAndLevel.size(), 2u) << pair;
        EXPECT_TRUE(特效::Items.ContainsKey(effectAndLevel[0])) << "stage " << stage.关卡 << ": " << pair;
        EXPECT_GE(effectAndLevel[1], 1);
        EXPECT_LE(effectAndLevel[1], 120);
      }
    }
    if (stage.新兵种 != 0) {
      EXPECT_TRUE(角色::Items.ContainsKey(stage.新兵种)) << stage.关卡;
    }
  }
}

TEST(References, EveryListedEventExistsAndOnlyTheUnlistedFourListsAreUnreached) {
  std::set<int> listed;
  for (const auto& list : 事件列表::Items) {
    for (int id : Ints(list.事件列表, ';')) {
      EXPECT_TRUE(事件::Items.ContainsKey(id)) << list.ID << " names " << id;
      // An event id is its list's id followed by two digits: 10101 / 100 = 101.
      EXPECT_EQ(id / 100, list.ID);
      listed.insert(id);
    }
  }
  for (int id : 事件::Items.Keys()) {
    // These four lists have events but no row of their own. Adding such a row means taking its
    // number out of this condition.
    const bool unlisted = id / 100 == 1401 || id / 100 == 1402 || id / 100 == 1501 || id / 100 == 1502;
    // The two flags must differ: an event is either listed or in one of the four exceptions, not
    // both and not neither.
    EXPECT_NE(listed.contains(id), unlisted) << id;
  }
}

TEST(References, EverySpawnPointsGroupsHaveAPathButTheElevenKnownGaps) {
  std::set<int> missing;
  for (const auto& point : 对象组生成::Items)
    for (int group : WeightedIds(point.对象组权重))
      if (group != 0 && !对象组路径::Items.ContainsKey(group)) missing.insert(group);
  // An exact set, so a newly broken reference fails and so does a gap that gets filled; either way
  // the list has to be updated.
  EXPECT_EQ(missing, (std::set<int>{1004, 1005, 1006, 1007, 3113, 4113, 4114, 5113, 5114, 5115, 5116}));
  for (const auto& group : 对象组路径::Items) {
    // Groups 1000 to 1003 have no spawn point under their own number; point 33 draws them together
    // with others.
    if (group.对象组ID >= 1000 && group.对象组ID <= 1003) continue;
    EXPECT_TRUE(对象组生成::Items.ContainsKey(group.对象组ID)) << "no spawn point of its own: " << group.对象组ID;
  }
}

TEST(References, EveryDropGroupsItemsExistAndEveryCharactersDropGroup) {
  // Item 0 means that nothing drops, and a drop group of 0 means that the character has none;
  // neither is looked up.
  for (const auto& drop : 掉落组::Items)
    for (int item : WeightedIds(drop.掉落组))
      EXPECT_TRUE(item == 0 || 道具资源::Items.ContainsKey(item)) << drop.ID << " drops " << item;
  for (const auto& character : 角色::Items)
    EXPECT_TRUE(character.金币掉落 == 0 || 掉落组::Items.ContainsKey(character.金币掉落)) << character.编号;
}

TEST(References, EndlessRoadBlocksExistButTheTwelveKnownGaps) {
  std::set<int> named, missing;
  for (const auto& terrain : 征服之路模块::Items) {
    for (int block : Ints(terrain.地块生成组, ';')) {
      named.insert(block);
      if (!关卡模块::Items.ContainsKey(block)) missing.insert(block);
    }
  }
  // Three runs of four make the twelve gaps. They are the last entries of some terrain lists.
  EXPECT_EQ(std::vector<int>(missing.begin(), missing.end()),
            Runs({{100206, 100209}, {100305, 100308}, {100405, 100408}}));
  // The reverse direction: every endless-road block that has a row must be reachable from some
  // terrain.
  for (int key : 关卡模块::Items.Keys())
    if (key >= 100000) {
      EXPECT_TRUE(named.contains(key)) << key;
    }
}

TEST(References, EffectsBelongToTheirCharactersAndTrainingNamesRealEffects) {
  for (const auto& effect : 特效::Items) {
    int character = 0;
    ASSERT_TRUE(Cells::ParseInt(effect.适用角色, character)) << effect.编号;
    // The last digit numbers the effect within its character: 101233 / 10 = 10123. The cell naming
    // the character is text and has to agree with the id.
    EXPECT_EQ(effect.编号 / 10, character);
    EXPECT_TRUE(角色::Items.ContainsKey(character)) << effect.编号;
  }
  for (const auto& training : 基础训练::Items) {
    EXPECT_TRUE(角色::Items.ContainsKey(training.兵种));
    for (int effect : {training.体质影响效果, training.攻击影响效果, training.敏捷影响效果})
      EXPECT_TRUE(特效::Items.ContainsKey(effect)) << effect;
  }
  for (const auto& skill : 训练营::Items) {
    EXPECT_TRUE(角色::Items.ContainsKey(skill.兵种id));
    EXPECT_TRUE(特效::Items.ContainsKey(skill.特效id)) << skill.Id;
    EXPECT_EQ(skill.特效id / 10, skill.兵种id);
    // Prerequisites must belong to the skill's own character, so 101023 is acceptable for a skill
    // of 10102 but not for one of 10103.
    for (int required : Ints(skill.前置属性, ';')) {
      EXPECT_TRUE(特效::Items.ContainsKey(required)) << skill.Id;
      EXPECT_EQ(required / 10, skill.兵种id);
    }
  }
}
