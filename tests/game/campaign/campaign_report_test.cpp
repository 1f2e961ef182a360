// The campaign's record: its lines, its CSV and its summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "game/autopilot/campaign_report.h"

namespace {

namespace fs = std::filesystem;

// Builds battle records by hand and checks what CampaignReport derives from them: the printed
// line, the CSV text, the summary and the file on disk. Battle fills one record from a stage,
// attempt, result and time, ThreeStages puts four of them into a run with one retry, and the tests
// compare exact text, so a change of format or rounding must be made here too.
CampaignBattle Battle(int stage, int attempt, const char* result, double seconds, int health = 50) {
  CampaignBattle b;
  b.stage = stage;
  b.attempt = attempt;
  b.result = result;
  b.seconds = seconds;
  b.kills = 10 * stage;
  b.goldBefore = "1000";
  b.goldAfter = "123456789012345678901234";  // beyond 64 bits: kept as digits
  b.power = 50;
  // The std::string on one side makes this compare text; two const char pointers would compare
  // addresses. A lost battle gets 0 whatever health was passed.
  b.health = result == std::string("won") ? health : 0;
  b.planeLevel = 2;
  return b;
}

// Game time adds up to 70 + 30 + 40 + 95 = 235 s, the figure the summary test expects.
CampaignReport ThreeStages() {
  CampaignReport r;
  r.Add(Battle(1, 1, "won", 70));
  r.Add(Battle(2, 1, "lost", 30));
  r.Add(Battle(2, 2, "won", 40));
  r.Add(Battle(3, 1, "won", 95));
  return r;
}

TEST(CampaignReport, OneLineAndOneCsvRowPerBattle) {
  const CampaignReport r = ThreeStages();
  EXPECT_EQ(CampaignReport::Line(r.battles()[1]),
            "campaign: stage 2 attempt 1 lost 30.0 s kills 20 gold 1000 -> 123456789012345678901234 power 50 health 0% plane 2");
  std::istringstream csv(r.Csv());
  std::string header, row;
  std::getline(csv, header);
  EXPECT_EQ(header, CampaignReport::kCsvHeader);
  std::getline(csv, row);
  EXPECT_EQ(row, "1,1,won,70.00,10,1000,123456789012345678901234,50,50,2");
  // Starts at 1 because the first row has been read already; the loop adds the other three.
  int rows = 1;
  while (std::getline(csv, row)) ++rows;
  EXPECT_EQ(rows, 4);
}

TEST(CampaignReport, SummaryCountsWinsRetriesAndTheTightestStage) {
  const CampaignReport r = ThreeStages();
  EXPECT_EQ(r.Won(), 3);
  EXPECT_EQ(r.AttemptsAt(2), 2);
  EXPECT_EQ(r.TightestStage(), 2);  // two attempts beat the longer first-try win of stage 3
  // The ratio is game time over wall time, 235 / 2.35 = 100, while the wall time itself is rounded
  // to 2.4.
  EXPECT_EQ(r.Summary(2.35, {}),
            "campaign: 3 stages won in 4 battles (1 lost), game 235 s, wall 2.4 s, ratio 100, lost for good: none, "
            "tightest stage 2 (2 attempts, 50% health left)");
  // Among first-try wins, the one that left the aircraft the least health, then the longest.
  CampaignReport firstTries;
  firstTries.Add(Battle(4, 1, "won", 90, 70));
  firstTries.Add(Battle(5, 1, "won", 60, 20));
  firstTries.Add(Battle(6, 1, "won", 80, 20));
  // Stages 5 and 6 tie at 20% health, so the longer 80 s decides; the 90 s of stage 4 do not count
  // against its 70%.
  EXPECT_EQ(firstTries.TightestStage(), 6);
  CampaignReport lost;
  lost.Add(Battle(9, 1, "lost", 60));
  // A stage that was never won cannot be the tightest, and 0 stands for none.
  EXPECT_EQ(lost.TightestStage(), 0);
  // With a wall time of 0 the ratio is a dash, not a division by zero.
  EXPECT_EQ(lost.Summary(0, {9}), "campaign: 0 stages won in 1 battles (1 lost), game 60 s, wall 0.0 s, ratio -, lost for good: 9");
}

TEST(CampaignReport, WritesTheCsvWholeOrReportsThatItCouldNot) {
  engine::Log::SetEchoToStderr(false);
  const fs::path dir = fs::temp_directory_path() / ("campaign_report_" + engine::NewGuidText());
  fs::create_directories(dir);
  const CampaignReport r = ThreeStages();
  ASSERT_TRUE(r.WriteCsv(dir / "run.csv"));
  std::ifstream in(dir / "run.csv");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), r.Csv());
  EXPECT_FALSE(fs::exists(dir / "run.csv.part"));

  engine::Log::Capture log;
  // The parent folder does not exist, and WriteCsv is expected to fail and log once, not to create
  // it.
  EXPECT_FALSE(r.WriteCsv(dir / "missing" / "run.csv"));
  EXPECT_EQ(log.Count("campaign: cannot write"), 1u);
  // A folder where the file should be: the half-written file does not stay behind.
  fs::create_directories(dir / "folder.csv" / "inside");
  EXPECT_FALSE(r.WriteCsv(dir / "folder.csv"));
  EXPECT_FALSE(fs::exists(dir / "folder.csv.part"));
  EXPECT_TRUE(fs::is_directory(dir / "folder.csv"));
  fs::remove_all(dir);
}

}  // namespace
