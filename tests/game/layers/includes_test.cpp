// The game's rooms stand in layers, and a file's includes say what it may touch: the parts of the
// battle reach it through its interface only, the helpers' floor reaches nothing above it, and
// nothing but the scene scripts reaches up into the autopilot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct Room {
  std::string folder;                  // under the source root
  std::string except;                  // a subfolder the rule leaves out ("" for none)
  std::vector<std::string> forbidden;  // include paths (or their starts) the room may not use
};

const std::vector<Room> kRooms = {
    {"game/battle/", "", {"game/"}},
    {"game/units/", "", {"game/ui/", "game/autopilot/", "game/stage/stage_manager.h"}},
    {"game/aircraft/", "", {"game/ui/", "game/autopilot/", "game/stage/stage_manager.h"}},
    {"game/core/", "game/core/scene/", {"game/stage/", "game/units/", "game/aircraft/", "game/ui/", "game/autopilot/", "game/battle/", "game/data/"}},
    {"game/data/", "", {"game/stage/", "game/units/", "game/aircraft/", "game/ui/", "game/autopilot/", "game/battle/"}},
    {"game/stage/", "", {"game/autopilot/"}},
    {"game/ui/", "", {"game/autopilot/"}},
};

bool StartsWith(const std::string& s, const std::string& prefix) { return !prefix.empty() && s.rfind(prefix, 0) == 0; }

// Every include of a game file that breaks its room's rule, as "file:line: include".
std::vector<std::string> Violations(const fs::path& root, const Room& room, int& filesSeen) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(root / room.folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string rel = fs::relative(entry.path(), root).generic_string();
    if (StartsWith(rel, room.except)) continue;
    ++filesSeen;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      for (const std::string& f : room.forbidden)
        if (StartsWith(m[1].str(), f)) out.push_back(rel + ":" + std::to_string(n) + ": " + m[1].str());
    }
  }
  return out;
}
}  // namespace

TEST(Layers, NoRoomIncludesWhatStandsAboveIt) {
  const fs::path root = GAME_SOURCE_DIR;
  for (const Room& room : kRooms) {
    int filesSeen = 0;
    const std::vector<std::string> bad = Violations(root, room, filesSeen);
    EXPECT_GT(filesSeen, 0) << room.folder << " holds no source file: the rule checks nothing";
    std::string list;
    for (const std::string& b : bad) list += "\n  " + b;
    EXPECT_TRUE(bad.empty()) << room.folder << " includes what stands above it:" << list;
  }
}
