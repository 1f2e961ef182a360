#pragma once
// Kills the game right after each durable write of one action and reads what the store kept:
// the way to show that the records an action changes together are saved together.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/prefs/prefs.h"
#include "game/data/save/save_json.h"

namespace crash_test {

// The record as the store holds it, laid over `base` (a record absent from the store is `base`).
template <class Record>
Record Stored(const Record& base) {
  Record record = base;
  std::string error;
  const std::string text = engine::Prefs::GetString(Record::kKey);
  if (!text.empty()) {
    EXPECT_TRUE(PlayerDataClass::SaveJson::FromText(text, record, error, nullptr)) << error;
  }
  return record;
}

// For n = 1, 2, ...: runs `act` in a child process that is killed (SIGKILL) right after its n-th
// durable write, then calls `check(n)` here with the store as the kill left it, until `act` ends
// without reaching an n-th write. Every child starts from the store as it is now; this process's
// progress and scene are left as they are. Returns the number of kills.
inline int KillAfterEachWrite(const std::function<void()>& act, const std::function<void(int)>& check) {
  const std::filesystem::path file = engine::Prefs::File();
  const std::filesystem::path before = file.string() + ".before";
  engine::Prefs::Close();  // folds the journal into the file
  std::filesystem::copy_file(file, before, std::filesystem::copy_options::overwrite_existing);
  int kills = 0;
  for (int n = 1; n < 50; ++n) {
    std::filesystem::copy_file(before, file, std::filesystem::copy_options::overwrite_existing);
    for (const char* side : {"-wal", "-shm"}) std::filesystem::remove(file.string() + side);
    pid_t child = fork();
    if (child < 0) break;
    if (child == 0) {
      if (!engine::Prefs::Open(file)) _exit(2);
      int writes = 0;
      engine::Prefs::SetAfterDurableWrite([&writes, n] {
        if (++writes == n) raise(SIGKILL);
      });
      act();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << "the action's process failed";
      break;
    }
    ++kills;
    EXPECT_TRUE(engine::Prefs::Open(file));
    SCOPED_TRACE("killed after durable write " + std::to_string(n));
    check(n);
    engine::Prefs::Close();
  }
  std::filesystem::copy_file(before, file, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(before);
  EXPECT_TRUE(engine::Prefs::Open(file));
  return kills;
}

}  // namespace crash_test
