#pragma once
// The player's data directory (settings store, log): $XDG_DATA_HOME/skywar, else
// ~/.local/share/skywar. --data-dir and tests set another one. Created on first use.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::Paths {

// The data directory, created if missing (a failure is logged; the path is still returned).
std::filesystem::path DataDirectory();
// Uses `dir` from now on; an empty path goes back to the default.
void SetDataDirectory(const std::filesystem::path& dir);
// The default directory from the environment, without creating it.
std::filesystem::path DefaultDataDirectory();
// Creates `dir` (the default one when empty) if needed and checks that files can be made in it;
// false, with the reason in `why`, when it is a file, lies under one, or cannot be created or
// written.
bool PrepareDataDirectory(const std::filesystem::path& dir, std::string& why);
// A file inside the data directory.
std::filesystem::path DataFile(std::string_view name);
// Appends the log to `name` in the data directory from now on.
bool OpenLogFile(std::string_view name = "skywar.log");

}  // namespace engine::Paths
