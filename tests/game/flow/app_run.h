#pragma once
// The game's executable run as a player or a script starts it (GAME_APP, set by ctest), its
// standard output collected.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

namespace flow_test {

struct AppRun {
  int exitCode = -1;
  std::string out;
};

// The executable's path, or "" outside ctest.
inline std::string GameApp() {
  const char* app = std::getenv("GAME_APP");
  return app ? app : "";
}

// Runs a shell command, its standard output collected.
inline AppRun RunCommand(const std::string& cmd) {
  AppRun r;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (!pipe) return r;
  char buf[512];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
  const int status = ::pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

// Runs the executable headless (or in a window) with `args`, keeping its saves in `dataDir`;
// standard error is dropped (the log goes there).
inline AppRun RunApp(const std::filesystem::path& dataDir, const std::string& args, bool headless = true) {
  return RunCommand("'" + GameApp() + "'" + (headless ? " --headless" : "") + " --data-dir '" + dataDir.string() + "' " +
                    args + " 2>/dev/null");
}

}  // namespace flow_test
