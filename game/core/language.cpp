/*
 * Looks up display texts by key in one table shared through a function-local static state. The
 * first lookup loads the default language unless a table was loaded before; the resource text
 * comes from an installed loader or else from the content directory, is split into lines and has
 * its escapes undone before it is stored. A custom loader must therefore be installed before the
 * first lookup to take part in that load. Loading replaces the whole table, but a resource that
 * cannot be read leaves it as it was.
 */
#include "game/core/language.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"

#ifndef GAME_CONTENT_DIR
#define GAME_CONTENT_DIR "content"
#endif

namespace {

struct LanguageState {
  std::unordered_map<std::string, std::string> dict;
  Language::TextLoader loader;
  bool loaded = false;
};

// Built on first use, so it is ready even when another static object's initialiser asks for a
// text.
LanguageState& State() {
  static LanguageState state;
  return state;
}

void EnsureLoaded() {
  LanguageState& s = State();
  if (s.loaded) return;
  // Without this rule a missing resource would be searched for and logged again at each lookup. An
  // explicit SetLocation or LoadFromText sets the flag too, so the default language does not
  // overwrite it later.
  s.loaded = true;  // once, even when the file is missing
  Language::SetLocation(LanguageLocation::英文);
}

// Only A to Z change; the bytes of multi-byte UTF-8 characters lie outside that range and pass
// through intact.
std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsAsciiWordChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The lead byte tells the sequence length and each following byte carries six bits: 0xE9 becomes
// C3 A9. Surrogates are not checked here, so the caller has to combine or reject them first.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Reads exactly `count` hexadecimal digits at text[i]; -1 when they are not there.
long ReadHex(std::string_view text, size_t i, size_t count) {
  // -1 can signal failure because a parsed value is never negative. The length test comes first,
  // so the loop cannot read past the text.
  if (i + count > text.size()) return -1;
  long value = 0;
  for (size_t k = 0; k < count; ++k) {
    const int h = HexValue(text[i + k]);
    if (h < 0) return -1;
    value = value * 16 + h;
  }
  return value;
}

// Undoes the backslash escapes of a text the way regular-expression escapes are undone.
// False for an escape that cannot be undone (a backslash at the end, an unknown letter escape,
// short hexadecimal digits, a lone surrogate).
bool Unescape(std::string_view text, std::string& out) {
  // On failure out keeps the part decoded so far, so it may be used only after a true result.
  out.clear();
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out.push_back(text[i]);
      continue;
    }
    if (++i >= text.size()) return false;
    const char c = text[i];
    switch (c) {
      case 'n': out.push_back('\n'); continue;
      case 't': out.push_back('\t'); continue;
      case 'r': out.push_back('\r'); continue;
      case 'f': out.push_back('\f'); continue;
      case 'v': out.push_back('\v'); continue;
      case 'a': out.push_back('\a'); continue;
      case 'b': out.push_back('\b'); continue;
      case 'e': out.push_back('\x1B'); continue;
      case 'x': {
        const long v = ReadHex(text, i + 1, 2);
        if (v < 0) return false;
        // The two digits are a code point, not a raw byte, so values from 80 up are written as two
        // UTF-8 bytes.
        AppendUtf8(out, static_cast<char32_t>(v));
        i += 2;
        continue;
      }
      case 'u': {
        long v = ReadHex(text, i + 1, 4);
        if (v < 0) return false;
        // i now rests on the last hex digit; the loop's own increment steps past it. The other
        // multi-character escapes leave i the same way.
        i += 4;
        if (v >= 0xDC00 && v <= 0xDFFF) return false;
        if (v >= 0xD800 && v <= 0xDBFF) {
          // A high surrogate must be followed by \u and a low one.
          if (i + 2 >= text.size() || text[i + 1] != '\\' || text[i + 2] != 'u') return false;
          const long low = ReadHex(text, i + 3, 4);
          if (low < 0xDC00 || low > 0xDFFF) return false;
          // Each surrogate carries ten bits above 0x10000: D83D and DE00 give 0x10000 + 0xF400 +
          // 0x200 = 0x1F600.
          v = 0x10000 + ((v - 0xD800) << 10) + (low - 0xDC00);
          i += 6;
        }
        AppendUtf8(out, static_cast<char32_t>(v));
        continue;
      }
      // A control escape keeps the letter's place in the alphabet, in either case: \cA gives 1 and
      // \cZ gives 26.
      case 'c': {
        if (i + 1 >= text.size()) return false;
        const char letter = text[i + 1];
        if (letter >= 'a' && letter <= 'z') {
          out.push_back(static_cast<char>(letter - 'a' + 1));
        } else if (letter >= 'A' && letter <= 'Z') {
          out.push_back(static_cast<char>(letter - 'A' + 1));
        } else {
          return false;
        }
        ++i;
        continue;
      }
      default:
        break;
    }
    if (c >= '0' && c <= '7') {
      // Up to three octal digits, kept to one byte's worth.
      int v = 0;
      // Counting starts at the digit already in c, so k is at least 1 and i += k - 1 ends on the
      // last digit used. \101 gives 65, "A"; \400 is 256 and wraps to 0.
      size_t k = 0;
      while (k < 3 && i + k < text.size() && text[i + k] >= '0' && text[i + k] <= '7') {
        v = v * 8 + (text[i + k] - '0');
        ++k;
      }
      AppendUtf8(out, static_cast<char32_t>(v & 0xFF));
      i += k - 1;
      continue;
    }
    // Letters, digits and the underscore with no meaning above are refused, so a mistyped escape
    // is reported by the caller instead of losing its backslash unnoticed.
    if (IsAsciiWordChar(c)) return false;
    out.push_back(c);  // a backslash before any other character stands for that character
  }
  return true;
}

}  // namespace

std::string_view Language::LocationName(LanguageLocation location) {
  switch (location) {
    case LanguageLocation::英文: return "英文";
    case LanguageLocation::简体中文: return "简体中文";
    case LanguageLocation::繁体中文: return "繁体中文";
  }
  // Reached only by a value cast from outside the enumeration.
  return "英文";
}

std::string Language::GetValue(const std::string& key) {
  const auto& dict = Dict();
  const auto it = dict.find(key);
  // Returns a copy, so the text stays valid when the table is reloaded.
  return it == dict.end() ? key : it->second;
}

const std::unordered_map<std::string, std::string>& Language::Dict() {
  EnsureLoaded();
  // The reference stays valid, but the next load or Reset clears the entries behind it; do not
  // keep iterators or element references across those calls.
  return State().dict;
}

void Language::SetLocation(LanguageLocation location) {
  LanguageState& s = State();
  s.loaded = true;
  const std::string name = ToLowerAscii(LocationName(location));
  const std::string path = "Language/" + name;
  // An installed loader replaces the default reader completely: its nullopt is not followed by a
  // try at the content directory.
  const std::optional<std::string> text = s.loader ? s.loader(path) : LoadTextFromContent(path);
  if (!text) {
    engine::Log::Error("cannot load location txt file=/Resources/Language/" + name);
    return;
  }
  LoadFromText(*text);
}

void Language::LoadFromText(std::string_view text) {
  LanguageState& s = State();
  s.loaded = true;
  s.dict.clear();
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte-order mark
  size_t lineNumber = 0;
  size_t start = 0;
  // The bound includes text.size() so that start = end + 1 ends the loop after a last line without
  // a newline. A text ending in a newline yields one more empty line, which is skipped.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (line.empty()) continue;

    const size_t firstEq = line.find('=');
    if (firstEq == std::string_view::npos) {
      engine::Log::Error("language file line " + std::to_string(lineNumber) + " has no '=', skipped: " +
                         std::string(line));
      continue;
    }
    const std::string key(line.substr(0, firstEq));
    // A second "=" ends the text, so "k=a=b" stores "a". The split comes before the escapes are
    // undone, so a text can still hold an equals sign as \x3D.
    const size_t secondEq = line.find('=', firstEq + 1);
    const std::string_view raw = line.substr(
        firstEq + 1, secondEq == std::string_view::npos ? std::string_view::npos : secondEq - firstEq - 1);
    std::string value;
    if (!Unescape(raw, value)) {
      engine::Log::Error("language file line " + std::to_string(lineNumber) + " has a bad escape, skipped: " +
                         std::string(line));
      continue;
    }
    // emplace leaves an existing entry alone; key is copied, not moved, because the message below
    // still needs it.
    if (!s.dict.emplace(key, std::move(value)).second) {
      engine::Log::Error("language file line " + std::to_string(lineNumber) + " repeats the key \"" + key +
                         "\", the first text is kept");
    }
  }
}

void Language::SetTextLoader(TextLoader loader) { State().loader = std::move(loader); }

std::optional<std::string> Language::LoadTextFromFile(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code overload reports a failed file query as false instead of throwing. An empty
  // file still gives an empty text, not nullopt, so it empties the table when loaded.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::string> Language::LoadTextFromContent(const std::string& resourcePath) {
  const std::filesystem::path file = std::filesystem::path(GAME_CONTENT_DIR) / resourcePath;
  if (auto text = LoadTextFromFile(file)) return text;
  std::filesystem::path withExtension = file;
  // += appends to the file name, where replace_extension would cut off anything after an existing
  // dot.
  withExtension += ".txt";
  return LoadTextFromFile(withExtension);
}

void Language::Reset() {
  LanguageState& s = State();
  s.dict.clear();
  s.loader = nullptr;
  s.loaded = false;
}
