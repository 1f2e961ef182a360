#pragma once
// The campaign's flags, which the game adds to the engine's: --campaign, --stages A-B, --csv FILE.
#include <string>
#include <vector>

#include "game/autopilot/campaign.h"

struct CampaignFlags {
  bool campaign = false;
  CampaignPlan plan;
  std::vector<std::string> errors;
};

// Takes the campaign's flags (and their values) out of `args`, leaving the others for the engine's
// parser. --stages and --csv without --campaign are errors.
CampaignFlags TakeCampaignFlags(std::vector<char*>& args);
std::string CampaignUsage();
