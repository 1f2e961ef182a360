#pragma once
// The game's log: information and error lines, UTF-8, to stderr and (once opened) a log file.
// Tests capture lines with Log::Capture.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {
void Info(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Appends every later line to this file as well (the data directory's log).
bool OpenFile(const std::filesystem::path& file);
void CloseFile();
// Lines go to stderr unless silenced (tests silence them while capturing).
void SetEchoToStderr(bool echo);

// Collects every line written while it lives. Captures nest; the innermost and every outer one see each line.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  std::vector<LogLine> Lines() const;
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  void Clear();

 private:
  friend void Write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
};
}  // namespace Log

}  // namespace engine
