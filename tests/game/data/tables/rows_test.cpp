// Every table's size and key order, and the rows and cells the designers quote.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/data/tables/config_tables.h"
#include "keys.h"

using namespace ConfigTables;

// Sizes are checked apart from the keys so that a lost or doubled row is reported under its
// table's name.
TEST(Rows, EveryTableHasItsRowCount) {
  struct Count {
    const char* table;
    size_t rows;
    size_t expected;
  };
  const std::vector<Count> counts = {
      {"事件", 事件::Items.Count(), 155},           {"事件列表", 事件列表::Items.Count(), 15},
      {"关卡", 关卡::Items.Count(), 101},           {"关卡模块", 关卡模块::Items.Count(), 279},
      {"召唤值", 召唤值::Items.Count(), 30},        {"基础训练", 基础训练::Items.Count(), 8},
      {"对象组生成", 对象组生成::Items.Count(), 246}, {"对象组路径", 对象组路径::Items.Count(), 83},
      {"征服之路模块", 征服之路模块::Items.Count(), 121}, {"征服之路生成", 征服之路生成::Items.Count(), 30},
      {"掉落组", 掉落组::Items.Count(), 23},        {"特效", 特效::Items.Count(), 177},
      {"角色", 角色::Items.Count(), 50},            {"角色成长", 角色成长::Items.Count(), 121},
      {"训练营", 训练营::Items.Count(), 19},        {"训练营消耗", 训练营消耗::Items.Count(), 151},
      {"道具使用", 道具使用::Items.Count(), 10},     {"道具资源", 道具资源::Items.Count(), 25},
      {"飞机", 飞机::Items.Count(), 7},             {"飞机升级", 飞机升级::Items.Count(), 32},
      {"飞机武器", 飞机武器::Items.Count(), 4}};
  size_t total = 0;
  for (const Count& c : counts) {
    EXPECT_EQ(c.rows, c.expected) << c.table;
    total += c.rows;
  }
  // Adds up the actual rows, so changing one expected count above also means changing this sum.
  EXPECT_EQ(total, 1687u);
}

TEST(Rows, AscendingTablesWalkInKeyOrder) {
  EXPECT_EQ(关卡::Items.Keys(), Runs({{0, 100}}));
  // Each gap is one wider than the one before: 4, 5, 6 and so on up to 31 between 462 and 493. The
  // final 999999 breaks the pattern and serves as the open end.
  EXPECT_EQ(征服之路生成::Items.Keys(),
            (std::vector<int>{3,   7,   12,  18,  25,  33,  42,  52,  63,  75,  88,  102, 117, 133, 150,
                              168, 187, 207, 228, 250, 273, 297, 322, 348, 375, 403, 432, 462, 493, 999999}));
  // One starting terrain and then four per band: band 1 has 10 to 13 and band 30 has 300 to 303,
  // which makes 1 + 30 x 4 = 121 rows.
  std::vector<int> terrains = {1};
  for (int band = 1; band <= 30; ++band) terrains = Concat({terrains, Runs({{band * 10, band * 10 + 3}})});
  EXPECT_EQ(征服之路模块::Items.Keys(), terrains);
  EXPECT_EQ(关卡模块::Items.Keys(),
            Runs({{1, 9},       {11, 18},     {99, 99},     {100, 105},   {110, 114},   {120, 125},
                  {200, 206},   {210, 214},   {220, 224},   {300, 305},   {310, 315},   {320, 327},
                  {400, 405},   {410, 413},   {420, 423},   {500, 507},   {510, 514},   {520, 524},
                  {600, 605},   {610, 612},   {620, 621},   {700, 705},   {710, 712},   {720, 722},
                  {800, 805},   {900, 905},   {1000, 1005}, {1100, 1109}, {1200, 1205}, {1300, 1305},
                  {1400, 1405}, {1500, 1509}, {100000, 100014}, {100100, 100164}, {100200, 100205},
                  {100300, 100304}, {100400, 100404}}));
  // The 59 enemy effects recur for the two other sides at fixed distances, 1011 as 101011 and
  // 201011, which gives 3 x 59 = 177 rows.
  const std::vector<int> enemy = Runs({{1011, 1018}, {1021, 1028}, {1031, 1038}, {1111, 1117}, {1121, 1127},
                                       {1211, 1217}, {1221, 1227}, {1231, 1237}});
  EXPECT_EQ(特效::Items.Keys(), Concat({enemy, Offset(enemy, 100000), Offset(enemy, 200000)}));
  EXPECT_EQ(角色::Items.Keys(),
            Runs({{101, 105}, {111, 112}, {121, 123}, {201, 212}, {301, 305}, {401, 402}, {10101, 10105},
                  {10111, 10112}, {10121, 10123}, {10201, 10202}, {20101, 20104}, {20111, 20112},
                  {20121, 20123}}));
  EXPECT_EQ(角色成长::Items.Keys(), Runs({{0, 120}}));
  EXPECT_EQ(训练营::Items.Keys(), Runs({{1, 19}}));
  EXPECT_EQ(训练营消耗::Items.Keys(), Runs({{0, 150}}));
  EXPECT_EQ(道具资源::Items.Keys(), Runs({{1, 20}, {100, 104}}));
  EXPECT_EQ(道具使用::Items.Keys(), Runs({{11, 20}}));
  EXPECT_EQ(飞机::Items.Keys(), Runs({{1, 7}}));
  // Level 100 follows 30 directly; the levels between have no row, so code must not assume a
  // continuous range.
  EXPECT_EQ(飞机升级::Items.Keys(), Concat({Runs({{0, 30}}), {100}}));
  EXPECT_EQ(飞机武器::Items.Keys(), Runs({{1, 4}}));
  EXPECT_EQ(召唤值::Items.Keys(), Runs({{1, 30}}));
  EXPECT_EQ(基础训练::Items.Keys(), (std::vector<int>{10101, 10102, 10103, 10111, 10112, 10121, 10122, 10123}));
  // The boss drop groups carry the boss character's own number and come after the smaller ids.
  EXPECT_EQ(掉落组::Items.Keys(), Concat({{101, 102, 103, 104, 111, 112, 121, 122, 123, 201, 301, 302, 303, 304},
                                         {20101, 20102, 20103, 20104, 20111, 20112, 20121, 20122, 20123}}));
  EXPECT_EQ(事件列表::Items.Keys(),
            (std::vector<int>{101, 201, 301, 401, 402, 501, 502, 601, 602, 701, 702, 801, 802, 901, 1001}));
}

// These tables are not sorted by key. Their walk order is the order of the source rows, and a
// container that sorted them would fail here.
TEST(Rows, UnorderedTablesKeepTheirSourceOrder) {
  // The 1401 to 1502 events stand between 30115 and 40101, although their numbers are larger.
  EXPECT_EQ(事件::Items.Keys(),
            Runs({{10101, 10120},   {20101, 20115},   {30101, 30115},   {140101, 140112}, {140201, 140207},
                  {150101, 150102}, {150201, 150202}, {40101, 40113},   {40201, 40207},   {50101, 50102},
                  {50201, 50202},   {60101, 60109},   {60201, 60213},   {70101, 70103},   {70201, 70214},
                  {80101, 80103},   {80201, 80202},   {90101, 90103},   {100101, 100111}}));

  // The five lists from here to the mixed groups are shared by both tables below, which hold the
  // same blocks in different places.
  const std::vector<int> groups = Runs({{1101, 1105}, {1111, 1112}, {1121, 1123}, {1201, 1206}, {1211, 1212},
                                        {1221, 1222}, {1231, 1231}});
  const std::vector<int> later = {2101, 2102, 2103, 2105, 2111, 2112, 2122, 2201, 3101, 3102,
                                  3103, 3105, 3111, 3112, 3122, 3201, 4101, 4102, 4103, 4111,
                                  4112, 4122, 5101, 5102, 5103, 5111, 5112, 5122};
  const std::vector<int> bosses = {80101, 80102, 80103, 80111, 80112, 80121, 80122, 80123};
  const std::vector<int> mixed = {2101121, 2101131, 3101122, 3101221, 3101231, 4101123, 4101222, 4101232,
                                  4101321, 5101124, 5101223, 5101322, 5101232, 5101421, 5102332};
  // The bosses come before the mixed groups here, but near the end in the spawn table.
  EXPECT_EQ(对象组路径::Items.Keys(),
            Concat({Runs({{1000, 1003}}), groups, Runs({{1301, 1305}, {1401, 1402}}), later, bosses, mixed}));

  // The groups that also exist as chance spawns. Adding 10000, 20000 or 30000 to the group gives
  // its low, medium or high chance point.
  const std::vector<int> chance = {1101, 1102, 1103, 1104, 1105, 1111, 1112, 1121, 1122, 1123, 1201,
                                   1202, 2101, 2102, 2103, 2105, 2111, 2112, 2122, 2201, 3101, 3102,
                                   3103, 3105, 3111, 3112, 3122, 3201, 4101, 4102, 4103, 4111, 4112};
  // Mixed groups already have seven digits, so their chance points use a larger distance: 2101121
  // becomes 12101121. The five-unit points 15101 to 15122 and 14122 have a single chance form and
  // are listed by hand.
  EXPECT_EQ(对象组生成::Items.Keys(),
            Concat({Runs({{1, 33}, {100, 105}}), groups, Runs({{1300, 1305}, {1401, 1402}}), later, mixed,
                    Offset(chance, 10000), Offset(chance, 20000), Offset(chance, 30000),
                    {14122, 15101, 15102, 15103, 15111, 15112, 15122}, bosses,
                    {90100, 91100, 92100, 93100, 94100, 95100}, Offset(mixed, 10000000)}));
}

// Stage 0 is a filler row that still carries the texts of stage 1, so the table's 101 rows cover
// 100 real stages.
TEST(Rows, Stages) {
  const auto& placeholder = 关卡::Items[0];
  EXPECT_EQ(placeholder.大小, 0);
  EXPECT_EQ(placeholder.关卡名, "Level_name_1");
  EXPECT_EQ(placeholder.关卡说明, "Level_name_TXT_1");
  // Pointers let one check run over four differently named cells without copying their text.
  for (const std::string* cell : {&placeholder.配置, &placeholder.补充地块, &placeholder.特效, &placeholder.敌人兵种})
    EXPECT_EQ(*cell, "0");
  EXPECT_EQ(placeholder.新兵种, 0);

  EXPECT_EQ(关卡::Items[1].配置, "100,101,102,103");
  // Effects are pairs of effect and level joined by '#': here 201233 at level 120 and 201235 at
  // level 30.
  EXPECT_EQ(关卡::Items[1].特效, "201233,120#201235,30");
  EXPECT_EQ(关卡::Items[3].特效, "0");
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. The pair 201037,2 occurs twice in the cell and both copies have to stay.
  EXPECT_EQ(关卡::Items[7].特效.rfind("201033,2#201035,2#201037,2#201037,2#1013,1#1011,1", 0), 0u);
  EXPECT_EQ(关卡::Items[10].关卡名, "Level_name_10");
  const auto& stage11 = 关卡::Items[11];
  // The display texts start over after ten stages, so stage 11 shows the name of stage 1 and a
  // name does not identify a stage.
  EXPECT_EQ(stage11.关卡名, "Level_name_1");
  EXPECT_EQ(stage11.关卡说明, "Level_name_TXT_1");
  EXPECT_EQ(stage11.大小, 1);
  EXPECT_EQ(stage11.特效.rfind("201011,3#201013,3#201015,3#1013,3#1011,3", 0), 0u);
  EXPECT_TRUE(stage11.特效.ends_with("#1237,3"));
  EXPECT_EQ(关卡::Items[12].大小, 0);
  // Stages 20 and 21 end on the same effect level although a new group of ten begins between them.
  EXPECT_TRUE(关卡::Items[20].特效.ends_with(",6"));
  EXPECT_TRUE(关卡::Items[21].特效.ends_with(",6"));
  EXPECT_EQ(关卡::Items[100].配置, "800,801,802,803,804,805");
  EXPECT_TRUE(关卡::Items[100].特效.ends_with("#1237,30"));
  EXPECT_EQ(关卡::Items[100].大小, 1);
  for (int stage = 1; stage <= 100; ++stage) {
    EXPECT_EQ(关卡::Items[stage].补充地块, "99") << stage;
    EXPECT_EQ(关卡::Items[stage].敌人兵种, "0") << stage;
  }
  // Collected in stage order, which is not id order: 10122 arrives before 10111. The stages
  // themselves are covered by the unlock lookups of Helper.
  std::vector<int> unlocks;
  for (const auto& stage : 关卡::Items)
    if (stage.新兵种 != 0) unlocks.push_back(stage.新兵种);
  EXPECT_EQ(unlocks, (std::vector<int>{10101, 10102, 10103, 10122, 10111, 10112, 10121, 10123}));
}

// The file names cannot be computed from the id: 9 carries a "(1)", 1108 a "(5)", and some have a
// start or end suffix. The path must come from the table.
TEST(Rows, StageBlockPaths) {
  const std::vector<std::pair<int, std::string>> paths = {
      {1, "GroundBlocklevel0-0start"},  {9, "GroundBlocklevel0-4 (1)"},      {99, "GroundBlocklevel00"},
      {105, "GroundBlocklevel001-1end"}, {114, "GroundBlocklevel001a-4end"}, {125, "GroundBlocklevel001b-4end"},
      {1108, "GroundBlocklevel11-3 (5)end"}, {100000, "GroundBlock00-00start"}, {100164, "GroundBlock01-64start"}};
  for (const auto& [id, name] : paths) EXPECT_EQ(关卡模块::Items[id].模块路径, "Prefabs/GroundBlocks/" + name);
}

TEST(Rows, Events) {
  const char* kinds = "0 2 0 1 1 0 1 1 0 1 0 1 2 6 4 5 0 2 0 1";
  std::string walked;
  // The space after each number also follows the last one, which is why the expected text gets one
  // more space.
  for (int id = 10101; id <= 10120; ++id) walked += std::to_string(事件::Items[id].事件) + " ";
  EXPECT_EQ(walked, std::string(kinds) + " ");
  // Twelve characters cover exactly the first two ids with their separators.
  EXPECT_EQ(事件列表::Items[101].事件列表.substr(0, 12), "10101;10102;");
  EXPECT_EQ(事件列表::Items[1001].事件列表,
            "100101;100102;100103;100104;100105;100106;100107;100108;100109;100110;100111");
  EXPECT_EQ(事件列表::Items[501].事件列表, "50101;50102");
  EXPECT_EQ(事件::Items[50101].参数, "0;0;1;-108;108");
  EXPECT_EQ(事件::Items[50102].事件, 1);

  // These rows show that the parameter's layout depends on the kind of event: a single number, a
  // letter with a count, or a longer list with its own inner commas.
  const auto& remove = 事件::Items[10114];
  EXPECT_EQ(remove.事件, 6);
  EXPECT_EQ(remove.参数, "0");
  EXPECT_EQ(remove.等待时间, 100);
  const auto& spawn = 事件::Items[10116];
  EXPECT_EQ(spawn.事件, 5);
  EXPECT_EQ(spawn.参数, "A;1");
  EXPECT_EQ(spawn.等待时间, 2000);
  EXPECT_EQ(事件::Items[10117].参数, "3;20121,101,102;0;50;200");

  int byKind[7] = {};
  int selectsAt500 = 0;
  for (const auto& event : 事件::Items) {
    // Fatal bounds, because the value indexes the seven counters below.
    ASSERT_GE(event.事件, 0);
    ASSERT_LE(event.事件, 6);
    ++byKind[event.事件];
    // The comparison counts as 0 or 1, so this tallies the kind-0 events that wait 500.
    selectsAt500 += event.事件 == 0 && event.等待时间 == 500;
  }
  // The counters add up to the table's 155 rows. Kind 3 is allowed by the range but has no rows.
  EXPECT_EQ(std::vector<int>(byKind, byKind + 7), (std::vector<int>{49, 66, 13, 0, 12, 12, 3}));
  EXPECT_EQ(selectsAt500, 41);
}

// Spaces at either end, a missing space after a comma and typographic characters are part of the
// text. Trimming or normalising the cells would break these lines.
TEST(Rows, TextsKeepEveryByte) {
  EXPECT_EQ(事件::Items[10107].参数, "What can you do if I tell you , my little cutie?");
  // The three escaped bytes are the UTF-8 form of the curly apostrophe, which a plain one must not
  // replace.
  EXPECT_EQ(事件::Items[10110].参数, "Well, let\xE2\x80\x99s see.");
  EXPECT_EQ(事件::Items[10120].参数, "Come on,baby");
  EXPECT_EQ(事件::Items[60207].参数, " Tell me what happened");
  EXPECT_EQ(事件::Items[70211].参数, "Are you blind? ");
  // Written as bytes so that the full-width brackets cannot be confused with ASCII ones in an
  // editor.
  EXPECT_EQ(特效::Items[1011].效果, "\xE6\x94\xBB\xE5\x87\xBB\xE6\x8F\x90\xE5\x8D\x87\xEF\xBC\x88"
                                   "\xE5\x9B\xBA\xE5\xAE\x9A\xE5\x80\xBC\xEF\xBC\x89");  // 攻击提升（固定值）
  EXPECT_EQ(特效::Items[1127].效果, "走开\xEF\xBC\x81附加力量");
  // The literal is split after the escape because the digit 5 would otherwise be read as part of
  // the hexadecimal number.
  EXPECT_EQ(对象组生成::Items[5].说明, "转折向下\xEF\xBC\x8C" "5个金币点");
  EXPECT_EQ(对象组生成::Items[100].说明, "随机哥布林1~5战力");
  EXPECT_EQ(对象组生成::Items[8].说明, "水平+转折，5个金币点");
  bool ellipsis = false;
  // One match is enough; the flag stays set once any event text contains the three-byte ellipsis.
  for (const auto& event : 事件::Items) ellipsis |= event.参数.find("\xE2\x80\xA6") != std::string::npos;
  EXPECT_TRUE(ellipsis) << "some line carries the ellipsis character";
}

TEST(Rows, SpawnPointsObjectGroupsAndDrops) {
  // Entry 0 is the empty draw. Both weights add up to 100, so group 1101 appears in 10, 45 and 80
  // of 100 draws at the three points.
  EXPECT_EQ(对象组生成::Items[11101].对象组权重, "0,90;1101,10");
  EXPECT_EQ(对象组生成::Items[21101].对象组权重, "0,55;1101,45");
  EXPECT_EQ(对象组生成::Items[31101].对象组权重, "0,20;1101,80");
  // Equal weights of 10 make the spawn an even chance. This differs from the low, medium and high
  // points above, although all of them are chance spawns.
  EXPECT_EQ(对象组生成::Items[12101121].对象组权重, "0,10;2101121,10");
  EXPECT_EQ(对象组生成::Items[14122].对象组权重, "0,10;4122,10");
  // Three equal weights choose evenly among the groups and leave no empty draw.
  EXPECT_EQ(对象组生成::Items[1300].对象组权重, "1301,10;1302,10;1303,10");
  EXPECT_EQ(对象组生成::Items[1304].对象组权重, "1304,11");
  EXPECT_EQ(对象组生成::Items[1305].对象组权重, "1305,11");
  EXPECT_EQ(对象组生成::Items[1101].对象组权重, "1101,10");
  // Two weights of 50 and seven of 10 add up to 170, not 100, so weights must be read relative to
  // their sum. Zero stays first and 1007 precedes 1000, as in the source cell.
  EXPECT_EQ(对象组生成::Items[33].对象组权重,
            "0,50;1007,50;1000,10;1001,10;1002,10;1003,10;1004,10;1005,10;1006,10");
  // The copy number sits in the thousands here and in the units there: 92100 repeats 102, in both
  // weights and description.
  for (int copy = 0; copy < 6; ++copy) {
    EXPECT_EQ(对象组生成::Items[90100 + 1000 * copy].对象组权重, 对象组生成::Items[100 + copy].对象组权重);
    EXPECT_EQ(对象组生成::Items[90100 + 1000 * copy].说明, 对象组生成::Items[100 + copy].说明);
  }
  // The same group is described once per chance form, with a prefix naming how likely it is.
  EXPECT_EQ(对象组生成::Items[1101].说明, "1哥布林战士");
  EXPECT_EQ(对象组生成::Items[11101].说明, "低概率出现：1哥布林战士");
  EXPECT_EQ(对象组生成::Items[21101].说明, "中概率出现：1哥布林战士");
  EXPECT_EQ(对象组生成::Items[31101].说明, "高概率出现：1哥布林战士");
  EXPECT_EQ(对象组生成::Items[15101].说明, "概率出现：5哥布林战士");
  EXPECT_EQ(对象组生成::Items[80101].说明, "boss哥布林战士");
  EXPECT_EQ(对象组生成::Items[2101121].说明, "2哥布林1战士1射手");
  EXPECT_EQ(对象组生成::Items[12101121].说明, "概率出现：2哥布林1战士1射手");

  // The ids give no rule for the paths: 2101 leads to a name ending in 10-12 and boss 80121 to one
  // with B12.
  const std::vector<std::pair<int, std::string>> paths = {
      {1000, "Prefabs/BonusGroup/ItemGroup-Barrel"},    {1003, "Prefabs/BonusGroup/ItemGroup-ExplodeTyre"},
      {1101, "Prefabs/EnemyGroup/EnemyGroup1-10-1"},    {2101, "Prefabs/EnemyGroup/EnemyGroup2-10-12"},
      {5122, "Prefabs/EnemyGroup/EnemyGroup5-12-25"},   {80121, "Prefabs/EnemyGroup/EnemyGroup1-B12-1"},
      {2101121, "Prefabs/EnemyGroup/EnemyGroup2-10-11-21"}, {5101232, "Prefabs/EnemyGroup/EnemyGroup5-10-13-32"}};
  for (const auto& [id, path] : paths) EXPECT_EQ(对象组路径::Items[id].对象组路径, path) << id;

  // Weights again add up to no round total: 200 + 5 + 1 + 1 + 1 = 208, so item 1 comes up in 200
  // of 208 draws.
  EXPECT_EQ(掉落组::Items[101].掉落组, "1,200;100,5;101,1;102,1;103,1");
  // Begins with the empty entry: 150 of 500 draws drop nothing.
  EXPECT_EQ(掉落组::Items[301].掉落组, "0,150;1,50;2,50;11,50;12,50;13,50;14,50;15,50");
  EXPECT_EQ(掉落组::Items[304].掉落组, "103,50");
  EXPECT_EQ(掉落组::Items[20123].掉落组, "10,99;9,1");
  EXPECT_EQ(掉落组::Items[20123].说明, "BOSS巨魔巫师掉落");
}

TEST(Rows, EndlessRoadAndSummonValues) {
  EXPECT_EQ(征服之路模块::Items[1].地形, "起点");
  EXPECT_EQ(征服之路模块::Items[1].地块生成组,
            "100000;100001;100002;100003;100004;100005;100006;100007;100008;100009;100010;100011;100012;"
            "100013;100014");
  // The first and last bands use the opening and closing runs of the same 1001xx blocks.
  EXPECT_EQ(征服之路模块::Items[10].地块生成组, "100100;100101;100102;100103;100104;100105;100106");
  EXPECT_EQ(征服之路模块::Items[300].地块生成组, "100158;100159;100160;100161;100162;100163;100164");
  // This list ends with 100206, which has no block row. The cell is kept as written and the
  // reference test lists it among the known gaps.
  EXPECT_EQ(征服之路模块::Items[241].地块生成组, "100200;100201;100202;100203;100204;100206");
  EXPECT_EQ(征服之路模块::Items[13].地块生成组, "100400;100401;100402;100403;100404");
  // Bands 1 and 23 share the same exit blocks; band 24 below is the one that ends with a different
  // block.
  EXPECT_EQ(征服之路模块::Items[233].地块生成组, 征服之路模块::Items[13].地块生成组);
  EXPECT_EQ(征服之路模块::Items[243].地块生成组, "100400;100401;100402;100403;100405");
  EXPECT_EQ(征服之路模块::Items[302].地块生成组, "100300;100301;100302;100303;100308");
  EXPECT_EQ(征服之路模块::Items[303].地形, "30级山洞出口");
  EXPECT_EQ(征服之路模块::Items[11].地形, "1级山洞入口");
  // The open-ended last row leads to terrain band 300. Its distance is fifteen times the previous
  // row's key, 493 x 15 = 7395, just as key 7 has 3 x 15 = 45.
  const auto& last = 征服之路生成::Items[999999];
  EXPECT_EQ(last.模组十位, 300);
  EXPECT_EQ(last.对应米数, 7395);
  EXPECT_EQ(征服之路生成::Items[3].模组十位, 10);
  EXPECT_EQ(征服之路生成::Items[7].对应米数, 45);
  EXPECT_EQ(征服之路生成::Items[493].模组十位, 290);

  // The value is 10 + 5n up to a ceiling of 100: 17 gives 95, 18 reaches 100, and later rows stay
  // there.
  const std::vector<std::pair<int, int>> values = {{1, 15}, {2, 20}, {17, 95}, {18, 100}, {19, 100}, {30, 100}};
  for (const auto& [n, value] : values) EXPECT_EQ(召唤值::Items[n].值, value) << n;
  // Row 30 is the last, so a larger number has no row of its own and needs handling before the
  // lookup.
  EXPECT_FALSE(召唤值::Items.ContainsKey(31));
}

// A price of "0" means not for sale. The eight characters left over are the same ones that have
// basic training rows.
TEST(Rows, Characters) {
  std::vector<int> onSale;
  for (const auto& row : 角色::Items)
    if (row.价格 != "0") onSale.push_back(row.编号);
  EXPECT_EQ(onSale, (std::vector<int>{10101, 10102, 10103, 10111, 10112, 10121, 10122, 10123}));
  // Base prices are small factors; the growth row of the level supplies the thousands, so 1
  // becomes 1000 at level 0.
  EXPECT_EQ(角色::Items[10101].价格, "1");
  EXPECT_EQ(角色::Items[10111].价格, "10");
  EXPECT_EQ(角色::Items[10123].价格, "4");
  EXPECT_EQ(角色::Items[10101].复活时间, 5000);
  EXPECT_EQ(角色::Items[10112].复活时间, 10000);
  EXPECT_EQ(角色::Items[10121].复活时间, 6000);

  const auto& archer = 角色::Items[102];
  EXPECT_EQ(archer.角色, "Object_102");
  EXPECT_EQ(archer.种族, 1);
  // Exact comparison works for the float cells because table and test round the same decimal text
  // to the same float.
  EXPECT_EQ(archer.生命值, 140.0f);
  EXPECT_EQ(archer.攻击力, 4.5f);
  EXPECT_EQ(archer.反应时间区间, "100,300");
  EXPECT_EQ(archer.警戒距离, 200.0f);
  EXPECT_EQ(archer.资源路径, "Prefabs/Hero2");
  EXPECT_EQ(archer.头像路径, "Prefabs/HeadIcon/Hero2");
  EXPECT_EQ(archer.UI缩放, 0.15f);
  EXPECT_EQ(archer.UI偏移Y, -70.0f);
  EXPECT_EQ(archer.召唤值, 12);
  // The player's archer has an alert distance of 160 against 200 for type 102 above, so one side's
  // row cannot stand in for the other's.
  EXPECT_EQ(角色::Items[10102].警戒距离, 160.0f);
  EXPECT_EQ(角色::Items[10101].攻击距离, 4.0f);
  EXPECT_EQ(角色::Items[10103].攻击距离, 80.0f);
  EXPECT_EQ(角色::Items[10105].移动速度, 22.0f);
  EXPECT_EQ(角色::Items[10105].最大移动速度, 22.0f);

  const auto& balloon = 角色::Items[105];
  // The object name follows 201, not the row's key 105, and so does the drop group.
  EXPECT_EQ(balloon.角色, "Object_201");
  EXPECT_EQ(balloon.种族, 9);
  EXPECT_EQ(balloon.金币掉落, 201);
  // These rows have no health and do not move, yet their alert distances are set and differ.
  for (auto [id, alert] : std::vector<std::pair<int, float>>{{210, 10}, {211, 50}, {212, 20}}) {
    const auto& row = 角色::Items[id];
    EXPECT_EQ(row.生命值, 0.0f);
    EXPECT_EQ(row.移动速度, 0.0f);
    EXPECT_EQ(row.最大移动速度, 0.0f);
    EXPECT_EQ(row.警戒距离, alert);
  }
  const auto& boss = 角色::Items[20122];
  EXPECT_EQ(boss.生命值, 560.0f);
  EXPECT_EQ(boss.免伤, 17.0f);
  EXPECT_EQ(boss.重量, 228.0f);
  // The boss uses the drop group with its own number, and a summon value of 0.
  EXPECT_EQ(boss.金币掉落, 20122);
  EXPECT_EQ(boss.召唤值, 0);
  EXPECT_EQ(角色::Items[111].召唤值, 60);
  EXPECT_EQ(角色::Items[123].召唤值, 36);
  EXPECT_EQ(角色::Items[402].召唤值, 8);
  EXPECT_EQ(角色::Items[402].最大移动速度, 150.0f);
}

TEST(Rows, GrowthAndBasicTraining) {
  // A null text marks a cell that is not quoted for that level and is skipped below.
  struct Growth {
    int level;
    float m1, m3;
    const char* idle;
    const char* buy;
    const char* sell;
  };
  // The first two multipliers are the level squared, 47 x 47 = 2209, and the third is the level.
  // The buying multiplier doubles per level from 1000: 1000 x 1024 = 1024000 at level 10. At level
  // 50 the exact product has more than 15 significant digits and the cell holds a rounded one.
  for (const Growth& g : std::vector<Growth>{
           {0, 0, 0, "7", "1000", "800"},
           {1, 1, 1, "12", "2000", "1600"},
           {10, 100, 10, "2380", "1024000", "819200"},
           {47, 2209, 47, "6633099023559", "140737488355328000", "112589990684262000"},
           {48, 2304, 48, "11939578242407", "281474976710656000", "225179981368525000"},
           {50, 2500, 50, nullptr, "1125899906842620000", "900719925474096000"},
           {56, 3136, 56, "1315736815253870", nullptr, nullptr},
           {120, 14400, 120, "28616028082671200000000000000000", "1329227995784920000000000000000000000000",
            "1063382396627940000000000000000000000000"}}) {
    const auto& row = 角色成长::Items[g.level];
    EXPECT_EQ(row.属性倍率1, g.m1) << g.level;
    EXPECT_EQ(row.属性倍率2, g.m1) << g.level;
    EXPECT_EQ(row.属性倍率3, g.m3) << g.level;
    // The test for null has to come first: comparing a string with a null pointer is undefined.
    if (g.idle) {
      EXPECT_EQ(row.挂机收益, g.idle) << g.level;
    }
    if (g.buy) {
      EXPECT_EQ(row.购买倍率, g.buy) << g.level;
    }
    if (g.sell) {
      EXPECT_EQ(row.回收倍率, g.sell) << g.level;
    }
  }
  std::string idle;
  for (int level = 0; level <= 10; ++level) idle += 角色成长::Items[level].挂机收益 + " ";
  EXPECT_EQ(idle, "7 12 22 39 70 126 227 408 735 1322 2380 ");
  for (const auto& row : 角色成长::Items) {
    for (const std::string* cell : {&row.挂机收益, &row.购买倍率, &row.回收倍率}) {
      // The position of the last non-zero digit plus one is the number of leading digits that
      // matter: "1024000" gives 4.
      const size_t significant = cell->find_last_not_of('0') + 1;
      // Cells carry at most 15 significant digits and are padded with zeros, which is why large
      // values look rounded.
      EXPECT_LE(significant, 15u) << row.角色等级 << " " << *cell;
    }
  }
  // Health, attack and agility lead to effects 3, 1 and 5 of the character, so the effect number
  // cannot be taken from the column order.
  const auto& wizard = 基础训练::Items[10123];
  EXPECT_EQ(wizard.体质影响效果, 101233);
  EXPECT_EQ(wizard.攻击影响效果, 101231);
  EXPECT_EQ(wizard.敏捷影响效果, 101235);
  // These types have character rows but no training row, so a lookup by character id must allow
  // for a missing one.
  for (int type : {10104, 10105, 10201, 10202}) EXPECT_FALSE(基础训练::Items.ContainsKey(type)) << type;
}

TEST(Rows, Effects) {
  const auto& attack = 特效::Items[101011];
  EXPECT_EQ(attack.名称, "Buff_1001");
  EXPECT_EQ(attack.适用角色, "10101");
  EXPECT_EQ(attack.效果, "攻击提升（固定值）");
  // The formula is kept as text, not as a number, so 0.40 below keeps its final zero.
  EXPECT_EQ(attack.公式, "lv*5");
  EXPECT_EQ(attack.说明, "Buff_TXT_1001");
  EXPECT_EQ(attack.Lv取值, 1);
  // The flag varies between effects of the same character and cannot be set once per character.
  EXPECT_EQ(特效::Items[1012].Lv取值, 0);
  EXPECT_EQ(特效::Items[1013].Lv取值, 1);
  EXPECT_EQ(特效::Items[1124].公式, "lv*0.40");
  EXPECT_EQ(特效::Items[201237].公式, "lv*0.004+4");
  EXPECT_EQ(特效::Items[1036].效果, "优化养殖生命提升（固定值）");
  // The number in a text key is not the effect id: 1215 uses 1205.
  EXPECT_EQ(特效::Items[1215].名称, "Buff_1205");
  EXPECT_EQ(特效::Items[201123].适用角色, "20112");

  // These effects have a name of their own but share the description of the enemy effect with the
  // same last four digits: 201016 % 10000 = 1016.
  const std::vector<std::pair<int, const char*>> renamed = {
      {101216, "Buff_1021"}, {101217, "Buff_1022"}, {201016, "Buff_2011"}, {201017, "Buff_2012"},
      {201018, "Buff_2013"}, {201111, "Buff_1201"}, {201121, "Buff_1201"}, {201216, "Buff_1021"},
      {201217, "Buff_1022"}};
  for (const auto& [id, name] : renamed) {
    EXPECT_EQ(特效::Items[id].名称, name) << id;
    EXPECT_EQ(特效::Items[id].说明, 特效::Items[id % 10000].说明) << id;
  }
  EXPECT_EQ(特效::Items[201111].说明, "Buff_TXT_1101");
  EXPECT_EQ(特效::Items[201016].说明, "Buff_TXT_1011");
  EXPECT_EQ(特效::Items[101016].名称, "Buff_1011");
}

TEST(Rows, TrainingItemsAndAircraft) {
  struct Cost {
    int level;
    const char* slot1;
    const char* slot2;
    const char* slot3;
  };
  // Slot 1 grows by 15 percent per level from 920: 1058, then 1216.7 stored as 1217. Slots 2 and 3
  // start at 1.25 and 1.5 times that price.
  for (const Cost& c : std::vector<Cost>{{0, "920", "1150", "1380"},
                                         {1, "1058", "1323", "1587"},
                                         {2, "1217", "1521", "1825"},
                                         {10, "3722", "4652", "5583"},
                                         {50, "996965", "1246206", "1495447"},
                                         {100, "1080368375", "1350460468", "1620552562"},
                                         {149, "1018042807683", "1272553509603", "1527064211524"},
                                         {150, "MAX", "MAX", "MAX"}}) {
    const auto& row = 训练营消耗::Items[c.level];
    EXPECT_EQ(row.消耗1, c.slot1) << c.level;
    EXPECT_EQ(row.消耗2, c.slot2) << c.level;
    EXPECT_EQ(row.消耗3, c.slot3) << c.level;
  }
  // The walk keeps row order, in which 101028 comes before 101027; sorting by effect id would
  // change the sequence.
  std::vector<int> archerSkills;
  for (const auto& row : 训练营::Items)
    if (row.兵种id == 10102) archerSkills.push_back(row.特效id);
  EXPECT_EQ(archerSkills, (std::vector<int>{101026, 101028, 101027}));
  // Two prerequisites in one cell, separated by a semicolon.
  EXPECT_EQ(训练营::Items[6].前置属性, "101023;101024");
  EXPECT_EQ(训练营::Items[6].消耗倍率, 3.0f);

  // Type 1 picks out five consecutive items, the airdrop ones whose prefabs are quoted below.
  std::vector<int> crates;
  for (const auto& item : 道具资源::Items)
    if (item.类型 == 1) crates.push_back(item.ID);
  EXPECT_EQ(crates, (std::vector<int>{11, 12, 13, 14, 15}));
  EXPECT_EQ(道具资源::Items[7].名称, "7金币");
  EXPECT_EQ(道具资源::Items[7].路径, "Prefabs/Items/Gold");
  EXPECT_EQ(道具资源::Items[12].路径, "Prefabs/Items/Airdrop_IncreateForce");
  EXPECT_EQ(道具资源::Items[15].路径, "Prefabs/Items/Airdrop_Moraleup");
  EXPECT_EQ(道具资源::Items[18].名称, "道具8");
  EXPECT_EQ(道具资源::Items[103].名称, "纸飞机");
  EXPECT_EQ(道具资源::Items[104].名称, "轮胎");
  EXPECT_EQ(道具资源::Items[104].路径, "Prefabs/Items/PaperPlane");
  EXPECT_EQ(道具使用::Items[11].名称, "全面保护");
  EXPECT_EQ(道具使用::Items[20].名称, "超能修复");
  EXPECT_EQ(道具使用::Items[15].图标, "Prefabs/BonusGroup/GoldGroup1");

  const auto& first = 飞机::Items[1];
  EXPECT_EQ(first.飞机, "Object_100");
  EXPECT_EQ(first.生命值, 800.0f);
  EXPECT_EQ(first.移动速度, 70.0f);
  EXPECT_EQ(first.一级能量, 100);
  EXPECT_EQ(first.二级能量, 50);
  EXPECT_EQ(first.对空威力, 30);
  EXPECT_EQ(飞机::Items[7].飞机, "Object_106");
  EXPECT_EQ(飞机::Items[7].移动速度, 50.0f);

  // Health is the level squared, 30 x 30 = 900, and energy twice the level. The costs quoted for
  // levels 3 and 30 are 10000 x 2^level, while levels 0 and 2 have 500 and 20000 and do not follow
  // that rule.
  const auto& top = 飞机升级::Items[30];
  EXPECT_EQ(top.生命倍率, 900.0f);
  EXPECT_EQ(top.能量倍率, 60.0f);
  EXPECT_EQ(top.升级消耗, "10737418240000");
  EXPECT_EQ(top.通关奖励倍率, "2304666179");
  EXPECT_EQ(飞机升级::Items[0].升级消耗, "500");
  EXPECT_EQ(飞机升级::Items[2].升级消耗, "20000");
  EXPECT_EQ(飞机升级::Items[3].升级消耗, "80000");
  EXPECT_EQ(飞机升级::Items[17].通关奖励倍率, "548039");
  // Level 100 mixes two scales: health continues after level 30 with 31 x 31 = 961, while energy
  // and cost follow the number 100, giving 200 and 10000 x 2^100 rounded to 15 digits.
  const auto& last = 飞机升级::Items[100];
  EXPECT_EQ(last.生命倍率, 961.0f);
  EXPECT_EQ(last.能量倍率, 200.0f);
  EXPECT_EQ(last.升级消耗, "12676506002282300000000000000000000");
  EXPECT_EQ(last.通关奖励倍率, "75051624198251900000000000000");

  // Level 0 flies on the base values alone, and the energy levels are truncated to whole numbers,
  // which must change nothing.
  const auto& base = 飞机升级::Items[0];
  EXPECT_EQ(base.生命倍率, 0.0f);
  EXPECT_EQ(base.对空倍率, 0.0f);
  EXPECT_EQ(base.能量倍率, 0.0f);
  for (const auto& row : 飞机升级::Items) {
    // A value equal to its own truncation has no fraction, so turning it into an integer loses
    // nothing.
    EXPECT_EQ(row.能量倍率, std::trunc(row.能量倍率)) << row.等级;
  }

  // The weapon's cells are text keys that share the suffix 004; the visible words come from the
  // text table.
  const auto& weapon = 飞机武器::Items[4];
  EXPECT_EQ(weapon.名称, "Aircraft_weapon_004");
  EXPECT_EQ(weapon.升级1, "Aircraft_weapon_attribute1_004");
  EXPECT_EQ(weapon.升级3, "Aircraft_weapon_attribute3_004");
  EXPECT_EQ(weapon.武器说明, "Aircraft_weapon_TXT_004");
}
