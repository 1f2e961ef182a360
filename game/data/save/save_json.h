#pragma once
// The JSON form of the saved records: a compact writer and a strict reader, both driven by each
// record's Members list. The reader decodes into a copy and reports the first problem with its
// member path, so a record is only ever applied whole.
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

struct Reader {
  std::string error;    // first problem; empty while all is well
  RepairNotes* notes;   // values the reader had to adjust (a Weapon array of the wrong length)

  bool Fail(const Path& at, std::string_view what) {
    if (error.empty()) error = at.Text() + ": " + std::string(what);
    return false;
  }
};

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

template <class T>
bool Decode(const Json& j, T& out, const Path& at, Reader& r);

template <class T>
bool DecodeMembers(const Json& j, T& out, const Path& at, Reader& r) {
  if (!j.is_object()) return r.Fail(at, std::string("expected an object, found ") + KindName(j));
  bool ok = true;
  T::Members(out, [&](const char* name, auto& field, auto&&... tag) {
    if (!ok) return;
    auto it = j.find(name);
    if (it == j.end()) return;  // absent: the field keeps its value
    Path here{&at, name};
    if constexpr (sizeof...(tag) > 0) {  // BigNumberStr
      if (!it->is_string()) {
        ok = r.Fail(here, std::string("expected a digit string, found ") + KindName(*it));
      } else if (!IsBigNumber(it->template get_ref<const std::string&>())) {
        ok = r.Fail(here, "expected a digit string, found \"" + it->template get<std::string>() + "\"");
      } else {
        field = it->template get<std::string>();
      }
    } else {
      ok = Decode(*it, field, here, r);
    }
  });
  return ok;
}

template <class T>
bool Decode(const Json& j, T& out, const Path& at, Reader& r) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return r.Fail(at, std::string("expected a string, found ") + KindName(j));
    out = j.get<std::string>();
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
      if (!ParseKey(it.key(), key)) return r.Fail(here, "the key is not a decimal integer of the map's key type");
      if (fresh.ContainsKey(key)) {
        // Two texts for one key ("7" and "007"): keep the first entry and say so, never lose one silently.
        if (r.notes) r.notes->Add(here.Text() + " repeats the key " + std::to_string(key) + ", entry dropped");
        continue;
      }
      if constexpr (HasMembers<V>) {
        V element = V::ForKey(key);  // absent members keep the element's own defaults
        if (!DecodeMembers(it.value(), element, here, r)) return false;
        fresh.Set(key, std::move(element));
      } else {
        V element{};
        if (!Decode(it.value(), element, here, r)) return false;
        fresh.Set(key, element);
      }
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
      if (!Decode(j[i], element, here, r)) return false;
      fresh.push_back(element);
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
      if (!Decode(j[i], fresh[i], here, r)) return false;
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
// `record`. On failure `record` is untouched and the reason is in `error`.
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
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::exception& e) {
    error = std::string("not valid JSON: ") + e.what();
    return false;
  }
  if (!json.is_object()) {
    error = std::string("expected an object at the top, found ") + KindName(json);
    return false;
  }
  T copy = record;
  RepairNotes decodeNotes;
  Reader reader{{}, &decodeNotes};
  Path root{nullptr, ""};
  if (!DecodeMembers(json, copy, root, reader)) {
    error = reader.error;
    return false;
  }
  if (notes) {
    for (auto& line : decodeNotes.lines) notes->Add(std::move(line));
  }
  record = std::move(copy);
  return true;
}

}  // namespace PlayerDataClass::SaveJson
