/*
 * Works out the folder where the game keeps its files and makes sure it exists. An override held
 * behind a mutex comes first, else the environment decides, and nothing is cached: each
 * DataDirectory call resolves the path again, so a new override reaches the next DataFile or
 * OpenLogFile call. PrepareDataDirectory checks a candidate folder but does not select it; that
 * takes a separate SetDataDirectory.
 */
#include "engine/core/paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
  // An empty HOME counts as unset; then the user database is asked, and the working directory is
  // the last resort.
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
    // Only the copy is made under the lock, so creating the folder and logging do not hold up
    // another thread.
    std::lock_guard lock(State().mutex);
    dir = State().overridden;
  }
  if (dir.empty()) dir = DefaultDataDirectory();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("cannot create the data directory " + dir.string() + ": " + ec.message());
  return dir;
}

bool PrepareDataDirectory(const std::filesystem::path& requested, std::string& why) {
  const std::filesystem::path dir = requested.empty() ? DefaultDataDirectory() : requested;
  std::error_code ec;
  // A path beneath a file counts as missing here, so create_directories reports that case.
  if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
    why = "it is a file, not a folder";
    return false;
  }
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    why = "it cannot be created: " + ec.message();
    return false;
  }
  // Permissions alone do not tell (a read-only mount, a full quota): a file is made and removed.
  const std::filesystem::path probe = dir / (".write-check-" + std::to_string(::getpid()));
  // O_EXCL refuses a name that already exists, so the probe does not open or remove a file that
  // was there before.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = std::string("no file can be made in it: ") + std::strerror(errno);
    return false;
  }
  ::close(fd);
  std::filesystem::remove(probe, ec);
  return true;
}

std::filesystem::path DataFile(std::string_view name) { return DataDirectory() / name; }

bool OpenLogFile(std::string_view name) {
  const std::filesystem::path file = DataFile(name);
  if (Log::OpenFile(file)) return true;
  Log::Error("cannot open the log file " + file.string());
  return false;
}

}  // namespace engine::Paths
