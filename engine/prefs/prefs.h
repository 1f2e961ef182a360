#pragma once
// The settings store: strings, integers and floats by key, kept in SQLite in the player's data
// directory. Every write is committed (durable) when it returns, so a crash never leaves half a
// value; writes made inside a Transaction are committed together when it ends. A missing key and
// an empty string differ.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class Prefs {
 public:
  // Opens (creating if needed) the store file. A file that cannot be opened as a store is moved
  // aside (renamed with a ".broken-<time>" suffix, logged) and a fresh store starts; when the file
  // was a damaged store, every value that still reads is carried over into the fresh one (the log
  // says how many were saved and lost). A file too short to hold a store counts as damaged.
  // A store that is only unavailable (locked by another game, no permission) is left untouched:
  // Open then returns false, reads give their fallbacks and writes are logged as lost.
  static bool Open(const std::filesystem::path& file);
  // Opens kFileName in the data directory (engine::Paths).
  static bool OpenDefault();
  static void Close();
  static bool IsOpen();
  static std::filesystem::path File();

  static bool HasKey(const std::string& key);
  // A value stored under another type reads as the fallback (GetInt of a float key, ...).
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes are already durable; Flush makes sure of it (checkpoints the journal).
  static void Flush();

  // True when `key` holds a string value (not a number, a NULL or bytes stored under a string).
  static bool HasString(const std::string& key);
  // Copies the value of `key`, whatever its type, under `aside`; when `aside` already holds
  // another value the copy goes to "<aside>.2", "<aside>.3"... so no kept copy is ever replaced,
  // and a value already kept under one of them is not copied again. Returns the key holding the
  // copy, or "" when there is nothing to copy or the write failed (logged).
  static std::string KeepCopy(const std::string& key, const std::string& aside);

  // Groups writes: every write made while a Transaction lives is committed with the others, once,
  // when the outermost Transaction ends (they nest), so a crash keeps all of them or none. A write
  // that fails undoes the whole group, which is logged in one line. Meant for the main thread:
  // writes from another thread at the same time would join the group.
  class Transaction {
   public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
  };

  // The durable writes (commits) made since the process started, and a hook run after each one
  // returns: figures, and tests that stop the game between two writes.
  static uint64_t DurableWrites();
  static void SetAfterDurableWrite(std::function<void()> hook);

  static constexpr const char* kFileName = "prefs.sqlite";
};

}  // namespace engine
