/*
 * Sends each line, under one process-wide mutex, to stderr, to the open file and to the captures
 * alive at that moment. The same mutex guards the captures' own lines, so they can be read while
 * other threads write. It is not recursive, so code that holds it must not call Write, Info or
 * Error.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine::Log {
namespace {

struct LogState {
  std::mutex mutex;
  std::ofstream file;
  bool echo = true;
  std::vector<Capture*> captures;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) { return level == LogLevel::Error ? "ERROR" : "INFO"; }

}  // namespace

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.echo) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  }
  if (s.file.is_open()) {
    s.file << '[' << LevelName(level) << "] " << text << '\n';
    // Flushed per line, so a later crash of the process does not lose lines still in the buffer.
    s.file.flush();
  }
  for (Capture* c : s.captures) c->lines_.push_back({level, std::string(text)});
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

bool OpenFile(const std::filesystem::path& file) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The former file is closed first, so if the new one fails to open, lines go to no file.
  if (s.file.is_open()) s.file.close();
  s.file.open(file, std::ios::app);
  return s.file.is_open();
}

void CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.file.close();
}

void SetEchoToStderr(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

Capture::Capture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The list holds a bare pointer, so the destructor must take it out before the object is gone.
  s.captures.push_back(this);
}

Capture::~Capture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase(s.captures, this);
}

std::vector<LogLine> Capture::Lines() const {
  std::lock_guard lock(State().mutex);
  return lines_;
}

// Takes no lock here: Count locks the same mutex, and locking it twice would deadlock.
bool Capture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool Capture::Contains(LogLevel level, std::string_view fragment) const {
  std::lock_guard lock(State().mutex);
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(fragment) != std::string::npos;
  });
}

size_t Capture::Count(std::string_view fragment) const {
  std::lock_guard lock(State().mutex);
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.text.find(fragment) != std::string::npos;
  }));
}

void Capture::Clear() {
  std::lock_guard lock(State().mutex);
  lines_.clear();
}

}  // namespace engine::Log
