#pragma once
// Language: the text table. Turns the text keys of the design tables ("Level_name_1",
// "Buff_TXT_1001") into the texts shown to the player; a key without a text shows as itself.
//
// The table is filled at the first GetValue from the text resource "Language/" + the language's
// name, lower-cased. The file holds one "key=text" pair a line; the text's backslash escapes
// (\n, \t, \uXXXX, a backslash before punctuation) are undone. A line without "=", a text with
// an escape that cannot be undone and a second line for a key are logged and skipped.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

enum class LanguageLocation { 英文 = 0, 简体中文 = 1, 繁体中文 = 2 };

class Language {
 public:
  Language() = delete;

  // Reads a text resource by its path under the content root ("Language/英文"); nullopt when
  // it does not exist.
  using TextLoader = std::function<std::optional<std::string>(const std::string& resourcePath)>;

  static std::string GetValue(const std::string& key);
  // Loads the table of a language; a missing resource logs and keeps the current entries.
  static void SetLocation(LanguageLocation location);

  // The table's entries, loading them first if nothing has been loaded yet.
  static const std::unordered_map<std::string, std::string>& Dict();
  // Empties the table and fills it from the text of a language file.
  static void LoadFromText(std::string_view text);
  // Replaces how resources are read (the resource layer installs its own; tests use fakes).
  static void SetTextLoader(TextLoader loader);
  // The default reader: the file at GAME_CONTENT_DIR/<path>, or with ".txt" added.
  static std::optional<std::string> LoadTextFromContent(const std::string& resourcePath);
  static std::optional<std::string> LoadTextFromFile(const std::filesystem::path& file);
  // Forgets the table and the loader; the next GetValue loads again (tests).
  static void Reset();

  // "英文", "简体中文", "繁体中文".
  static std::string_view LocationName(LanguageLocation location);
};
