#pragma once
// A settings store in a fresh temporary file, a fixed clock, captured log lines, and a way to
// restart the game's progress over the same file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/data/save/player_data.h"

namespace save_test {

// 2024-01-01 12:00 local, in ticks: any fixed moment will do.
inline constexpr int64_t kNow = 638'396'928'000'000'000;

class SaveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("save_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    file_ = dir_ / "prefs.sqlite";
    engine::Log::SetEchoToStderr(false);
    engine::Clock::SetFixed(kNow);
    PlayerData::ResetForTests();
    ASSERT_TRUE(engine::Prefs::Open(file_));
  }

  void TearDown() override {
    engine::Prefs::Close();
    PlayerData::ResetForTests();
    engine::Clock::UseSystemClock();
    engine::Log::SetEchoToStderr(true);
    std::filesystem::remove_all(dir_);
  }

  // A new process over the same store file: the store reopened, the progress built again.
  void Restart() {
    engine::Prefs::Close();
    PlayerData::ResetForTests();
    ASSERT_TRUE(engine::Prefs::Open(file_));
    PlayerData::Init(false);
  }

  std::filesystem::path dir_;
  std::filesystem::path file_;
  static inline int counter_ = 0;
};

}  // namespace save_test
