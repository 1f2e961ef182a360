/*
 * Separates the campaign's options from the rest of the command line. One pass over the arguments
 * moves foreign ones to a new list and checks its own values, stage ranges going through
 * ParseRange and ParseStage. Problems are gathered as messages in the returned struct instead of
 * being printed, so the caller can report several at once.
 */
#include "app/campaign_flags.h"

#include <charconv>
#include <cstring>
#include <filesystem>

#include "game/core/scene/game_app.h"

namespace {

bool ParseStage(std::string_view text, int& out) {
  // from_chars stops at the first character that cannot belong to the number, so the end check is
  // what rejects "12x". Empty text fails through ec.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 1 && out <= GameApp::kLastStage;
}

// "A-B" or a single stage "A".
bool ParseRange(std::string_view text, CampaignPlan& plan) {
  const size_t dash = text.find('-');
  // Without a dash both halves are the whole text, so "7" means 7 to 7. Only the first dash
  // splits: "3-7-9" leaves "7-9" as the second half, which ParseStage refuses.
  const std::string_view a = text.substr(0, dash), b = dash == std::string_view::npos ? a : text.substr(dash + 1);
  int first = 0, last = 0;
  if (!ParseStage(a, first) || !ParseStage(b, last) || first > last) return false;
  plan.first = first;
  plan.last = last;
  return true;
}

}  // namespace

CampaignFlags TakeCampaignFlags(std::vector<char*>& args) {
  CampaignFlags f;
  bool stagesGiven = false, csvGiven = false;
  std::vector<char*> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string flag = args[i];
    const bool takesValue = flag == "--stages" || flag == "--csv";
    if (i == 0 || (flag != "--campaign" && !takesValue)) {
      rest.push_back(args[i]);
      continue;
    }
    if (flag == "--campaign") {
      f.campaign = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      f.errors.push_back(flag + " needs a value");
      continue;
    }
    // The next argument is taken whatever it looks like: in "--stages --campaign" the second word
    // becomes the value and does not switch the campaign on.
    const std::string value = args[++i];
    if (flag == "--stages") {
      stagesGiven = true;
      if (!ParseRange(value, f.plan))
        f.errors.push_back("--stages wants A-B with 1 <= A <= B <= " + std::to_string(GameApp::kLastStage) + ", got '" +
                           value + "'");
    } else {
      csvGiven = true;
      std::error_code ec;
      if (value.empty()) f.errors.push_back("--csv wants a non-empty path");
      else if (std::filesystem::is_directory(value, ec)) f.errors.push_back("--csv wants a file, and '" + value + "' is a folder");
      else f.plan.csv = value;
    }
  }
  // Checked after the loop so that the flags may come in any order.
  if (!f.campaign && (stagesGiven || csvGiven)) f.errors.push_back("--stages and --csv go with --campaign");
  args = std::move(rest);
  return f;
}

std::string CampaignUsage() {
  return "  --campaign         the autopilot plays the campaign from the saved progress: stage after\n"
         "                     stage through the chapter map, spending the gold between battles and\n"
         "                     retrying a lost stage (three attempts); one line per battle and a summary\n"
         "  --stages A-B       the campaign's stages (default 1-100)\n"
         "  --csv FILE         the campaign's battles also written to FILE as CSV\n";
}
