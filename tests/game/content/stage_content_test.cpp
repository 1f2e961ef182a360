// The battle content every stage from 1 to 100 loads: its blocks, the groups their spawners draw,
// the units in those groups (children included) and the items they drop. Each check collects the
// problems it finds, so one run names every broken stage, block or group at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "game/aircraft/plane.h"
#include "game/core/scene/game_app.h"
#include "game/data/tables/config_tables.h"
#include "game/stage/airdrop.h"
#include "game/stage/block.h"
#include "game/stage/bonus.h"
#include "game/stage/spawner.h"
#include "game/units/base/actor.h"
#include "game/units/types/unit_frame.h"

namespace {

using engine::GameObject;

// Follows the battle data from the config tables to the templates they name: a stage row gives
// blocks, a block holds spawners, a spawner's row draws groups, a group holds units, and a unit's
// character row leads to its drops. The fixture's checks pass each step to the next and record
// problems as text; TearDown then fails the test with the whole list and with any error logged
// meanwhile. Groups and dropped items are remembered within a test, so one shared by many stages
// is reported once, under the place that reached it first.
GameObject* Template(const std::string& path) { return engine::Resources::Load<GameObject>(path).Get(); }

// The non-zero ids of a weighted cell "id,weight;id,weight".
std::vector<int> WeightedIds(const std::string& cell) {
  // Weights are ignored, so an id counts as drawable whatever its weight: "301,5;0,3;302,2" gives
  // 301 and 302. atoi turns an empty or non-numeric piece into 0, which is dropped as well.
  std::vector<int> ids;
  std::stringstream pieces(cell);
  for (std::string piece; std::getline(pieces, piece, ';');)
    if (int id = std::atoi(piece.substr(0, piece.find(',')).c_str())) ids.push_back(id);
  return ids;
}

// Keeps the order of the cell, which the stage test relies on to tell the first and last block.
// Unlike atoi above, stoi throws on a piece that is not a number, which fails the test at once.
std::vector<int> StageBlocks(int stage) {
  std::vector<int> ids;
  std::stringstream pieces(ConfigTables::关卡::Items[stage].配置);
  for (std::string piece; std::getline(pieces, piece, ',');) ids.push_back(std::stoi(piece));
  return ids;
}

// GoogleTest makes a new fixture for each test, so the problems, the remembered results and the
// log capture start empty every time, while loaded templates stay in Resources until the whole
// suite is done.
class StageContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    GameApp::Register();
    engine::Log::SetEchoToStderr(false);
  }
  static void TearDownTestSuite() { engine::Resources::UnloadAll(); }

  // Reports with EXPECT, so a list of problems does not hide the logged errors, or the other way
  // round.
  void TearDown() override {
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << all;
    for (const engine::LogLine& line : log.Lines())
      EXPECT_NE(line.level, engine::LogLevel::Error) << "loading the pack logged: " << line.text;
  }

  // Returns void, which lets void checks leave with "return Problem(...)" and bool checks with
  // "return Problem(...), false", where the comma drops the void and yields false.
  void Problem(const std::string& text) { problems.push_back(text); }

  // The units of a member template, carried and held ones included.
  static std::vector<Actor*> UnitsOf(const GameObject& member) { return member.GetComponentsInChildren<Actor>(true); }

  // Every item a unit may drop has a template of its kind.
  void CheckDrops(const Actor& unit, const std::string& where) {
    const auto* character = ConfigTables::角色::Items.Find(unit.m_ConfigID);
    if (!character) return Problem(where + ": character " + std::to_string(unit.m_ConfigID) + " has no row");
    // A drop group of 0 means the unit drops nothing, so no row is looked up.
    if (character->金币掉落 == 0) return;
    const auto* drops = ConfigTables::掉落组::Items.Find(character->金币掉落);
    if (!drops) return Problem(where + ": drop group " + std::to_string(character->金币掉落) + " has no row");
    for (int item : WeightedIds(drops->掉落组)) {
      if (checkedItems.count(item)) continue;
      // Marked before the check, so a broken item is named for the first unit that drops it and
      // not again for the others.
      checkedItems.insert(item);
      CheckItem(item, where);
    }
  }

  void CheckItem(int item, const std::string& where) {
    const auto* row = ConfigTables::道具资源::Items.Find(item);
    if (!row) return Problem(where + ": item " + std::to_string(item) + " has no row");
    GameObject* t = Template(row->路径);
    // Type 1 needs an Airdrop on the template's root, every other type a Bonus. The test of t
    // comes first so that a template that did not load counts as unfit and is not dereferenced.
    bool fits = t && (row->类型 == 1 ? t->GetComponent<Airdrop>() != nullptr : t->GetComponent<Bonus>() != nullptr);
    if (!fits) Problem(where + ": item " + std::to_string(item) + " (" + row->路径 + ") has no " +
                       (row->类型 == 1 ? "Airdrop" : "Bonus") + " template");
  }

  // A group loads when its template has a SpawnGroup whose members all load as units or pick-ups.
  // Each group is checked (and its problems named) once.
  bool GroupLoads(int group, const std::string& where) {
    auto known = checkedGroups.find(group);
    // Failures are remembered too: a later caller gets false again without a second set of
    // messages.
    if (known != checkedGroups.end()) return known->second;
    return checkedGroups[group] = CheckGroup(group, where);
  }

  bool CheckGroup(int group, const std::string& where) {
    const auto* row = ConfigTables::对象组路径::Items.Find(group);
    // Silent on purpose for the caller's sake: a spawner may draw such a group as long as another
    // one loads, so the caller decides whether false is a problem.
    if (!row) return false;  // never loaded: the loader skips groups without a path
    GameObject* t = Template(row->对象组路径);
    auto* spawn = t ? t->GetComponent<SpawnGroup>() : nullptr;
    const std::string at = where + ": group " + std::to_string(group);
    if (!spawn) return Problem(at + " has no SpawnGroup template at " + row->对象组路径), false;
    if (spawn->m_Prefabs.empty() || spawn->m_Prefabs.size() != spawn->m_Points.size())
      return Problem(at + " has " + std::to_string(spawn->m_Prefabs.size()) + " members for " +
                     std::to_string(spawn->m_Points.size()) + " points"), false;
    bool ok = true;
    for (auto& prefab : spawn->m_Prefabs) {
      GameObject* member = prefab.Get();
      // An "Evil" member needs an Actor, a "Neutral" one a Bonus or an Actor, and any other tag
      // fails whatever components it has.
      if (!member || !(member->tag == "Evil" ? member->GetComponent<Actor>() != nullptr
                                             : member->tag == "Neutral" && (member->GetComponent<Bonus>() ||
                                                                            member->GetComponent<Actor>()))) {
        Problem(at + " has a member that is not a tagged unit or pick-up");
        ok = false;
        // Goes on to the next member, so one bad member does not hide problems in the rest of the
        // group.
        continue;
      }
      // Drop problems are recorded but leave ok alone: a group whose units drop unknown items
      // still counts as loading.
      for (Actor* unit : UnitsOf(*member)) CheckDrops(*unit, at + " (" + member->name + ")");
    }
    return ok;
  }

  // Whether a spawner can ever deliver: its row exists and some group it draws loads.
  bool SpawnerLoads(const Spawner& s, const std::string& where) {
    const auto* row = ConfigTables::对象组生成::Items.Find(s.m_GroupId);
    if (!row) return Problem(where + ": spawn point " + std::to_string(s.m_GroupId) + " has no row"), false;
    bool any = false;
    // GroupLoads stands left of the || so that it runs for every group. With the operands swapped,
    // the first group that loads would stop the checks of those after it.
    for (int group : WeightedIds(row->对象组权重)) any = GroupLoads(group, where) || any;
    return any;
  }

  // Whether every group a boss spawner draws holds a boss.
  static bool BringsBoss(const Spawner& s) {
    // Stricter than SpawnerLoads: the draw may pick any of these groups, so a single one that does
    // not load or holds no boss makes the answer false.
    for (int group : WeightedIds(ConfigTables::对象组生成::Items[s.m_GroupId].对象组权重)) {
      const auto* row = ConfigTables::对象组路径::Items.Find(group);
      GameObject* t = row ? Template(row->对象组路径) : nullptr;
      auto* spawn = t ? t->GetComponent<SpawnGroup>() : nullptr;
      if (!spawn) return false;
      bool boss = false;
      for (auto& prefab : spawn->m_Prefabs) {
        // Looks at the member's own Actor only; a boss carried as a child is not counted.
        auto* unit = prefab.Get() ? prefab.Get()->GetComponent<Actor>() : nullptr;
        boss = boss || (unit && unit->m_IsBoss);
      }
      if (!boss) return false;
    }
    return true;
  }

  void CheckFinal(const Block& block, const std::string& where) {
    float schedule = 0;
    int normal = 0;
    bool bossSpawner = false;
    for (auto& ref : block.m_Spawners) {
      const Spawner* s = ref.Get();
      // Story spawners take no part in the pass, so they count neither as normal spawners nor
      // towards the schedule.
      if (!s || s->m_IsStoryOnly) continue;
      ++normal;
      // A normal spawner that can never deliver would hold the pass back for good.
      if (!SpawnerLoads(*s, where)) Problem(where + ": normal spawner " + s->gameObject()->name + " can never load");
      // The time of the spawner's last wave: a countdown of 10 s, an interval of 5 s and 4 waves
      // give 10 + 5 x 3 = 25 s, so the limit must be at least 85 s. The inner max keeps a count of
      // 0 from shortening the countdown, and the outer one keeps the latest spawner.
      schedule = std::max(schedule, s->m_CountDown + s->m_Interval * std::max(0, s->m_GenerateCount - 1));
      if (s->m_IsBoss && BringsBoss(*s)) bossSpawner = true;
    }
    if (normal == 0) Problem(where + ": the final block has no normal spawner");
    // Needs just one spawner that is sure to bring a boss; the others may draw ordinary groups.
    if (block.m_PassCondition == Block::PassConditions::KillBoss && !bossSpawner)
      Problem(where + ": a KillBoss block without a normal spawner that brings a boss");
    // A pilot who keeps killing wins: the limit leaves a minute beyond the last wave.
    if (block.m_PassCounter > 1 && block.m_PassCounter < schedule + 60)
      Problem(where + ": time limit " + std::to_string(block.m_PassCounter) + " s for waves that take " +
              std::to_string(schedule) + " s");
  }

  // Starts capturing when the fixture is built, before the test body loads anything, so TearDown
  // sees every error logged by those loads.
  engine::Log::Capture log;
  std::vector<std::string> problems;
  std::set<int> checkedItems;
  std::map<int, bool> checkedGroups;
};

TEST_F(StageContent, EveryStageFrom1To100HasItsBlocksAndCanBeWon) {
  for (int stage = 1; stage <= 100; ++stage) {
    const std::vector<int> ids = StageBlocks(stage);
    const bool bossStage = ConfigTables::关卡::Items[stage].大小 == 1;
    for (size_t i = 0; i < ids.size(); ++i) {
      const std::string where = "stage " + std::to_string(stage) + " block " + std::to_string(ids[i]);
      const auto* row = ConfigTables::关卡模块::Items.Find(ids[i]);
      // Each step of this chain passes a null on, so a missing row, a missing template and a
      // template without a Block all end in the one message below.
      GameObject* t = row ? Template(row->模块路径) : nullptr;
      auto* block = t ? t->GetComponent<Block>() : nullptr;
      if (!block) {
        Problem(where + ": no Block template");
        continue;
      }
      // Exactly the last block must be final: the comparison catches both a final flag set too
      // early and one missing at the end.
      const bool last = i + 1 == ids.size();
      if (block->m_Final != last) Problem(where + (last ? ": the last block is not final" : ": final before the end"));
      if (block->m_TotalLength != block->m_LeftBorder + block->m_RightBorder)
        Problem(where + ": its length is not its left plus right border, so the road has a gap");
      if (i == 0 && block->m_LeftBorder < 150) Problem(where + ": the first block ends within reach of the squads");
      std::set<const Spawner*> seen;
      for (auto& ref : block->m_Spawners) {
        const Spawner* s = ref.Get();
        if (!s) {
          Problem(where + ": a missing spawner");
          continue;
        }
        // insert returns false in second when the pointer is in the set already, which is how a
        // spawner listed twice shows up.
        if (!seen.insert(s).second) Problem(where + ": spawner " + s->gameObject()->name + " listed twice");
        if (!s->m_IsStoryOnly && !SpawnerLoads(*s, where))
          Problem(where + ": spawner " + s->gameObject()->name + " draws no group that loads");
      }
      if (last) {
        CheckFinal(*block, where);
        // The stage row and the block must agree on how the stage is won: a boss stage by
        // KillBoss, any other by ClearAll.
        const auto wanted = bossStage ? Block::PassConditions::KillBoss : Block::PassConditions::ClearAll;
        if (block->m_PassCondition != wanted) Problem(where + (bossStage ? ": a boss stage not won by the boss" : ": KillBoss off a boss stage"));
      }
    }
    const auto& filler = ConfigTables::关卡::Items[stage].补充地块;
    // The filler is looked up like a stage's block but only has to carry a Block; its borders,
    // spawners and final flag are not checked.
    const auto* fillerRow = ConfigTables::关卡模块::Items.Find(std::atoi(filler.c_str()));
    GameObject* f = fillerRow ? Template(fillerRow->模块路径) : nullptr;
    if (!f || !f->GetComponent<Block>()) Problem("stage " + std::to_string(stage) + ": filler " + filler + " has no Block template");
  }
}

TEST_F(StageContent, EveryObjectGroupLoadsAndItsUnitsDropKnownItems) {
  // Covers every row, also groups that no stage draws. A group that fails is named twice, once by
  // CheckGroup with the cause and once here.
  for (const auto& row : ConfigTables::对象组路径::Items)
    if (!GroupLoads(row.对象组ID, "object groups")) Problem("group " + std::to_string(row.对象组ID) + " does not load");
  for (int crate = 11; crate <= 15; ++crate) CheckItem(crate, "supply crates");
}

TEST_F(StageContent, EveryUnitsSkeletonCanStandDieAndWalkWhenItMoves) {
  auto check = [&](const GameObject& root, const std::string& where) {
    for (Actor* unit : UnitsOf(root)) {
      const auto* figure = unit->gameObject()->GetComponent<engine::SkeletonAnimation>();
      if (!figure) continue;  // drawn some other way: nothing to play
      const engine::SkeletonDataAsset* asset = figure->skeletonDataAsset.Get();
      const std::string at = where + " (" + unit->gameObject()->name + ", character " + std::to_string(unit->m_ConfigID) + ")";
      if (!asset || !asset->data) {
        Problem(at + ": its skeleton does not load");
        continue;
      }
      const auto* character = ConfigTables::角色::Items.Find(unit->m_ConfigID);
      std::vector<const char*> wanted{"idle", "dead"};
      // A unit that stands still may lack "walk". One without a character row is asked for "idle"
      // and "dead" only, as its missing row is the business of CheckDrops.
      if (character && character->最大移动速度 > 0) wanted.push_back("walk");
      for (const char* name : wanted)
        if (!asset->data->FindAnimation(name)) Problem(at + ": its skeleton has no \"" + name + "\"");
    }
  };
  // Several groups may share a member, so each is checked once, under the first group that holds
  // it.
  std::set<const GameObject*> seen;
  for (const auto& row : ConfigTables::对象组路径::Items) {
    GameObject* t = Template(row.对象组路径);
    const auto* spawn = t ? t->GetComponent<SpawnGroup>() : nullptr;
    if (!spawn) continue;
    for (const auto& prefab : spawn->m_Prefabs)
      if (const GameObject* member = prefab.Get(); member && seen.insert(member).second)
        check(*member, "group " + std::to_string(row.对象组ID) + " " + member->name);
  }
  // The player's unit types, both ends included. A template that does not load is passed over
  // here; the next test reports it, except for 10105, which that test leaves out.
  for (const auto& row : ConfigTables::角色::Items)
    if (row.编号 >= 10101 && row.编号 <= 10123)
      if (GameObject* t = Template(row.资源路径)) check(*t, row.资源路径);
}

TEST_F(StageContent, TheAircraftAndThePlayersUnitTypesHaveTemplates) {
  GameObject* plane = Template("Prefabs/Plane");
  if (!plane || !plane->GetComponent<Plane>()) Problem("Prefabs/Plane has no Plane");
  for (const auto& row : ConfigTables::角色::Items) {
    const int id = row.编号;
    if (id < 10101 || id > 10123 || id == 10105) continue;
    GameObject* t = Template(row.资源路径);
    auto* unit = t ? t->GetComponent<Actor>() : nullptr;
    // The template must carry the id of the row that names it, so a path that leads to another
    // unit's template is caught even though it loads.
    if (!unit || unit->m_ConfigID != id || unit->m_Side != Side::Justice)
      Problem(row.资源路径 + " is not the player's unit type " + std::to_string(id));
  }
}

// Every sound a template or scene names is a clip the game can load, and the aircraft and the
// fighters have their battle sounds.
TEST_F(StageContent, EverySoundTheBattleNamesLoads) {
  std::set<std::string> named;
  // Matches any quoted string that begins with Sounds/, whatever field it stands in, and captures
  // it without the quotes, ready to be used as a resource path.
  const std::regex soundPath("\"(Sounds/[^\"]+)\"");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GAME_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // Kept in a named string because the regex iterators point into it for as long as the loop
    // runs.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator m(text.begin(), text.end(), soundPath), end; m != end; ++m) named.insert((*m)[1]);
  }
  // Keeps the test from passing on nothing, should the walk or the pattern stop finding sounds.
  EXPECT_GT(named.size(), 25u);
  for (const std::string& path : named)
    if (!engine::Resources::Load<engine::AudioClip>(path).Get()) Problem("no sound at " + path);
  const Plane* plane = Template("Prefabs/Plane") ? Template("Prefabs/Plane")->GetComponent<Plane>() : nullptr;
  // ASSERT, not EXPECT, because the loop below takes the addresses of the plane's fields and reads
  // them.
  ASSERT_NE(plane, nullptr);
  for (const auto* clip : {&plane->m_CannonShoot, &plane->m_CobblestoneShoot, &plane->m_Hit, &plane->m_FallClip, &plane->m_CrashClip,
                           &plane->m_HitGroundClip, &plane->m_FaultClip, &plane->m_BuffClip})
    if (!clip->Get()) Problem("the aircraft lacks one of its sounds");
  // UnitsOf is not used here: the death sound is looked for on the template's root only.
  for (const char* fighter : {"Prefabs/Hero1", "Prefabs/Enemies/Enemy112", "Prefabs/Enemies/Enemy123"}) {
    GameObject* t = Template(fighter);
    const auto* unit = t ? t->GetComponent<UnitBase>() : nullptr;
    if (!unit || !unit->m_DeadClip.Get()) Problem(std::string(fighter) + " falls without a sound");
  }
}

}  // namespace
