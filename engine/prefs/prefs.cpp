#include "engine/prefs/prefs.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {
namespace {

// "SKWP" in the file header marks a file as this game's settings store.
constexpr int kApplicationId = 0x534B5750;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;

enum class Kind : int { String = 0, Int = 1, Float = 2 };

enum class OpenResult { Ok, NotAStore, Unavailable };

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

class Store {
 public:
  std::mutex mutex;
  sqlite3* db = nullptr;
  std::filesystem::path file;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* remove = nullptr;

  void CloseDb() {
    for (sqlite3_stmt** s : {&get, &put, &remove}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }
};

Store& S() {
  static Store store;
  return store;
}

std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool IsCorruption(int code) {
  code &= 0xFF;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
}

// Runs a statement that returns at most one value; the value's text, or nullopt with `code` set.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, int& code) {
  Statement st;
  code = sqlite3_prepare_v2(db, sql, -1, &st.stmt, nullptr);
  if (code != SQLITE_OK) return std::nullopt;
  code = sqlite3_step(st.stmt);
  if (code == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(st.stmt, 0);
    code = SQLITE_OK;
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
  }
  if (code == SQLITE_DONE) {
    code = SQLITE_OK;
    return std::string();
  }
  return std::nullopt;
}

bool HasExpectedColumns(sqlite3* db) {
  Statement st;
  if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &st.stmt, nullptr) != SQLITE_OK) return false;
  std::vector<std::string> names;
  while (sqlite3_step(st.stmt) == SQLITE_ROW)
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.stmt, 1)));
  return names == std::vector<std::string>{"key", "kind", "value"};
}

// Opens and checks the file. On Ok the store's connection is set; `why` explains a failure.
OpenResult TryOpen(const std::filesystem::path& file, std::string& why) {
  Store& s = S();
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](OpenResult result, std::string reason) {
    why = std::move(reason);
    if (db) sqlite3_close_v2(db);
    return result;
  };
  if (code != SQLITE_OK) return fail(OpenResult::Unavailable, Message(db));
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db, 1);

  auto check = [&](const char* sql, std::string& out) {
    auto text = QueryText(db, sql, code);
    if (!text) return false;
    out = *text;
    return true;
  };
  auto failFor = [&](const char* step) {
    return fail(IsCorruption(code) ? OpenResult::NotAStore : OpenResult::Unavailable,
                std::string(step) + ": " + Message(db));
  };

  std::string appId, journal, integrity, objects;
  if (!check("PRAGMA application_id", appId)) return failFor("reading the header");
  if (!check("PRAGMA quick_check", integrity)) return failFor("checking the file");
  if (integrity != "ok") return fail(OpenResult::NotAStore, "damaged file: " + integrity);
  if (!check("SELECT count(*) FROM sqlite_master", objects)) return failFor("reading the schema");

  if (objects == "0" && appId == "0") {
    const std::string create =
        "BEGIN;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
        "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
        "PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";"
        "COMMIT;";
    code = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return failFor("creating the store");
  } else if (appId != std::to_string(kApplicationId)) {
    return fail(OpenResult::NotAStore, "the file is another program's database");
  } else if (!HasExpectedColumns(db)) {
    return fail(OpenResult::NotAStore, "the file has an unknown layout");
  }

  // WAL with a full sync on every commit: each write is on disk before it returns.
  if (!check("PRAGMA journal_mode=WAL", journal)) return failFor("choosing the journal");
  code = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return failFor("setting durable writes");

  const char* sqlGet = "SELECT kind, value FROM prefs WHERE key = ?1";
  const char* sqlPut = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)";
  const char* sqlRemove = "DELETE FROM prefs WHERE key = ?1";
  if (sqlite3_prepare_v2(db, sqlGet, -1, &s.get, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, sqlPut, -1, &s.put, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, sqlRemove, -1, &s.remove, nullptr) != SQLITE_OK) {
    code = sqlite3_errcode(db);
    std::string reason = "preparing statements: " + Message(db);
    s.db = db;
    s.CloseDb();
    db = nullptr;
    why = reason;
    return IsCorruption(code) ? OpenResult::NotAStore : OpenResult::Unavailable;
  }
  s.db = db;
  s.file = file;
  return OpenResult::Ok;
}

std::string BrokenSuffix() {
  LocalDate d = Clock::ToDate(Clock::NowTicks());
  char text[64];
  std::snprintf(text, sizeof text, ".broken-%04d%02d%02d-%02d%02d%02d", d.year, d.month, d.day, d.hour,
                d.minute, d.second);
  return text;
}

// Renames the store and its journal files beside it; returns the new name of the store, or empty.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
  const std::string base = file.string() + BrokenSuffix();
  std::filesystem::path target = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  std::filesystem::rename(file, target, ec);
  if (ec) {
    Log::Error("settings store: cannot move " + file.string() + " aside: " + ec.message());
    return {};
  }
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    std::filesystem::path from = file.string() + side;
    if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, target.string() + side, ec);
  }
  return target;
}

void LogWriteFailure(const std::string& key, const char* what) {
  Store& s = S();
  Log::Error(std::string("settings store: ") + what + " \"" + key + "\" failed: " + Message(s.db));
}

// Runs the bound write statement; logs a failure.
void RunWrite(sqlite3_stmt* stmt, const std::string& key, const char* what) {
  int code = sqlite3_step(stmt);
  if (code != SQLITE_DONE) LogWriteFailure(key, what);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
}

bool Writable(const std::string& key) {
  if (S().db) return true;
  Log::Error("settings store: not open, \"" + key + "\" was not saved");
  return false;
}

template <class Bind>
void Put(const std::string& key, Kind kind, Bind bindValue) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  if (!Writable(key)) return;
  sqlite3_bind_text(s.put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(s.put, 2, static_cast<int>(kind));
  bindValue(s.put, 3);
  RunWrite(s.put, key, "writing");
}

// Calls `read(stmt)` on the row of `key` when it exists with `kind`; false otherwise.
template <class Read>
bool Get(const std::string& key, Kind kind, Read read) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.db) return false;
  sqlite3_bind_text(s.get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bool found = false;
  int code = sqlite3_step(s.get);
  if (code == SQLITE_ROW) {
    if (sqlite3_column_int(s.get, 0) == static_cast<int>(kind)) found = read(s.get);
  } else if (code != SQLITE_DONE) {
    Log::Error("settings store: reading \"" + key + "\" failed: " + Message(s.db));
  }
  sqlite3_reset(s.get);
  sqlite3_clear_bindings(s.get);
  return found;
}

}  // namespace

bool Prefs::Open(const std::filesystem::path& file) {
  Close();
  Store& s = S();
  std::lock_guard lock(s.mutex);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

  std::string why;
  OpenResult result = TryOpen(file, why);
  if (result == OpenResult::NotAStore) {
    std::filesystem::path aside = MoveAside(file);
    if (aside.empty()) {
      Log::Error("settings store: " + file.string() + " is not usable (" + why + ") and was left as it is");
      return false;
    }
    Log::Error("settings store: " + file.string() + " is not usable (" + why + "); moved aside to " +
               aside.string() + ", starting a fresh store");
    result = TryOpen(file, why);
  }
  if (result != OpenResult::Ok) {
    Log::Error("settings store: cannot open " + file.string() + ": " + why);
    return false;
  }
  return true;
}

bool Prefs::OpenDefault() { return Open(Paths::DataFile(kFileName)); }

void Prefs::Close() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  s.CloseDb();
  s.file.clear();
}

bool Prefs::IsOpen() {
  std::lock_guard lock(S().mutex);
  return S().db != nullptr;
}

std::filesystem::path Prefs::File() {
  std::lock_guard lock(S().mutex);
  return S().file;
}

bool Prefs::HasKey(const std::string& key) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.db) return false;
  sqlite3_bind_text(s.get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bool found = sqlite3_step(s.get) == SQLITE_ROW;
  sqlite3_reset(s.get);
  sqlite3_clear_bindings(s.get);
  return found;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
  std::string value;
  bool found = Get(key, Kind::String, [&](sqlite3_stmt* st) {
    if (sqlite3_column_type(st, 1) != SQLITE_TEXT) return false;
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    value.assign(text, static_cast<size_t>(sqlite3_column_bytes(st, 1)));
    return true;
  });
  return found ? value : fallback;
}

int Prefs::GetInt(const std::string& key, int fallback) {
  int value = fallback;
  bool found = Get(key, Kind::Int, [&](sqlite3_stmt* st) {
    if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) return false;
    sqlite3_int64 v = sqlite3_column_int64(st, 1);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(v);
    return true;
  });
  return found ? value : fallback;
}

float Prefs::GetFloat(const std::string& key, float fallback) {
  float value = fallback;
  bool found = Get(key, Kind::Float, [&](sqlite3_stmt* st) {
    int type = sqlite3_column_type(st, 1);
    if (type == SQLITE_NULL) {  // SQLite keeps NaN as NULL
      value = std::numeric_limits<float>::quiet_NaN();
      return true;
    }
    if (type != SQLITE_FLOAT) return false;
    value = static_cast<float>(sqlite3_column_double(st, 1));
    return true;
  });
  return found ? value : fallback;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  Put(key, Kind::String, [&](sqlite3_stmt* st, int i) {
    sqlite3_bind_text(st, i, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  });
}

void Prefs::SetInt(const std::string& key, int value) {
  Put(key, Kind::Int, [&](sqlite3_stmt* st, int i) { sqlite3_bind_int(st, i, value); });
}

void Prefs::SetFloat(const std::string& key, float value) {
  Put(key, Kind::Float, [&](sqlite3_stmt* st, int i) { sqlite3_bind_double(st, i, value); });
}

void Prefs::DeleteKey(const std::string& key) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  if (!Writable(key)) return;
  sqlite3_bind_text(s.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  RunWrite(s.remove, key, "deleting");
}

void Prefs::DeleteAll() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  if (!Writable("(every key)")) return;
  if (sqlite3_exec(s.db, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
    LogWriteFailure("(every key)", "deleting");
}

void Prefs::Flush() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.db) return;
  if (sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
    Log::Error("settings store: flushing failed: " + Message(s.db));
}

}  // namespace engine
