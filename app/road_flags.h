#pragma once
// The autopilot's own flags, which the game adds to the engine's: --autopilot=idle (the road
// walked with no input in the battle) and --shots DIR (the road recorded, a screenshot a step).
#include <filesystem>
#include <string>
#include <vector>

struct RoadFlags {
  bool idle = false;
  std::filesystem::path shots;  // empty: the road is not recorded
  std::vector<std::string> errors;
};

// Takes these flags (and their values) out of `args`, leaving the others for the engine's parser;
// --autopilot=idle leaves a plain --autopilot in their place.
RoadFlags TakeRoadFlags(std::vector<char*>& args);
std::string RoadUsage();
