/*
 * Turns the list of finished battles into text and figures: a log line per battle, a CSV table and
 * a closing summary. The figures are recounted from the stored battles on each call, so nothing
 * has to be kept in step when a battle is added. Summary builds on the other counts, and WriteCsv
 * rewrites the whole table from Csv each time.
 */
#include "game/autopilot/campaign_report.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace {
std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}
}  // namespace

std::string CampaignReport::Line(const CampaignBattle& b) {
  return "campaign: stage " + std::to_string(b.stage) + " attempt " + std::to_string(b.attempt) + " " + b.result +
         " " + Fixed(b.seconds, 1) + " s kills " + std::to_string(b.kills) + " gold " + b.goldBefore + " -> " +
         b.goldAfter + " power " + std::to_string(b.power) + " health " + std::to_string(b.health) + "% plane " +
         std::to_string(b.planeLevel);
}

// Fields follow the order of kCsvHeader, so a column added here needs its name there too. Nothing
// is quoted: a comma in the result or a gold string would shift the columns after it.
std::string CampaignReport::CsvRow(const CampaignBattle& b) {
  return std::to_string(b.stage) + "," + std::to_string(b.attempt) + "," + b.result + "," + Fixed(b.seconds, 2) + "," +
         std::to_string(b.kills) + "," + b.goldBefore + "," + b.goldAfter + "," + std::to_string(b.power) + "," +
         std::to_string(b.health) + "," + std::to_string(b.planeLevel);
}

std::string CampaignReport::Csv() const {
  std::string out = std::string(kCsvHeader) + "\n";
  for (const CampaignBattle& b : battles_) out += CsvRow(b) + "\n";
  return out;
}

bool CampaignReport::WriteCsv(const std::filesystem::path& file) const {
  std::filesystem::path temp = file;
  // Appended to the full name, so run.csv goes through run.csv.part in the same folder.
  temp += ".part";
  std::error_code ec;
  // A write that fails leaves no half file behind, and the last whole one as it was.
  auto fail = [&](const std::string& why) {
    engine::Log::Error("campaign: cannot write " + file.string() + why);
    // Overwrites ec, which is harmless because the caller has already built its message from it.
    std::filesystem::remove(temp, ec);
    return false;
  };
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << Csv();
    if (!out.flush()) return fail("");
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) return fail(": " + ec.message());
  return true;
}

int CampaignReport::Won() const {
  int n = 0;
  for (const CampaignBattle& b : battles_) n += b.result == "won";
  return n;
}

double CampaignReport::GameSeconds() const {
  double s = 0;
  for (const CampaignBattle& b : battles_) s += b.seconds;
  return s;
}

int CampaignReport::HealthAtWin(int stage) const {
  for (const CampaignBattle& b : battles_)
    if (b.stage == stage && b.result == "won") return b.health;
  return 0;
}

int CampaignReport::AttemptsAt(int stage) const {
  int n = 0;
  for (const CampaignBattle& b : battles_) n += b.stage == stage;
  return n;
}

int CampaignReport::TightestStage() const {
  const CampaignBattle* best = nullptr;
  for (const CampaignBattle& b : battles_) {
    if (b.result != "won") continue;
    // More attempts win first: a third-attempt win at 90% health beats a second-attempt one at
    // 15%. On a full tie the earlier battle stays.
    if (!best || b.attempt > best->attempt ||
        (b.attempt == best->attempt && (b.health < best->health || (b.health == best->health && b.seconds > best->seconds))))
      best = &b;
  }
  return best ? best->stage : 0;
}

std::string CampaignReport::Summary(double wallSeconds, const std::vector<int>& lostForGood) const {
  const double game = GameSeconds();
  const int battles = static_cast<int>(battles_.size());
  std::string lost;
  for (int s : lostForGood) {
    if (!lost.empty()) lost += ' ';
    lost += std::to_string(s);
  }
  const int tightest = TightestStage();
  // The lost count is every battle not won, so those with the result "left" are in it. The ratio
  // is game time over wall time: 8400 s played in 70 s prints 120.
  std::string line = "campaign: " + std::to_string(Won()) + " stages won in " + std::to_string(battles) +
                     " battles (" + std::to_string(battles - Won()) + " lost), game " + Fixed(game, 0) + " s, wall " +
                     Fixed(wallSeconds, 1) + " s, ratio " + (wallSeconds > 0 ? Fixed(game / wallSeconds, 0) : "-") +
                     ", lost for good: " + (lost.empty() ? "none" : lost);
  if (tightest > 0)
    line += ", tightest stage " + std::to_string(tightest) + " (" + std::to_string(AttemptsAt(tightest)) + " attempts, " +
            std::to_string(HealthAtWin(tightest)) + "% health left)";
  return line;
}
