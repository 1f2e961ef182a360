#pragma once
// What a campaign run tells: one line per battle, a summary at the end, and the same as CSV.
// Gold amounts are plain digit strings (they outgrow 64 bits late in the game).
#include <filesystem>
#include <string>
#include <vector>

struct CampaignBattle {
  int stage = 0;
  int attempt = 1;
  std::string result;  // "won", "lost" or "left"
  double seconds = 0;  // game time of the battle
  int kills = 0;
  std::string goldBefore = "0", goldAfter = "0";
  long long power = 0;  // the squad's power when the battle started (see Campaign::SquadPower)
  int health = 0;       // the aircraft's health left at the battle's end, in percent
  int planeLevel = 0;   // the aircraft's level, shown from 1 as the hangar shows it
};

class CampaignReport {
 public:
  static constexpr const char* kCsvHeader = "stage,attempt,result,game_seconds,kills,gold_before,gold_after,power,health,plane_level";

  void Add(const CampaignBattle& battle) { battles_.push_back(battle); }
  const std::vector<CampaignBattle>& battles() const { return battles_; }

  // "campaign: stage 3 attempt 1 won 84.2 s kills 31 gold 4200 -> 9100 power 1234 health 62% plane 4"
  static std::string Line(const CampaignBattle& b);
  static std::string CsvRow(const CampaignBattle& b);
  // The whole table with its header.
  std::string Csv() const;
  // Writes Csv() to `file` through a temporary beside it, so a reader never sees half a table.
  // False (with a log line) when it cannot be written.
  bool WriteCsv(const std::filesystem::path& file) const;

  // Figures of the run so far.
  int Won() const;
  double GameSeconds() const;
  // The won stage that took the most attempts, ties going to the win with the least of the
  // aircraft's health left, then to the longest winning battle; 0 when none was won.
  int TightestStage() const;
  // Attempts the stage took so far.
  int AttemptsAt(int stage) const;
  // The aircraft's health left when the stage was won (0 when it was not).
  int HealthAtWin(int stage) const;
  // The final line: stages won, battles, retries, game and wall time and their ratio, the stages
  // lost on every attempt, the tightest stage.
  std::string Summary(double wallSeconds, const std::vector<int>& lostForGood) const;

 private:
  std::vector<CampaignBattle> battles_;
};
