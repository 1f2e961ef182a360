#include "engine/core/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace engine::Paths {
namespace {

constexpr const char* kGameFolder = "skywar";

struct PathState {
  std::mutex mutex;
  std::filesystem::path overridden;
};

PathState& State() {
  static PathState state;
  return state;
}

std::filesystem::path HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / kGameFolder;
  return HomeDirectory() / ".local" / "share" / kGameFolder;
}

void SetDataDirectory(const std::filesystem::path& dir) {
  std::lock_guard lock(State().mutex);
  State().overridden = dir;
}

std::filesystem::path DataDirectory() {
  std::filesystem::path dir;
  {
    std::lock_guard lock(State().mutex);
    dir = State().overridden;
  }
  if (dir.empty()) dir = DefaultDataDirectory();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("cannot create the data directory " + dir.string() + ": " + ec.message());
  return dir;
}

std::filesystem::path DataFile(std::string_view name) { return DataDirectory() / name; }

bool OpenLogFile(std::string_view name) {
  const std::filesystem::path file = DataFile(name);
  if (Log::OpenFile(file)) return true;
  Log::Error("cannot open the log file " + file.string());
  return false;
}

}  // namespace engine::Paths
