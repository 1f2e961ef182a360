// The table family: build at first use, lookups that never insert, and cell reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/data/tables/cells.h"
#include "game/data/tables/config_tables.h"

using namespace ConfigTables;

// Addresses are compared rather than contents: every route to a row must give the same stored
// object. A rebuild on a later use could move the rows and break code that kept a pointer.
TEST(Table, LaterUsesSeeTheRowsOfTheFirstBuild) {
  const ConfigData::关卡Data* first = 关卡::Items.Find(7);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, 关卡::Items.Find(7));
  EXPECT_EQ(first, &关卡::Items[7]);
  EXPECT_EQ(&*关卡::Items.begin(), 关卡::Items.Find(0));
}

TEST(Table, AbsentKeyReportsAbsenceAndNeverInserts) {
  const size_t count = 角色::Items.Count();
  engine::Log::Capture capture;
  EXPECT_FALSE(角色::Items.ContainsKey(999));
  EXPECT_EQ(角色::Items.Find(999), nullptr);
  // Starts at a real row, so the null check below proves that a failed TryGetValue overwrites the
  // caller's pointer.
  const ConfigData::角色Data* row = &角色::Items[101];
  EXPECT_FALSE(角色::Items.TryGetValue(999, row));
  EXPECT_EQ(row, nullptr);
  EXPECT_TRUE(capture.Lines().empty()) << "asking whether a key is there is not an error";

  // Indexing is the lookup that logs, so it comes after the check for an empty capture. It yields
  // a neutral row, readable without a null test but not stored: the count stays the same and 999
  // is still absent.
  const ConfigData::角色Data& neutral = 角色::Items[999];
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "角色配置表中找不到id = 999"));
  EXPECT_EQ(neutral.编号, 0);
  EXPECT_EQ(neutral.价格, "0");
  EXPECT_EQ(neutral.生命值, 0.0f);
  EXPECT_EQ(neutral.金币掉落, 0);
  EXPECT_EQ(角色::Items.Count(), count);
  EXPECT_FALSE(角色::Items.ContainsKey(999));
}

TEST(Table, KeyZeroIsARowOfExactlyTheFourLevelTables) {
  EXPECT_TRUE(关卡::Items.ContainsKey(0));
  EXPECT_TRUE(角色成长::Items.ContainsKey(0));
  EXPECT_TRUE(训练营消耗::Items.ContainsKey(0));
  EXPECT_TRUE(飞机升级::Items.ContainsKey(0));
  // In these seventeen tables a lookup of 0 must miss. The hits are counted together, so a failure
  // tells how many tables changed but not which.
  const std::vector<bool> others = {
      事件::Items.ContainsKey(0),     事件列表::Items.ContainsKey(0),   关卡模块::Items.ContainsKey(0),
      召唤值::Items.ContainsKey(0),   基础训练::Items.ContainsKey(0),   对象组生成::Items.ContainsKey(0),
      对象组路径::Items.ContainsKey(0), 征服之路模块::Items.ContainsKey(0), 征服之路生成::Items.ContainsKey(0),
      掉落组::Items.ContainsKey(0),   特效::Items.ContainsKey(0),       角色::Items.ContainsKey(0),
      训练营::Items.ContainsKey(0),   道具使用::Items.ContainsKey(0),   道具资源::Items.ContainsKey(0),
      飞机::Items.ContainsKey(0),     飞机武器::Items.ContainsKey(0)};
  EXPECT_EQ(std::count(others.begin(), others.end(), true), 0);
}

// The first row wins: key 1 keeps 15 and the later 99 is discarded. A local table is used so that
// the shared one is not touched.
TEST(Table, ASecondRowUnderATakenKeyIsDroppedAndLogged) {
  TableData<ConfigData::召唤值Data> table("召唤值", 2, ConfigData::召唤值Data(0, 0));
  engine::Log::Capture capture;
  table.Add(1, 1, 15);
  table.Add(1, 1, 99);
  EXPECT_EQ(table.Count(), 1u);
  EXPECT_EQ(table.Find(1)->值, 15);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "召唤值配置表中id重复"));
}

TEST(Table, FreshBuildsMatchTheSharedTables) {
  EXPECT_EQ(BuildAllTables(), 1687u);
  TableData<ConfigData::特效Data> effects = Build特效();
  EXPECT_EQ(effects.Keys(), 特效::Items.Keys());
  EXPECT_NE(effects.Find(1011), 特效::Items.Find(1011));
  EXPECT_EQ(effects.Find(1011)->公式, 特效::Items.Find(1011)->公式);
}

// ---- Cells ----------------------------------------------------------------------------------

namespace Cells = ConfigTables::Cells;

// Each separator adds a piece, so "1;;2" gives three, and even empty text gives one. Positions are
// kept this way, and rejecting the gaps is left to the number parsers.
TEST(Cells, SplitKeepsEmptyPieces) {
  EXPECT_EQ(Cells::Split("1;;2", ';'), (std::vector<std::string_view>{"1", "", "2"}));
  EXPECT_EQ(Cells::Split("1;2;", ';'), (std::vector<std::string_view>{"1", "2", ""}));
  EXPECT_EQ(Cells::Split("100,300", ','), (std::vector<std::string_view>{"100", "300"}));
  EXPECT_EQ(Cells::Split("", ';'), (std::vector<std::string_view>{""}));
  int value = 0;
  EXPECT_FALSE(Cells::ParseInt(Cells::Split("1;;2", ';')[1], value));
  EXPECT_TRUE(Cells::IsNone("0"));
  EXPECT_FALSE(Cells::IsNone("0;"));
}

TEST(Cells, IntegerPieces) {
  struct Case {
    const char* piece;
    bool ok;
    int value;
  };
  // Blanks around a number are accepted, blanks inside it are not, and at most one sign may lead.
  // The lowest int is written as -2147483647 - 1 because C++ has no negative literals and
  // 2147483648 does not fit an int.
  for (const Case& c : std::vector<Case>{{" 12 ", true, 12},
                                         {"+5", true, 5},
                                         {"-108", true, -108},
                                         {"\t7\n", true, 7},
                                         {"2147483647", true, 2147483647},
                                         {"-2147483648", true, -2147483647 - 1},
                                         {"2147483648", false, 0},
                                         {"", false, 0},
                                         {" ", false, 0},
                                         {"+", false, 0},
                                         {"+-1", false, 0},
                                         {"1 2", false, 0},
                                         {"12a", false, 0},
                                         {"1.5", false, 0}}) {
    int value = -1;
    EXPECT_EQ(Cells::ParseInt(c.piece, value), c.ok) << '"' << c.piece << '"';
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.piece;
    }
    if (!c.ok) {
      EXPECT_EQ(value, -1) << "a failed parse leaves the value alone: " << c.piece;
    }
  }
}

TEST(Cells, FloatPieces) {
  float value = 0;
  EXPECT_TRUE(Cells::ParseFloat("-108", value));
  EXPECT_EQ(value, -108.0f);
  EXPECT_TRUE(Cells::ParseFloat(" +50.5 ", value));
  EXPECT_EQ(value, 50.5f);
  EXPECT_FALSE(Cells::ParseFloat("1e3", value));
  EXPECT_FALSE(Cells::ParseFloat("1,5", value));
  EXPECT_FALSE(Cells::ParseFloat("", value));
  // Words the number reader would otherwise take, and a value too large for a float.
  for (const std::string& notANumber :
       std::vector<std::string>{"nan", "-nan", "inf", "-inf", "Infinity", "1" + std::string(40, '0') + ".5"}) {
    // Set again for each word, so that every failed parse is checked against a known value. The
    // long number is about 1e40, past the float limit of roughly 3.4e38.
    value = 7;
    EXPECT_FALSE(Cells::ParseFloat(notANumber, value)) << notANumber;
    EXPECT_EQ(value, 7.0f) << notANumber;
  }
}

// An entry is taken while r is not above the running sum of weights. With weights 90 and 10, r
// from 0 to 90 gives 0, which is 91 values, and 91 to 99 gives 1101, which is nine. The last entry
// pays for the first one's additional value.
TEST(Cells, WeightedDrawGivesTheFirstEntryOneValueMore) {
  std::vector<Cells::WeightedEntry> entries;
  ASSERT_TRUE(Cells::ParseWeighted("0,90;1101,10", entries));
  ASSERT_EQ(Cells::TotalWeight(entries), 100);
  EXPECT_EQ(Cells::DrawWeighted(entries, 0), 0);
  EXPECT_EQ(Cells::DrawWeighted(entries, 90), 0);
  EXPECT_EQ(Cells::DrawWeighted(entries, 91), 1101);
  EXPECT_EQ(Cells::DrawWeighted(entries, 99), 1101);

  // A last entry of weight 1 is out of reach: the first sum is 99, and r goes no higher than 99.
  ASSERT_TRUE(Cells::ParseWeighted("10,99;9,1", entries));
  for (int r = 0; r < 100; ++r) EXPECT_EQ(Cells::DrawWeighted(entries, r), 10) << r;

  ASSERT_TRUE(Cells::ParseWeighted(掉落组::Items[301].掉落组, entries));
  ASSERT_EQ(Cells::TotalWeight(entries), 500);
  // The same bounds on a real cell: 450 still belongs to 14, so 15 gets 451 to 499, which is 49
  // values.
  int nothing = 0, item15 = 0;
  for (int r = 0; r < 500; ++r) {
    nothing += Cells::DrawWeighted(entries, r) == 0;
    item15 += Cells::DrawWeighted(entries, r) == 15;
  }
  EXPECT_EQ(nothing, 151);
  EXPECT_EQ(item15, 49);
  EXPECT_EQ(Cells::DrawWeighted(entries, 451), 15);
  EXPECT_EQ(Cells::DrawWeighted(entries, 450), 14);
}

TEST(Cells, WeightedListsThatDrawNothingOrFailToParse) {
  std::vector<Cells::WeightedEntry> entries;
  ASSERT_TRUE(Cells::ParseWeighted("1101,10", entries));
  engine::Random::Seed(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Cells::DrawWeighted(entries), 1101);

  ASSERT_TRUE(Cells::ParseWeighted("5,0", entries));
  engine::Random::Seed(7);
  // This copies the generator, so the later comparison is of its state and would reveal even one
  // draw.
  const auto before = engine::Random::Engine();
  EXPECT_EQ(Cells::DrawWeighted(entries), 0);
  EXPECT_EQ(engine::Random::Engine(), before) << "a total of 0 asks the random source for nothing";
  EXPECT_EQ(Cells::DrawWeighted({}, 0), 0);

  // One bad piece rejects the whole list, including good entries before it. On the first pass the
  // vector still holds the 5,0 entry, so a failure must also clear old content.
  for (const char* bad : {"1101", "1101,10;", "1101,10;;5,5", "a,1", "1,2,3", ""}) {
    EXPECT_FALSE(Cells::ParseWeighted(bad, entries)) << bad;
    EXPECT_TRUE(entries.empty()) << bad;
  }
}
