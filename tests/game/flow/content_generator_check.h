#pragma once
// Content that a program in tools/ writes is checked in; a test reruns the program into a fresh
// folder and expects every file it writes to match the checked-in one byte for byte.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace flow_test {

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs `script` (relative to the source root) with --out into a temporary folder and compares
// what it wrote; returns the number of files compared, or -1 when python3 is missing.
inline int CompareGeneratedContent(const std::string& script) {
  namespace fs = std::filesystem;
  const fs::path source = GAME_SOURCE_DIR;
  const fs::path out = fs::temp_directory_path() / ("generated_" + std::to_string(getpid()) + "_" +
                                                    fs::path(script).stem().string());
  fs::remove_all(out);
  const std::string command = "python3 \"" + (source / script).string() + "\" --out \"" + out.string() + "\"";
  const int status = std::system(command.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return -1;
  EXPECT_EQ(status, 0) << command;
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), out);
    EXPECT_EQ(ReadAll(source / relative), ReadAll(entry.path())) << relative << " is out of date: run python3 " << script;
    ++compared;
  }
  fs::remove_all(out);
  return compared;
}

}  // namespace flow_test
