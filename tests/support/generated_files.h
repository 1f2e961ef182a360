#pragma once
// For the tests that rerun a generator of checked-in files into a temporary folder and compare.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh, empty folder in the temporary directory, named for this process.
inline std::filesystem::path FreshTempFolder(const std::string& stem) {
  const auto out = std::filesystem::temp_directory_path() / (stem + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(out);
  return out;
}

enum class GeneratorRun { Ok, NoPython, Failed };

// Runs a Python generator of the source tree with "--out <out>".
inline GeneratorRun RunGenerator(const std::filesystem::path& script, const std::filesystem::path& out) {
  const std::string command = "python3 \"" + script.string() + "\" --out \"" + out.string() + "\" > /dev/null";
  const int status = std::system(command.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return GeneratorRun::NoPython;
  return status == 0 ? GeneratorRun::Ok : GeneratorRun::Failed;
}

}  // namespace test_support
