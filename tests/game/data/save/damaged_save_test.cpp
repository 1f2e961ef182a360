// Damaged and out-of-range saves: one bad record never costs the others, never crashes, and its
// stored text is kept aside before anything can overwrite it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <string>

#include "save_fixture.h"

using namespace PlayerDataClass;

namespace {

// Writes damaged records into the store, restarts, and checks what the load made of them. The
// fixture saves a played game and notes the text of each record, for that game and for a new
// player; the parameterised tests then spoil one key and compare the live records with those two
// sets. Either the whole record falls back, or one value does, or a readable value is moved into
// its range. The keys below are walked to prove that the other six records load as saved.
const char* const kKeys[] = {"AccountInfo", "BattleInfo", "ActorInfo",  "TrainingInfo",
                             "PlaneInfo",   "WeaponInfo", "RewardInfo"};

// Every record's text, the account's identity left out (a new player draws a new one).
std::map<std::string, std::string> RecordTexts() {
  // The UUID is cleared on a copy, so taking the texts leaves the live account untouched.
  AccountInfo account = PlayerData::Account;
  account.UUID.clear();
  return {{"AccountInfo", account.ToJson()},          {"BattleInfo", PlayerData::Battle.ToJson()},
          {"ActorInfo", PlayerData::Actors.ToJson()}, {"TrainingInfo", PlayerData::Training.ToJson()},
          {"PlaneInfo", PlayerData::Planes.ToJson()}, {"WeaponInfo", PlayerData::Weapons.ToJson()},
          {"RewardInfo", PlayerData::Reward.ToJson()}};
}

// A player well into the game, saved; and what a new player looks like.
class DamagedSave : public save_test::SaveFixture {
 protected:
  // The order matters: the played values are saved and noted first, and only then does Init(true)
  // put a new player in memory. The store still holds the played game, which Restart loads; a test
  // that does not restart works on the new player instead.
  void SetUp() override {
    SaveFixture::SetUp();
    PlayerData::Init(false);
    PlayerData::Account.StageLv = 17;
    // Gold is written lowest digit first: 000005 stands for 500000, and the new player's 0001 for
    // 1000.
    PlayerData::Account.Gold = "000005";
    // Well above the roster's keys 0..5, so a seed kept as saved (20) can be told from one derived
    // again from the roster (6).
    PlayerData::Account.IdSeed = 20;
    PlayerData::Battle.Group1.Set(10101, 3);
    // The field cases below look these values up by their text, such as "Level":9 or "StageLv":17.
    // Changing a number here needs the same change in the matching `from` string, or the case
    // stops at its ASSERT_NE.
    PlayerData::Actors.Items.Find(4)->Level = 9;
    PlayerData::Actors.HistoryLevel.Set(10103, 9);
    PlayerData::Training.EffectLevels.Set(1011, 12);
    PlayerData::Planes.Items.Find(1)->level = 6;
    PlayerData::Weapons.Items.Find(1)->Level = {3, 1, 1};
    PlayerData::Weapons.Items.Find(3)->Level = {2, 2, 5};
    PlayerData::Reward.GoldRewardNum = 2;
    PlayerData::Reward.GoldTime = save_test::kNow - 77;
    PlayerData::SaveAll();
    saved_ = RecordTexts();
    PlayerData::Init(true);
    newPlayer_ = RecordTexts();
  }

  // Runs SQL on the store file behind the store's back (closed meanwhile); the first value of
  // the first row, as text.
  std::string Sql(const std::string& sql) {
    // The store is closed first so that SQLite opens the file with no other connection of this
    // process on it, and it is opened again at the end because callers go on using Prefs.
    engine::Prefs::Close();
    sqlite3* db = nullptr;
    std::string first;
    EXPECT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // An UPDATE returns no row and a NULL value gives a null pointer; both leave the result an
    // empty string instead of building a string from null.
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
      first = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // The statement has to be finalized before the close, since sqlite3_close refuses a connection
    // that still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_TRUE(engine::Prefs::Open(file_));
    return first;
  }

  // saved_ is what an undamaged record must read as after a restart; newPlayer_ is what a rejected
  // or blank record must read as.
  std::map<std::string, std::string> saved_;
  std::map<std::string, std::string> newPlayer_;
};

// Rejected means an error line, new-player values and a kept copy of the text. Blank means
// new-player values with only an info line and no copy, as there is nothing to keep. Loaded means
// the text is read in spite of members the record does not know.
enum class Expect { Rejected, Blank, Loaded };

struct DamageCase {
  const char* name;
  const char* key;
  std::string text;
  Expect expect;
  std::string logLine;  // a fragment of the line that explains what happened
};

// The result is well-formed JSON at any depth, so only the depth limit can reject it. Nested(2)
// gives an Extra member of [[]]; the case below uses 1000 levels against a limit of 32.
std::string Nested(int depth) {
  return "{\"GoldRewardNum\":1,\"Extra\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// Each text replaces a whole record. The log fragments tell the reasons apart: a text cut short
// and a number too large for a double, 1e400, both count as not valid JSON, while [1,2,3] parses
// and fails only because the top is not an object.
const DamageCase kDamageCases[] = {
    {"TruncatedJson", "AccountInfo", "{\"UUID\":\"x\",\"StageLv\":", Expect::Rejected,
     "parse save data failed field=AccountInfo, error=not valid JSON"},
    {"TruncatedInsideAMap", "ActorInfo", "{\"Items\":{\"0\":{\"UID\":0,\"CfgId\":10101,\"Le", Expect::Rejected,
     "parse save data failed field=ActorInfo, error=not valid JSON"},
    {"HugeOverflow", "BattleInfo", "{\"RopeId\":1e400}", Expect::Rejected,
     "parse save data failed field=BattleInfo, error=not valid JSON"},
    {"NotAnObject", "BattleInfo", "[1,2,3]", Expect::Rejected, "error=expected an object at the top, found an array"},
    {"GarbageBytes", "WeaponInfo", "\x89PNG\r\n\x1a\n\xff\xfe\x01 garbage", Expect::Rejected,
     "parse save data failed field=WeaponInfo, error=not valid JSON"},
    {"NestedTooDeep", "RewardInfo", Nested(1000), Expect::Rejected, "error=the entry is nested deeper than 32"},
    {"Null", "PlaneInfo", "null", Expect::Blank, "break save data field=PlaneInfo, value=null"},
    {"EmptyString", "RewardInfo", "", Expect::Blank, "break save data field=RewardInfo, value="},
    {"UnknownMember", "TrainingInfo", "{\"EffectLevels\":{\"1011\":3},\"Future\":{\"x\":[1,{\"y\":null}]}}",
     Expect::Loaded, "Load Json Field=TrainingInfo"},
};

class DamagedEntry : public DamagedSave, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedEntry, FallsBackAloneAndKeepsTheOriginal) {
  const DamageCase& c = GetParam();
  engine::Prefs::SetString(c.key, c.text);
  // The capture has to exist before the restart, because the lines it looks for are written during
  // the load.
  engine::Log::Capture log;
  Restart();

  EXPECT_TRUE(PlayerData::Loaded);
  const auto now = RecordTexts();
  for (const char* key : kKeys) {
    // The std::string makes this a comparison of characters; two const char* would compare
    // addresses.
    if (key != std::string(c.key)) {
      EXPECT_EQ(now.at(key), saved_.at(key)) << key << " should load as saved";
    }
  }
  const std::string corruptKey = std::string(c.key) + ".corrupt";
  switch (c.expect) {
    case Expect::Rejected:
      EXPECT_EQ(now.at(c.key), newPlayer_.at(c.key));
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logLine)) << "no error line: " << c.logLine;
      // The copy must equal the stored text byte for byte, the garbage bytes included.
      EXPECT_EQ(engine::Prefs::GetString(corruptKey), c.text);
      break;
    case Expect::Blank:
      EXPECT_EQ(now.at(c.key), newPlayer_.at(c.key));
      EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.logLine));
      EXPECT_FALSE(engine::Prefs::HasKey(corruptKey));
      break;
    case Expect::Loaded:
      // The saved game had 1011 at 12, so a 3 shows that the new text was read and the unknown
      // Future member was passed over.
      EXPECT_EQ(PlayerData::Training.EffectLevels, (OrderedMap<int32_t, int32_t>{{1011, 3}}));
      EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.logLine));
      EXPECT_FALSE(engine::Prefs::HasKey(corruptKey));
      break;
  }
  // Checked for each outcome: a rejected record does not stop the load from reaching its end.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Load data complete. Player="));
}

// The case name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Entries, DamagedEntry, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One value that does not read costs only itself: the saved record with one value damaged loads
// with every other value as saved, the damaged one at its new-player value (or its entry left
// out), a line naming it, and the stored text kept aside.
struct FieldCase {
  const char* name;
  const char* key;
  // Only the first match is replaced, so `from` has to be specific enough to hit the intended
  // value first.
  std::string from, to;  // the damage: `from` in the saved text replaced by `to`
  std::string logLine;
  // Runs last, after the restart and the shared checks, and reads the live PlayerData.
  std::function<void()> check;
};

const AccountInfo& Account() { return PlayerData::Account; }

// The path in a log line names the damaged spot: Items.4.Level is the Level of the unit with key
// 4, and Items.3.Level.1 is the second place of weapon 3's array, counted from 0. A struct field
// or array place falls back to its new-player value, while a map entry that does not read is
// dropped.
const FieldCase kFieldCases[] = {
    {"NegativeGold", "AccountInfo", "\"Gold\":\"000005\"", "\"Gold\":-5",
     "Gold: expected a digit string, found a number, the field keeps its new-player value",
     [] {
       EXPECT_EQ(Account().Gold, "0001");
       EXPECT_EQ(Account().StageLv, 17);
       EXPECT_EQ(Account().IdSeed, 20u);
     }},
    {"NumericGold", "AccountInfo", "\"Gold\":\"000005\"", "\"Gold\":500000",
     "Gold: expected a digit string, found a number", [] { EXPECT_EQ(Account().StageLv, 17); }},
    {"GoldWithASign", "AccountInfo", "\"Gold\":\"000005\"", "\"Gold\":\"-5\"", "Gold: expected a digit string, found \"-5\"",
     [] {
       EXPECT_EQ(Account().Gold, "0001");
       EXPECT_EQ(Account().Diamond, "00002");
     }},
    {"NotADigitString", "AccountInfo", "\"Gold\":\"000005\"", "\"Gold\":\"12a\"",
     "Gold: expected a digit string, found \"12a\"", [] { EXPECT_EQ(Account().StageLv, 17); }},
    {"StageAsText", "AccountInfo", "\"StageLv\":17", "\"StageLv\":\"17\"",
     "StageLv: expected a 32-bit integer, found a string",
     [] {
       EXPECT_EQ(Account().StageLv, 0);
       EXPECT_EQ(Account().Gold, "000005");
     }},
    {"HugeStage", "AccountInfo", "\"StageLv\":17", "\"StageLv\":4294967296000",
     "StageLv: 4294967296000 is out of range for a 32-bit integer",
     [] {
       // 4294967296000 is 1000 times 2^32, so cutting it to 32 bits would give 0 as well; the
       // logged range error is what tells the two apart.
       EXPECT_EQ(Account().StageLv, 0);
       EXPECT_EQ(Account().Gold, "000005");
     }},
    {"HugeIdSeed", "AccountInfo", "\"IdSeed\":20", "\"IdSeed\":4294967296",
     "IdSeed: 4294967296 is out of range for an unsigned 32-bit integer",
     [] {
       EXPECT_EQ(Account().IdSeed, 6u);  // above every owned unit again
       EXPECT_EQ(Account().StageLv, 17);
     }},
    {"IdNotUtf8", "AccountInfo", "\"UUID\":\"", "\"UUID\":\"\xff\xfe",
     "UUID: the text holds bytes that are not UTF-8, the field keeps its new-player value",
     [] {
       // RecordTexts leaves the UUID out, so it is checked here. A UUID's text has 36 characters;
       // the damage puts two bytes in front, which would make it longer if it were kept.
       EXPECT_EQ(Account().UUID.size(), 36u);
       EXPECT_EQ(Account().UUID.find('\xff'), std::string::npos);
       EXPECT_EQ(Account().StageLv, 17);
       EXPECT_EQ(Account().Gold, "000005");
     }},
    {"OneSoldierAtAHugeLevel", "ActorInfo", "\"Level\":9", "\"Level\":5000000000",
     "Items.4.Level: 5000000000 is out of range for an unsigned 32-bit integer",
     [] {
       // The assert ends the lambda before the lines below follow the pointer that Find returns.
       ASSERT_EQ(PlayerData::Actors.Items.Count(), 6u);
       EXPECT_EQ(PlayerData::Actors.Items.Find(4)->Level, 0u);
       EXPECT_EQ(PlayerData::Actors.Items.Find(4)->CfgId, 10103u);
       // The unit's level falls to 0, but the history of its character keeps the 9 it was saved
       // with.
       EXPECT_EQ(*PlayerData::Actors.HistoryLevel.Find(10103), 9u);
     }},
    {"HugeBeyondIntegers", "ActorInfo", "\"Level\":9", "\"Level\":123456789012345678901234567890",
     "Items.4.Level: expected an unsigned 32-bit integer, found a non-integer number",
     [] { EXPECT_EQ(PlayerData::Actors.Items.Count(), 6u); }},
    {"NegativeUnsigned", "ActorInfo", "\"10103\":9", "\"10103\":-1",
     "HistoryLevel.10103: -1 is out of range for an unsigned 32-bit integer, entry dropped",
     [] {
       EXPECT_FALSE(PlayerData::Actors.HistoryLevel.ContainsKey(10103));
       EXPECT_EQ(PlayerData::Actors.Items.Find(4)->Level, 9u);
     }},
    {"WrongMemberType", "BattleInfo", "\"PlaneId\":1", "\"PlaneId\":\"1\"",
     "PlaneId: expected a 32-bit integer, found a string",
     [] { EXPECT_EQ(PlayerData::Battle.Group1, (OrderedMap<int32_t, int32_t>{{10101, 3}})); }},
    {"WrongNestedType", "WeaponInfo", "\"Level\":[2,2,5]", "\"Level\":\"2,2,5\"",
     "Items.3.Level: expected an array, found a string",
     [] {
       // Text in place of the array resets all three levels of weapon 3 to 1, yet the weapon
       // itself stays. In the next case one null place costs only that place: [2,null,5] becomes
       // 2, 1, 5.
       EXPECT_EQ(PlayerData::Weapons.Items.Count(), 3u);
       EXPECT_EQ(PlayerData::Weapons.Items.Find(3)->Level, (std::array<int32_t, 3>{1, 1, 1}));
     }},
    {"OneWeaponPlaceDamaged", "WeaponInfo", "\"Level\":[2,2,5]", "\"Level\":[2,null,5]",
     "Items.3.Level.1: expected a 32-bit integer, found null, the place keeps its new-player value",
     [] { EXPECT_EQ(PlayerData::Weapons.Items.Find(3)->Level, (std::array<int32_t, 3>{2, 1, 5})); }},
    {"NullElement", "PlaneInfo", "{\"Id\":1,\"level\":6}", "null,\"2\":{\"Id\":2,\"level\":4}",
     "Items.1: expected an object, found null, entry dropped",
     [] {
       // The null entry for aircraft 1 is dropped, and the load then adds the missing first
       // aircraft at level 0. Its neighbour, written into the same damaged text, keeps level 4.
       EXPECT_EQ(PlayerData::Planes.Items.Find(1)->level, 0);
       EXPECT_EQ(PlayerData::Planes.Items.Find(2)->level, 4);
     }},
    {"KeyNotDecimal", "TrainingInfo", "\"1011\":12", "\"1011\":12,\"10x\":1",
     "EffectLevels.10x: the key is not a decimal integer of the map's key type, entry dropped",
     [] { EXPECT_EQ(PlayerData::Training.EffectLevels, (OrderedMap<int32_t, int32_t>{{1011, 12}})); }},
    {"NullMember", "RewardInfo", "\"GoldTime\":" + std::to_string(save_test::kNow - 77), "\"GoldTime\":null",
     "GoldTime: expected a 64-bit integer, found null",
     [] {
       EXPECT_EQ(PlayerData::Reward.GoldTime, 0);
       EXPECT_EQ(PlayerData::Reward.GoldRewardNum, 2);
     }},
    {"HugeTicks", "RewardInfo", "\"GoldTime\":" + std::to_string(save_test::kNow - 77),
     "\"GoldTime\":9223372036854775808", "GoldTime: 9223372036854775808 is out of range for a 64-bit integer",
     [] {
       // 9223372036854775808 is 2^63, one more than a signed 64-bit integer can hold.
       EXPECT_EQ(PlayerData::Reward.GoldTime, 0);
       EXPECT_EQ(PlayerData::Reward.GoldRewardNum, 2);
     }},
};

class DamagedField : public DamagedSave, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(DamagedField, CostsOnlyItself) {
  const FieldCase& c = GetParam();
  std::string text = engine::Prefs::GetString(c.key);
  const size_t at = text.find(c.from);
  // Without a match nothing would be damaged, and replace at npos would throw.
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, c.from.size(), c.to);
  engine::Prefs::SetString(c.key, text);
  engine::Log::Capture log;
  Restart();

  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("repair save data field=") + c.key + ", " + c.logLine))
      << "no repair line: " << c.logLine;
  // A damaged value must take the repair path; this line would mean that the whole record had been
  // given up.
  EXPECT_FALSE(log.Contains("parse save data failed"));
  // The copy holds the whole record as it was stored, not just the value that failed.
  EXPECT_EQ(engine::Prefs::GetString(std::string(c.key) + ".corrupt"), text);
  const auto now = RecordTexts();
  for (const char* key : kKeys) {
    if (key != std::string(c.key)) {
      EXPECT_EQ(now.at(key), saved_.at(key)) << key << " should load as saved";
    }
  }
  // This works because the fixture gives each record at least one value that differs from a new
  // player's and that the damage does not touch.
  EXPECT_NE(now.at(c.key), newPlayer_.at(c.key)) << "the record's other values are kept";
  c.check();
}

INSTANTIATE_TEST_SUITE_P(Fields, DamagedField, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Values no record writes, where a record's text belongs: kept aside under "<Key>.corrupt" before
// the quit's save replaces them, and a second damage never replaces the first kept copy.
TEST_F(DamagedSave, ARecordThatIsNotTextIsKeptAside) {
  // Each case spoils the row in its own way: through Prefs with an integer, or with SQL for a NULL
  // and a blob. The UPDATE needs an existing row, which the SaveAll in the loop provides.
  const struct {
    const char* name;
    std::function<void()> store;
    std::string type;  // as SQLite names the kept value's type
  } cases[] = {
      {"a number", [] { engine::Prefs::SetInt("AccountInfo", 5); }, "integer"},
      {"a NULL", [this] { Sql("UPDATE prefs SET value = NULL WHERE key = 'AccountInfo'"); }, "null"},
      {"bytes", [this] { Sql("UPDATE prefs SET value = x'7b00ff' WHERE key = 'AccountInfo'"); }, "blob"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The copy of the previous case must go, since a first copy is not replaced and the type check
    // below would read the old one.
    engine::Prefs::DeleteKey("AccountInfo.corrupt");
    PlayerData::Account.StageLv = 17;
    PlayerData::SaveAll();
    c.store();
    engine::Log::Capture log;
    Restart();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "parse save data failed field=AccountInfo, error=the stored value is not text"));
    // The row held StageLv 17 until c.store() replaced it, so 0 shows the new player's account.
    EXPECT_EQ(PlayerData::Account.StageLv, 0);
    PlayerData::SaveAll();  // the quit
    Restart();
    // Asking for the type shows that the value was kept as it was, not turned into text on the
    // way.
    EXPECT_EQ(Sql("SELECT typeof(value) FROM prefs WHERE key = 'AccountInfo.corrupt'"), c.type);
  }
  // A second damage of the same record: the first copy stays, the second is kept beside it.
  engine::Prefs::SetInt("AccountInfo", 6);
  Restart();
  // The loop ended with the bytes case, so the first copy is that blob, and the new damage, the
  // integer 6, goes to the next free name.
  EXPECT_EQ(Sql("SELECT typeof(value) FROM prefs WHERE key = 'AccountInfo.corrupt'"), "blob");
  EXPECT_EQ(engine::Prefs::GetInt("AccountInfo.corrupt.2"), 6);
}

TEST_F(DamagedSave, TheKeptOriginalSurvivesTheNextSaves) {
  // Cut off inside the Gold string, after a StageLv that could still be read.
  const std::string broken = "{\"UUID\":\"x\",\"StageLv\":17,\"Gold\":\"00000";
  engine::Prefs::SetString("AccountInfo", broken);
  Restart();
  PlayerData::SaveAll();
  Restart();
  EXPECT_EQ(engine::Prefs::GetString("AccountInfo.corrupt"), broken);
  // The 17 before the cut is not used: a text that does not parse gives no values at all.
  EXPECT_EQ(PlayerData::Account.StageLv, 0);
  EXPECT_TRUE(PlayerData::Loaded);
}

// Well-formed values that would index past a table or an array: repaired at load, logged, and
// the stored text kept aside.
struct RepairCase {
  const char* name;
  const char* key;
  // Replaces the whole stored record, unlike FieldCase, which changes one spot of it.
  std::string text;
  std::string logLine;
  std::function<void()> check;
};

// These texts parse and have the right types; only the values are out of bounds. The bounds are
// written into the log lines, such as 0..100 for the stage and 0..120 for a unit's level, so a
// change of those limits has to be made here too. Where one text needs several repairs, logLine
// names one of them and the check covers the rest.
const RepairCase kRepairCases[] = {
    {"StageAboveTheLast", "AccountInfo", "{\"StageLv\":150}", "StageLv 150 is outside 0..100, set to 100",
     [] { EXPECT_EQ(PlayerData::Account.StageLv, 100); }},
    {"NegativeStage", "AccountInfo", "{\"StageLv\":-3}", "StageLv -3 is outside 0..100, set to 0",
     [] { EXPECT_EQ(PlayerData::Account.StageLv, 0); }},
    {"UnitLevelAboveGrowthTable", "ActorInfo",
     "{\"Items\":{\"0\":{\"UID\":0,\"CfgId\":10101,\"Level\":500,\"Index\":0,\"ProfitTime\":1}}}",
     "Items.0.Level 500 is outside 0..120, set to 120",
     [] { EXPECT_EQ(PlayerData::Actors.Items.Find(0)->Level, 120u); }},
    {"UnknownCharacterDropped", "ActorInfo",
     "{\"Items\":{\"0\":{\"UID\":0,\"CfgId\":99999,\"Index\":0},\"1\":{\"UID\":1,\"CfgId\":10102,\"Index\":1}}}",
     "Items.0.CfgId 99999 is unknown, unit dropped",
     [] {
       EXPECT_FALSE(PlayerData::Actors.Items.ContainsKey(0));
       EXPECT_TRUE(PlayerData::Actors.Items.ContainsKey(1));
     }},
    {"SharedAndNegativeSlots", "ActorInfo",
     "{\"Items\":{\"0\":{\"CfgId\":10101,\"Index\":1},\"1\":{\"CfgId\":10101,\"Index\":1},"
     "\"2\":{\"CfgId\":10101,\"Index\":-1}}}",
     "Items.1.Index 1 is not a free slot, moved to 0",
     [] {
       // Units are placed in key order. Unit 0 takes slot 1 as stored, unit 1 finds it taken and
       // gets the lowest free slot, 0, and unit 2 with its -1 gets the next free one, 2.
       EXPECT_EQ(PlayerData::Actors.Items.Find(0)->Index, 1);
       EXPECT_EQ(PlayerData::Actors.Items.Find(1)->Index, 0);
       EXPECT_EQ(PlayerData::Actors.Items.Find(2)->Index, 2);
     }},
    {"UidDiffersFromKey", "ActorInfo", "{\"Items\":{\"4\":{\"UID\":9,\"CfgId\":10101}}}",
     "Items.4.UID 9 differs from its key", [] { EXPECT_EQ(PlayerData::Actors.Items.Find(4)->UID, 4u); }},
    {"HistoryLevelOutOfTable", "ActorInfo", "{\"Items\":{},\"HistoryLevel\":{\"10101\":121,\"777\":1}}",
     "HistoryLevel.10101 121 is outside 0..120",
     [] {
       // The level 121 is lowered to 120, while the unknown character 777 loses its entry.
       EXPECT_EQ(PlayerData::Actors.HistoryLevel, (OrderedMap<uint32_t, uint32_t>{{10101, 120}}));
     }},
    {"TrainingAboveTheCap", "TrainingInfo", "{\"EffectLevels\":{\"1011\":151,\"5\":3}}",
     "EffectLevels.1011 151 is outside 0..150, set to 150",
     [] { EXPECT_EQ(PlayerData::Training.EffectLevels, (OrderedMap<int32_t, int32_t>{{1011, 150}})); }},
    {"AircraftLevelAboveTheHangar", "PlaneInfo", "{\"Items\":{\"1\":{\"Id\":1,\"level\":31}}}",
     "Items.1.level 31 is outside 0..30, set to 30", [] { EXPECT_EQ(PlayerData::Planes.Items.Find(1)->level, 30); }},
    {"FirstAircraftMissing", "PlaneInfo", "{\"Items\":{\"2\":{\"Id\":2,\"level\":3},\"99\":{\"Id\":99}}}",
     "aircraft 1 is missing, added at level 0",
     [] {
       // Unknown aircraft 99 is dropped and the missing aircraft 1 is added, so the count is 2
       // again.
       EXPECT_EQ(PlayerData::Planes.Items.Count(), 2u);
       EXPECT_EQ(*PlayerData::Planes.Items.Find(1), Plane(1));
       EXPECT_EQ(PlayerData::Planes.Items.Find(2)->level, 3);
     }},
    {"WeaponArrayTooShort", "WeaponInfo", "{\"Items\":{\"1\":{\"Id\":1,\"Level\":[4,5]}}}",
     "Items.1.Level held 2 values, kept 3",
     [] { EXPECT_EQ(PlayerData::Weapons.Items.Find(1)->Level, (std::array<int32_t, 3>{4, 5, 1})); }},
    {"WeaponArrayTooLong", "WeaponInfo", "{\"Items\":{\"2\":{\"Id\":2,\"Level\":[4,5,6,7]}}}",
     "Items.2.Level held 4 values, kept 3",
     [] { EXPECT_EQ(PlayerData::Weapons.Items.Find(2)->Level, (std::array<int32_t, 3>{4, 5, 6})); }},
    {"RewardStepPastTheDay", "RewardInfo", "{\"GoldRewardNum\":9,\"ActorRewardNum\":-1}",
     "GoldRewardNum 9 is outside 0..5, set to 5",
     [] {
       EXPECT_EQ(PlayerData::Reward.GoldRewardNum, 5);
       EXPECT_EQ(PlayerData::Reward.ActorRewardNum, 0);
     }},
    {"RewardUnitTypeUnknown", "RewardInfo", "{\"ActorType\":8}", "ActorType 8 is not a unit type of the offer",
     [] { EXPECT_EQ(PlayerData::Reward.ActorType, 0); }},
    {"TrainerOffersUnknown", "RewardInfo", "{\"SkillActorId\":10101,\"SkillEffectIds\":[1011,42,1012,1013,1014]}",
     "SkillEffectIds effect 42 is unknown, dropped",
     [] {
       // Dropping 42 leaves four known effects, and the list is then cut to its first three.
       EXPECT_EQ(PlayerData::Reward.SkillActorId, 10101);
       EXPECT_EQ(PlayerData::Reward.SkillEffectIds, (std::vector<int32_t>{1011, 1012, 1013}));
     }},
    {"OneKeyWrittenTwice", "ActorInfo",
     "{\"Items\":{\"7\":{\"CfgId\":10101,\"Level\":4,\"Index\":0},\"007\":{\"CfgId\":10102,\"Index\":1}}}",
     "Items.007 repeats the key 7, entry dropped",
     [] {
       // The key 007 reads as 7, which is already there. The first entry wins, so character 10101
       // at level 4 stays.
       EXPECT_EQ(PlayerData::Actors.Items.Count(), 1u);
       EXPECT_EQ(PlayerData::Actors.Items.Find(7)->CfgId, 10101u);
       EXPECT_EQ(PlayerData::Actors.Items.Find(7)->Level, 4u);
     }},
    {"SquadOfUnknownCharacter", "BattleInfo", "{\"Group3\":{\"10101\":2,\"31337\":4,\"10102\":-2}}",
     "Group3 character 31337 is unknown, entry dropped",
     [] {
       // An unknown character loses its entry, but a negative count of a known one is raised to 0
       // and kept.
       EXPECT_EQ(PlayerData::Battle.Group3, (OrderedMap<int32_t, int32_t>{{10101, 2}, {10102, 0}}));
     }},
};

class RepairedEntry : public DamagedSave, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(RepairedEntry, LoadsWithTheValueRepaired) {
  const RepairCase& c = GetParam();
  engine::Prefs::SetString(c.key, c.text);
  engine::Log::Capture log;
  Restart();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("repair save data field=") + c.key + ", " + c.logLine))
      << "no repair line: " << c.logLine;
  EXPECT_EQ(engine::Prefs::GetString(std::string(c.key) + ".corrupt"), c.text);
  c.check();
}

INSTANTIATE_TEST_SUITE_P(Values, RepairedEntry, ::testing::ValuesIn(kRepairCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedSave, IdSeedIsRepairedAboveEveryOwnedUnit) {
  // The stored roster holds units 0..5; the account was stored with a seed behind them.
  engine::Prefs::SetString("AccountInfo", "{\"StageLv\":17,\"IdSeed\":3}");
  Restart();
  // The highest key in the roster is 5, so the seed becomes 5 + 1 instead of the stored 3.
  EXPECT_EQ(PlayerData::Account.IdSeed, 6u);

  PlayerData::NewActorItem(10101, 6);
  PlayerData::NewActorItem(10101, 7);
  PlayerData::Actors.Save();  // a crash before the account's save
  Restart();
  // Units 6 and 7 reached the store but the account's newer seed did not, so the load works it out
  // from the roster again: 7 + 1 = 8.
  EXPECT_EQ(PlayerData::Account.IdSeed, 8u);
  EXPECT_EQ(PlayerData::NewActorItem(10102, 8).UID, 8u);
  // Six saved units, the two stored before the restart and the one just made.
  EXPECT_EQ(PlayerData::Actors.Items.Count(), 9u);
}

TEST_F(DamagedSave, TheAircraftInUseIsOneThePlayerOwns) {
  // Three ways not to be owned: aircraft 99, aircraft 2, which the saved player does not have, and
  // a negative id.
  for (const char* battle : {"{\"PlaneId\":99}", "{\"PlaneId\":2}", "{\"PlaneId\":-1}"}) {
    SCOPED_TRACE(battle);
    engine::Prefs::SetString("BattleInfo", battle);
    engine::Log::Capture log;
    Restart();
    EXPECT_EQ(PlayerData::Battle.PlaneId, 1);
    // The fragment stops after the field name because the number differs from case to case.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "repair save data field=BattleInfo, PlaneId "));
  }
  // An owned aircraft other than the first stays in use.
  engine::Prefs::SetString("PlaneInfo", "{\"Items\":{\"1\":{\"Id\":1,\"level\":0},\"2\":{\"Id\":2,\"level\":4}}}");
  // The same PlaneId 2 that was replaced above is now kept, because the stored hangar holds
  // aircraft 2.
  engine::Prefs::SetString("BattleInfo", "{\"PlaneId\":2}");
  Restart();
  EXPECT_EQ(PlayerData::Battle.PlaneId, 2);
}

TEST_F(DamagedSave, NewUnitsNeverTakeTheKeyOfAnOwnedOne) {
  PlayerData::Account.IdSeed = 2;  // set behind the roster while running
  // No restart here, so the new player's units 0..5 are in memory. Key 2 is taken, so the new unit
  // gets the first key above the roster, 6, and the seed moves on to 7.
  EXPECT_EQ(PlayerData::NewActorItem(10101, 6).UID, 6u);
  EXPECT_EQ(PlayerData::Account.IdSeed, 7u);
  // Unit 2 still has its own character, so it was not overwritten.
  EXPECT_EQ(PlayerData::Actors.Items.Find(2)->CfgId, 10102u);
}

}  // namespace

namespace {

TEST_F(DamagedSave, DamagedBytesAreLoggedAsReadableText) {
  engine::Prefs::SetString("WeaponInfo", "\x89PNG\r\n\x1a\xff \xe4\xbd\xa0");
  engine::Log::Capture log;
  Restart();
  // Control bytes and bytes that are not UTF-8 appear as \x and two hex digits, so the line break
  // cannot split the log line. The last three bytes form a valid UTF-8 character and pass
  // unchanged.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                           "Load Json Field=WeaponInfo, String=\\x89PNG\\x0d\\x0a\\x1a\\xff \xe4\xbd\xa0, Type="));
}

}  // namespace
