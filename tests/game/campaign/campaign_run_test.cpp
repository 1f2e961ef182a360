// The campaign run as CI plays it: the executable, headless and seeded, from a fresh save through
// the first chapter, and a sample of later stages from a prepared save. A stage lost on all three
// attempts fails the run (exit code 1) and the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/guid.h"
#include "game/autopilot/campaign_report.h"
#include "game/core/helper.h"
#include "tests/game/flow/app_run.h"
#include "tests/game/flow/game_run.h"

namespace {

namespace fs = std::filesystem;
using flow_test::AppRun;
using flow_test::RunApp;

// The seed of the CI campaign. A new player's aircraft and squad take the first chapter within
// three attempts a stage with each seed tried; a campaign that stops names the stage it lost.
constexpr int kSeed = 3;

struct Row {
  int stage = 0, attempt = 0;
  std::string result;
  int planeLevel = 0;
};

std::vector<Row> ReadCsv(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, CampaignReport::kCsvHeader);
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    std::istringstream cells(line);
    std::string stage, attempt, result, cell;
    std::getline(cells, stage, ',');
    std::getline(cells, attempt, ',');
    std::getline(cells, result, ',');
    while (std::getline(cells, cell, ',')) {}  // the last cell: the aircraft's level
    rows.push_back({std::stoi(stage), std::stoi(attempt), result, std::stoi(cell)});
  }
  return rows;
}

// Every stage from first to last won, at its last attempt and within three, in order.
void ExpectEveryStageWon(const std::vector<Row>& rows, int first, int last) {
  std::map<int, Row> lastTry;
  int previous = first;
  for (const Row& r : rows) {
    EXPECT_GE(r.stage, previous) << "stages in order";
    previous = r.stage;
    EXPECT_LE(r.attempt, 3) << "stage " << r.stage;
    lastTry[r.stage] = r;
  }
  for (int s = first; s <= last; ++s) {
    ASSERT_TRUE(lastTry.count(s)) << "stage " << s << " never played";
    EXPECT_EQ(lastTry[s].result, "won") << "stage " << s;
  }
}

class CampaignRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (flow_test::GameApp().empty()) GTEST_SKIP() << "GAME_APP is not set (run through ctest)";
    engine::Log::SetEchoToStderr(false);
    dir_ = fs::temp_directory_path() / ("campaign_run_" + engine::NewGuidText());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The summary line, for the test's output (the run's figures).
  static std::string SummaryOf(const std::string& out) {
    const size_t won = out.find(" stages won in ");
    if (won == std::string::npos) return "no summary";
    const size_t at = out.rfind('\n', won) + 1;  // npos + 1 is 0: the first line
    return out.substr(at, out.find('\n', won) - at);
  }

  fs::path dir_;
};

TEST_F(CampaignRun, AFreshSaveWinsTheFirstChapterWithinThreeAttemptsAStage) {
  const fs::path csv = dir_ / "campaign.csv";
  const AppRun run = RunApp(dir_ / "save", "--campaign --seed " + std::to_string(kSeed) + " --stages 1-10 --csv '" +
                                               csv.string() + "'");
  std::printf("%s\n", SummaryOf(run.out).c_str());
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("autopilot: campaign of stages 1-10 won, back on the main menu after "), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("lost for good: none"), std::string::npos) << run.out;
  const std::vector<Row> rows = ReadCsv(csv);
  ExpectEveryStageWon(rows, 1, 10);
  // One printed line per battle, as in the CSV.
  size_t lines = 0;
  for (size_t at = run.out.find("campaign: stage "); at != std::string::npos; at = run.out.find("campaign: stage ", at + 1))
    ++lines;
  EXPECT_EQ(lines, rows.size());

  // The gold went where the menus take it, and the saves kept it: the aircraft was upgraded, two
  // soldiers were merged on the board, and the travelling trainer taught something.
  EXPECT_GE(rows.back().planeLevel, 3);
  flow_test::GameRun saved(dir_ / "save");
  ASSERT_TRUE(saved.EnterMenus());
  EXPECT_EQ(PlayerData::Account.StageLv, 10);
  uint32_t highest = 0;
  for (const auto& [cfg, level] : PlayerData::Actors.HistoryLevel) highest = std::max(highest, level);
  EXPECT_GE(highest, 1u);
  EXPECT_FALSE(PlayerData::Training.EffectLevels.Empty());
}

// Players well into the game: each save is written through the store as the game keeps it (the
// stages cleared, gold enough for a fully upgraded aircraft, which these stages call for), and the
// campaign picks up on that chapter's map.
TEST_F(CampaignRun, PreparedSavesPlayLaterStagesFromTheChapterMap) {
  const struct {
    int cleared;
    const char* gold;
    int first, last;
  } samples[] = {{40, "100000000000000", 41, 42}, {70, "100000000000000", 71, 71}};
  for (const auto& sample : samples) {
    SCOPED_TRACE("stage " + std::to_string(sample.first));
    const fs::path save = dir_ / std::to_string(sample.cleared);
    {
      flow_test::GameRun game(save);
      ASSERT_TRUE(game.EnterMenus());
      PlayerData::Account.StageLv = sample.cleared;
      PlayerData::Account.Gold = Helper::Reverse(sample.gold);
      PlayerData::Account.Save();
    }
    const fs::path csv = save / "later.csv";
    const std::string stages = std::to_string(sample.first) + "-" + std::to_string(sample.last);
    const AppRun run = RunApp(save, "--campaign --seed " + std::to_string(kSeed) + " --stages " + stages + " --csv '" +
                                        csv.string() + "'");
    std::printf("%s\n", SummaryOf(run.out).c_str());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    ExpectEveryStageWon(ReadCsv(csv), sample.first, sample.last);
  }
}

TEST_F(CampaignRun, BadCampaignFlagsAndALockedStageEndTheRunClearly) {
  const fs::path folder = dir_ / "a-folder";
  fs::create_directories(folder);
  const struct {
    std::string args;
    int exitCode;
    const char* says;  // on standard output; flag errors go to standard error
  } cases[] = {
      {"--campaign --stages 1-1 --csv '" + folder.string() + "'", 2, ""},
      {"--campaign --stages 0-3", 2, ""},
      {"--campaign --stages 5-2", 2, ""},
      {"--campaign --stages", 2, ""},
      {"--csv x.csv", 2, ""},
      {"--campaign --stage 3", 2, ""},
      {"--campaign --stages 5-6", 1, "autopilot: gave up at title after "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const AppRun run = RunApp(dir_ / "fresh", c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
  }
  EXPECT_FALSE(fs::exists(folder.string() + ".part"));
}

}  // namespace
