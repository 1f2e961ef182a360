#pragma once
// The game's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct EngineOptions {
  bool headless = false;
  int frames = -1;                       // stop after this many frames; < 0 runs until quit
  std::optional<uint64_t> seed;          // none: seeded from the system
  std::filesystem::path dataDir;         // empty: the player's data directory
  std::filesystem::path contentDir;      // empty: the build's content folder
  std::filesystem::path screenshot;      // written after the last frame when set
  std::optional<float> fixedFrameTime;   // none: 1/60 s headless, measured in a window
  std::string startScene;                // empty: an empty scene
  bool autopilot = false;                // the game plays itself and ends the run
  std::optional<int> stage;              // --stage N: the game starts that battle (the game decides what N may be)
};

struct CommandLine {
  EngineOptions options;
  bool help = false;
  std::vector<std::string> errors;  // bad or unknown flags
  std::vector<std::string> notes;   // things accepted but not acted on yet
};

CommandLine ParseCommandLine(int argc, const char* const* argv);
std::string Usage(const std::string& program);

}  // namespace engine
