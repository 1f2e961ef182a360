#pragma once
// The JSON form of the saved records: a compact writer and a strict reader, both driven by each
// record's Members list. The reader decodes into a copy and notes every value it could not read,
// with its member path; such a value keeps the record's own.
#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/json.h"
#include "game/data/save/ordered_map.h"
#include "game/data/save/records.h"

namespace PlayerDataClass::SaveJson {

using engine::Json;

struct AnyVisitor {
  template <class... A>
  void operator()(A&&...) const {}
};
template <class T>
concept HasMembers = requires(T& t) { T::Members(t, AnyVisitor{}); };

template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V>
struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {};

// ---- Writer ----

template <class T>
Json Encode(const T& value);

template <class T>
Json EncodeMembers(const T& value) {
  Json obj = Json::object();
  T::Members(value, [&obj](const char* name, const auto& field, auto&&...) {
    obj[name] = Encode(field);
  });
  return obj;
}

template <class T>
Json Encode(const T& value) {
  if constexpr (std::is_same_v<T, std::string> || std::is_integral_v<T>) {
    return Json(value);
  } else if constexpr (IsOrderedMap<T>::value) {
    Json obj = Json::object();
    for (const auto& [key, element] : value) obj[std::to_string(key)] = Encode(element);
    return obj;
  } else if constexpr (HasMembers<T>) {
    return EncodeMembers(value);
  } else {  // std::vector or std::array
    Json arr = Json::array();
    for (const auto& element : value) arr.push_back(Encode(element));
    return arr;
  }
}

// Compact text: no white space, UTF-8 kept as is.
inline std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class T>
std::string ToText(const T& record) {
  return Dump(EncodeMembers(record));
}

// ---- Reader ----
//
// One bad value costs only itself: a member that does not read keeps the value the record had
// (a new player's), a map entry or array element that does not read is dropped, and each such
// loss is a note. Only a text that is not a JSON object at all is refused whole.

// A member path built on the stack, rendered only when something is wrong ("Items.7.Level").
struct Path {
  const Path* parent = nullptr;
  std::string_view name;
  std::string Text() const {
    std::string out = parent ? parent->Text() : std::string();
    if (!out.empty() && !name.empty()) out += '.';
    out += name;
    return out;
  }
};

// U+FFFD, which stands in for bytes of the stored text that were not UTF-8.
inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Reader {
  std::string error;    // the problem of the value being read; empty while all is well
  RepairNotes* notes;   // values the reader had to adjust or leave out
  bool replacedBytes = false;  // the text held bytes that were not UTF-8 (now U+FFFD)

  bool Fail(const Path& at, std::string_view what) {
    error = at.Text() + ": " + std::string(what);
    return false;
  }
  // Turns the failure of one value into a note of what became of it.
  void Note(std::string_view outcome) {
    if (notes) notes->Add(error + ", " + std::string(outcome));
    error.clear();
  }
};

// Length of the well-formed UTF-8 sequence at text[i] (the shortest form, no surrogates, at most
// U+10FFFF), or 0 when the bytes there are not one.
inline size_t WellFormedUtf8At(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
  const unsigned lead = byte(i);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead == 0xE0) length = 3, lo = 0xA0;
  else if (lead == 0xED) length = 3, hi = 0x9F;
  else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
  else if (lead == 0xF0) length = 4, lo = 0x90;
  else if (lead == 0xF4) length = 4, hi = 0x8F;
  else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
  else return 0;
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (size_t k = 2; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// The text with every byte that starts no well-formed UTF-8 sequence replaced by U+FFFD; true
// when something was replaced.
inline bool ReplaceMalformedUtf8(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  bool replaced = false;
  for (size_t i = 0; i < text.size();) {
    const size_t length = WellFormedUtf8At(text, i);
    if (length == 0) {
      out += kReplacement;
      replaced = true;
      ++i;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  return replaced;
}

inline const char* KindName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_float: return "a non-integer number";
    default: return "a number";
  }
}

template <std::integral T>
bool FitInteger(int64_t s, uint64_t u, bool isUnsigned, T& out) {
  if (isUnsigned) {
    if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(u);
    return true;
  }
  if constexpr (std::is_unsigned_v<T>) {
    if (s < 0 || static_cast<uint64_t>(s) > std::numeric_limits<T>::max()) return false;
  } else {
    if (s < std::numeric_limits<T>::min() || s > std::numeric_limits<T>::max()) return false;
  }
  out = static_cast<T>(s);
  return true;
}

template <std::integral T>
constexpr const char* IntegerName() {
  if constexpr (std::is_same_v<T, int64_t>) return "a 64-bit integer";
  else if constexpr (std::is_unsigned_v<T>) return "an unsigned 32-bit integer";
  else return "a 32-bit integer";
}

// A map key: the exact decimal text of an integer of the key's type.
template <std::integral K>
bool ParseKey(std::string_view text, K& out) {
  if (text.empty()) return false;
  using Wide = std::conditional_t<std::is_unsigned_v<K>, uint64_t, int64_t>;
  Wide wide{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), wide);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if constexpr (std::is_unsigned_v<K>) return FitInteger<K>(0, wide, true, out);
  else return FitInteger<K>(wide, 0, false, out);
}

inline bool IsBigNumber(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Shows a stored value in a note, cut short when long.
inline std::string Shown(const Json& j) {
  std::string text = Dump(j);
  if (text.size() > 64) text = text.substr(0, 64) + "...";
  return text;
}

template <class T>
bool Decode(const Json& j, T& out, const Path& at, Reader& r);

// Lays the members found in `j` over `out`; false only when `j` is not an object. A member
// that does not read keeps its value, with a note.
template <class T>
bool DecodeMembers(const Json& j, T& out, const Path& at, Reader& r) {
  if (!j.is_object()) return r.Fail(at, std::string("expected an object, found ") + KindName(j));
  T::Members(out, [&](const char* name, auto& field, auto&&... tag) {
    auto it = j.find(name);
    if (it == j.end()) return;  // absent: the field keeps its value
    Path here{&at, name};
    bool ok = true;
    if constexpr (sizeof...(tag) > 0) {  // BigNumberStr
      if (!it->is_string()) {
        ok = r.Fail(here, std::string("expected a digit string, found ") + KindName(*it));
      } else if (!IsBigNumber(it->template get_ref<const std::string&>())) {
        ok = r.Fail(here, "expected a digit string, found " + Shown(*it));
      } else {
        field = it->template get<std::string>();
      }
    } else {
      auto value = field;
      ok = Decode(*it, value, here, r);
      if (ok) field = std::move(value);
    }
    if (!ok) r.Note("the field keeps its new-player value");
  });
  return true;
}

template <class T>
bool Decode(const Json& j, T& out, const Path& at, Reader& r) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return r.Fail(at, std::string("expected a string, found ") + KindName(j));
    const std::string& text = j.get_ref<const std::string&>();
    if (r.replacedBytes && text.find(kReplacement) != std::string::npos) {
      return r.Fail(at, "the text holds bytes that are not UTF-8");
    }
    out = text;
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    if (!j.is_number_integer()) {
      return r.Fail(at, std::string("expected ") + IntegerName<T>() + ", found " + KindName(j));
    }
    bool isUnsigned = j.is_number_unsigned();
    int64_t s = isUnsigned ? 0 : j.get<int64_t>();
    uint64_t u = isUnsigned ? j.get<uint64_t>() : 0;
    if (!FitInteger<T>(s, u, isUnsigned, out)) {
      return r.Fail(at, Dump(j) + " is out of range for " + IntegerName<T>());
    }
    return true;
  } else if constexpr (IsOrderedMap<T>::value) {
    using K = std::remove_const_t<typename T::Entry::first_type>;
    using V = typename T::Entry::second_type;
    if (!j.is_object()) return r.Fail(at, std::string("expected an object, found ") + KindName(j));
    T fresh;  // collections are replaced whole, never merged
    for (auto it = j.begin(); it != j.end(); ++it) {
      Path here{&at, it.key()};
      K key{};
      if (!ParseKey(it.key(), key)) {
        r.Fail(here, "the key is not a decimal integer of the map's key type");
        r.Note("entry dropped");
        continue;
      }
      if (fresh.ContainsKey(key)) {
        // Two texts for one key ("7" and "007"): keep the first entry and say so, never lose one silently.
        if (r.notes) r.notes->Add(here.Text() + " repeats the key " + std::to_string(key) + ", entry dropped");
        continue;
      }
      bool ok;
      V element{};
      if constexpr (HasMembers<V>) {
        element = V::ForKey(key);  // absent members keep the element's own defaults
        ok = DecodeMembers(it.value(), element, here, r);
      } else {
        ok = Decode(it.value(), element, here, r);
      }
      if (ok) fresh.Set(key, std::move(element));
      else r.Note("entry dropped");
    }
    out = std::move(fresh);
    return true;
  } else if constexpr (HasMembers<T>) {
    return DecodeMembers(j, out, at, r);
  } else if constexpr (std::is_same_v<T, std::vector<typename T::value_type>>) {
    if (!j.is_array()) return r.Fail(at, std::string("expected an array, found ") + KindName(j));
    T fresh;
    fresh.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      std::string index = std::to_string(i);
      Path here{&at, index};
      typename T::value_type element{};
      if (Decode(j[i], element, here, r)) fresh.push_back(element);
      else r.Note("element dropped");
    }
    out = std::move(fresh);
    return true;
  } else {  // std::array: a shorter stored array keeps the defaults of the missing places
    if (!j.is_array()) return r.Fail(at, std::string("expected an array, found ") + KindName(j));
    constexpr size_t N = std::tuple_size_v<T>;
    T fresh = out;
    for (size_t i = 0; i < j.size() && i < N; ++i) {
      std::string index = std::to_string(i);
      Path here{&at, index};
      auto element = fresh[i];
      if (Decode(j[i], element, here, r)) fresh[i] = element;
      else r.Note("the place keeps its new-player value");
    }
    if (j.size() != N && r.notes) {
      r.notes->Add(at.Text() + " held " + std::to_string(j.size()) + " values, kept " + std::to_string(N));
    }
    out = fresh;
    return true;
  }
}

// Limits on what the reader accepts; real records are a few kilobytes and three levels deep.
inline constexpr size_t kMaxRecordText = 256u << 10;
inline constexpr int kMaxNesting = 32;

// Deepest bracket nesting of a JSON text, strings skipped (the store is a user-editable file).
inline int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

// Parses the whole text and lays it over a copy of `record`; on success the copy is returned in
// `record`, with a note for every value that could not be read (it kept its value). On failure
// (the text is no JSON object) `record` is untouched and the reason is in `error`.
template <class T>
bool FromText(std::string_view text, T& record, std::string& error, RepairNotes* notes) {
  if (text.size() > kMaxRecordText) {
    error = "the entry is too large (" + std::to_string(text.size()) + " bytes)";
    return false;
  }
  if (NestingDepth(text) > kMaxNesting) {
    error = "the entry is nested deeper than " + std::to_string(kMaxNesting) + " levels";
    return false;
  }
  RepairNotes decodeNotes;
  Reader reader{{}, &decodeNotes};
  std::string wellFormed;
  reader.replacedBytes = ReplaceMalformedUtf8(text, wellFormed);
  Json json;
  try {
    json = Json::parse(wellFormed);
  } catch (const Json::exception& e) {
    error = std::string("not valid JSON: ") + e.what();
    return false;
  }
  if (!json.is_object()) {
    error = std::string("expected an object at the top, found ") + KindName(json);
    return false;
  }
  T copy = record;
  Path root{nullptr, ""};
  DecodeMembers(json, copy, root, reader);
  if (notes) {
    for (auto& line : decodeNotes.lines) notes->Add(std::move(line));
  }
  record = std::move(copy);
  return true;
}

}  // namespace PlayerDataClass::SaveJson
