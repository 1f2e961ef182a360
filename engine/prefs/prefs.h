#pragma once
// The settings store: strings, integers and floats by key, kept in SQLite in the player's data
// directory. Every write is committed (durable) when it returns, so a crash never leaves half a
// value. A missing key and an empty string differ.
#include <filesystem>
#include <string>

namespace engine {

class Prefs {
 public:
  // Opens (creating if needed) the store file. A file that cannot be opened as a store is moved
  // aside (renamed with a ".broken-<time>" suffix, logged) and a fresh store starts.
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

  static constexpr const char* kFileName = "prefs.sqlite";
};

}  // namespace engine
