#include "engine/prefs/prefs.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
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

// Damaged: a store of ours that fails its checks, whose readable values are worth carrying over.
enum class OpenResult { Ok, NotAStore, Damaged, Unavailable };

// Smaller than a database header: never a store, whatever happened to it.
constexpr std::uintmax_t kSmallestStore = 100;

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
  uint64_t durableWrites = 0;
  std::function<void()> afterDurableWrite;
  // The open Transaction group: its depth, the values written in it, and its first failure.
  int groupDepth = 0;
  int groupWrites = 0;
  bool groupFailed = false;
  std::string groupError;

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
  auto failFor = [&](const char* step, OpenResult corrupt = OpenResult::Damaged) {
    return fail(IsCorruption(code) ? corrupt : OpenResult::Unavailable, std::string(step) + ": " + Message(db));
  };

  std::string appId, journal, integrity, objects;
  // A file that is no database at all is only set aside; a malformed one of ours is salvaged.
  if (!check("PRAGMA application_id", appId))
    return failFor("reading the header", (code & 0xFF) == SQLITE_NOTADB ? OpenResult::NotAStore : OpenResult::Damaged);
  if (!check("PRAGMA quick_check", integrity)) return failFor("checking the file");
  if (integrity != "ok") return fail(OpenResult::Damaged, "damaged file: " + integrity);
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
    return IsCorruption(code) ? OpenResult::Damaged : OpenResult::Unavailable;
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

// ---- Writes ----

// Counts a commit and runs the hook outside the store's lock.
void AfterCommit(std::unique_lock<std::mutex>& lock) {
  Store& s = S();
  ++s.durableWrites;
  std::function<void()> hook = s.afterDurableWrite;
  lock.unlock();
  if (hook) hook();
}

// A write failed: alone it is logged at once; inside a group the group remembers the first
// failure and says it once when it ends.
void WriteFailed(const std::string& key, const char* what, const std::string& reason) {
  Store& s = S();
  if (s.groupDepth > 0) {
    if (!s.groupFailed) s.groupError = std::string(what) + " \"" + key + "\": " + reason;
    s.groupFailed = true;
    return;
  }
  Log::Error(std::string("settings store: ") + what + " \"" + key + "\" failed: " + reason);
}

// Runs the bound write statement; true when it is done (committed, outside a group).
bool RunWrite(sqlite3_stmt* stmt, const std::string& key, const char* what) {
  Store& s = S();
  const int code = sqlite3_step(stmt);
  const bool done = code == SQLITE_DONE;
  if (!done) WriteFailed(key, what, Message(s.db));
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return done;
}

// Whether a write may go ahead; false (and the loss noted) when the store is closed or the
// group it belongs to has already failed.
bool Writable(const std::string& key) {
  Store& s = S();
  if (s.groupDepth > 0) {
    ++s.groupWrites;
    if (!s.db) WriteFailed(key, "writing", "the store is not open");
    return s.db && !s.groupFailed;
  }
  if (s.db) return true;
  Log::Error("settings store: not open, \"" + key + "\" was not saved");
  return false;
}

// Runs `write` (which reports whether it succeeded) under the store's lock and counts the commit.
template <class Write>
void Change(const std::string& key, Write write) {
  Store& s = S();
  std::unique_lock lock(s.mutex);
  if (!Writable(key)) return;
  if (write(s) && s.groupDepth == 0) AfterCommit(lock);
}

template <class Bind>
void Put(const std::string& key, Kind kind, Bind bindValue) {
  Change(key, [&](Store& s) {
    sqlite3_bind_text(s.put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s.put, 2, static_cast<int>(kind));
    bindValue(s.put, 3);
    return RunWrite(s.put, key, "writing");
  });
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

// ---- Salvage ----

// One value read from a damaged store.
struct SalvagedValue {
  int kind = 0;
  sqlite3_value* value = nullptr;  // owned
};

class Salvage {
 public:
  ~Salvage() {
    for (auto& [key, v] : values_) sqlite3_value_free(v.value);
  }

  // Reads every value of the damaged store `file` that still reads: the table in row order,
  // stepping over pages that fail, then every key the key index still lists. The file is read
  // through a copy, which is cut to whole pages (SQLite would read a page cut in two as one
  // ending in zeros) and removed afterwards: the damaged file is kept as found.
  void Read(const std::filesystem::path& file) {
    const std::filesystem::path copy = file.string() + ".salvage";
    std::error_code ec;
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec && std::filesystem::exists(file.string() + "-wal", ec))
      std::filesystem::copy_file(file.string() + "-wal", copy.string() + "-wal",
                                 std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) {
      CutToWholePages(copy);
      ReadCopy(copy);
    } else {
      complete_ = false;
    }
    for (const char* side : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(copy.string() + side, ec);
  }

  void ReadCopy(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      sqlite3_close_v2(db);
      complete_ = false;
      return;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Lets SQLite read a file shorter than its header says (one cut short) up to where it ends.
    sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    ReadRows(db);
    ReadIndexedKeys(db);
    sqlite3_close_v2(db);
  }

  static void CutToWholePages(const std::filesystem::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return;
    unsigned char header[18] = {};
    const bool read = std::fread(header, 1, sizeof header, f) == sizeof header;
    std::fclose(f);
    if (!read) return;
    const unsigned raw = header[16] << 8 | header[17];
    const std::uintmax_t pageSize = raw == 1 ? 65536 : raw;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size % pageSize != 0) std::filesystem::resize_file(file, size - size % pageSize, ec);
  }

  // Writes the values into the open store in one commit; false when that failed.
  bool WriteInto(sqlite3* db, sqlite3_stmt* put) {
    if (values_.empty()) return true;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    for (auto& [key, v] : values_) {
      sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(put, 2, v.kind);
      sqlite3_bind_value(put, 3, v.value);
      const int code = sqlite3_step(put);
      sqlite3_reset(put);
      sqlite3_clear_bindings(put);
      if (code != SQLITE_DONE) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
      }
    }
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  }

  size_t saved() const { return values_.size(); }
  size_t lost() const {
    size_t n = 0;
    for (const std::string& key : indexedKeys_) n += values_.count(key) == 0;
    return n;
  }
  bool complete() const { return complete_; }

 private:
  void Keep(sqlite3_stmt* st, int keyColumn) {
    if (sqlite3_column_type(st, keyColumn) != SQLITE_TEXT) return;
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, keyColumn)),
                    static_cast<size_t>(sqlite3_column_bytes(st, keyColumn)));
    if (values_.count(key)) return;
    sqlite3_value* value = sqlite3_value_dup(sqlite3_column_value(st, keyColumn + 2));
    if (!value) return;
    values_[key] = {sqlite3_column_int(st, keyColumn + 1), value};
  }

  // The table by row id; a failing stretch is stepped over by seeking ever further past it.
  void ReadRows(sqlite3* db) {
    Statement st;
    if (sqlite3_prepare_v2(db, "SELECT rowid, key, kind, value FROM prefs WHERE rowid > ?1 ORDER BY rowid", -1,
                           &st.stmt, nullptr) != SQLITE_OK) {
      complete_ = false;
      return;
    }
    sqlite3_int64 after = std::numeric_limits<sqlite3_int64>::min();
    sqlite3_int64 skip = 1;
    for (int attempts = 0; attempts < 4096; ++attempts) {
      sqlite3_reset(st.stmt);
      sqlite3_bind_int64(st.stmt, 1, after);
      int code;
      bool progressed = false;
      while ((code = sqlite3_step(st.stmt)) == SQLITE_ROW) {
        after = sqlite3_column_int64(st.stmt, 0);
        Keep(st.stmt, 1);
        progressed = true;
      }
      if (code == SQLITE_DONE) return;
      complete_ = false;
      if (progressed) skip = 1;
      if (after > std::numeric_limits<sqlite3_int64>::max() - skip) return;
      after += skip;
      skip *= 2;
    }
  }

  // Keys through the key index, each looked up on its own (the index can be whole where the
  // table is not); the keys listed tell what was lost.
  void ReadIndexedKeys(sqlite3* db) {
    Statement keys, one;
    if (sqlite3_prepare_v2(db, "SELECT key FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key", -1,
                           &keys.stmt, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs WHERE key = ?1", -1, &one.stmt, nullptr) !=
            SQLITE_OK) {
      complete_ = false;
      return;
    }
    int code;
    while ((code = sqlite3_step(keys.stmt)) == SQLITE_ROW) {
      if (sqlite3_column_type(keys.stmt, 0) != SQLITE_TEXT) continue;
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(keys.stmt, 0)),
                      static_cast<size_t>(sqlite3_column_bytes(keys.stmt, 0)));
      indexedKeys_.push_back(key);
      if (values_.count(key)) continue;
      sqlite3_bind_text(one.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(one.stmt) == SQLITE_ROW) Keep(one.stmt, 0);
      sqlite3_reset(one.stmt);
      sqlite3_clear_bindings(one.stmt);
    }
    if (code != SQLITE_DONE) complete_ = false;
  }

  std::map<std::string, SalvagedValue> values_;
  std::vector<std::string> indexedKeys_;
  bool complete_ = true;
};

}  // namespace

bool Prefs::Open(const std::filesystem::path& file) {
  Close();
  Store& s = S();
  std::lock_guard lock(s.mutex);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

  std::string why;
  OpenResult result = OpenResult::Unavailable;
  // SQLite takes a file shorter than its header for a new database; here it is a damaged store.
  const bool regular = std::filesystem::is_regular_file(file, ec);
  const std::uintmax_t size = regular ? std::filesystem::file_size(file, ec) : 0;
  if (!ec && regular && size < kSmallestStore) {
    result = OpenResult::Damaged;
    why = "damaged file: only " + std::to_string(size) + (size == 1 ? " byte" : " bytes") + " long";
  } else {
    result = TryOpen(file, why);
  }
  if (result == OpenResult::NotAStore || result == OpenResult::Damaged) {
    const bool damaged = result == OpenResult::Damaged;
    std::filesystem::path aside = MoveAside(file);
    if (aside.empty()) {
      Log::Error("settings store: " + file.string() + " is not usable (" + why + ") and was left as it is");
      return false;
    }
    Log::Error("settings store: " + file.string() + " is not usable (" + why + "); moved aside to " +
               aside.string() + ", starting a fresh store");
    result = TryOpen(file, why);
    if (result == OpenResult::Ok && damaged) {
      Salvage salvage;
      if (size >= kSmallestStore) salvage.Read(aside);
      if (salvage.WriteInto(s.db, s.put)) {
        Log::Error("settings store: " + std::to_string(salvage.saved()) + " values saved from the damaged file, " +
                   std::to_string(salvage.lost()) + (salvage.complete() ? "" : " or more") + " lost");
      } else {
        Log::Error("settings store: the values read from the damaged file could not be written: " + Message(s.db));
      }
    }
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

bool Prefs::HasString(const std::string& key) {
  return Get(key, Kind::String, [](sqlite3_stmt* st) { return sqlite3_column_type(st, 1) == SQLITE_TEXT; });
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
  Change(key, [&](Store& s) {
    sqlite3_bind_text(s.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return RunWrite(s.remove, key, "deleting");
  });
}

void Prefs::DeleteAll() {
  Change("(every key)", [](Store& s) {
    if (sqlite3_exec(s.db, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    WriteFailed("(every key)", "deleting", Message(s.db));
    return false;
  });
}

std::string Prefs::KeepCopy(const std::string& key, const std::string& aside) {
  Store& s = S();
  std::unique_lock lock(s.mutex);
  if (!s.db) return "";
  // The first of aside, aside.2, aside.3... that is free or already holds the same value.
  Statement find;
  const char* sqlFind =
      "SELECT (SELECT 1 FROM prefs c WHERE c.key = ?2 AND c.kind = o.kind AND c.value IS o.value "
      "AND typeof(c.value) = typeof(o.value)), "
      "EXISTS(SELECT 1 FROM prefs c WHERE c.key = ?2) FROM prefs o WHERE o.key = ?1";
  if (sqlite3_prepare_v2(s.db, sqlFind, -1, &find.stmt, nullptr) != SQLITE_OK) return "";
  std::string target;
  for (int n = 1; n < 1000 && target.empty(); ++n) {
    const std::string candidate = n == 1 ? aside : aside + "." + std::to_string(n);
    sqlite3_reset(find.stmt);
    sqlite3_bind_text(find.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(find.stmt, 2, candidate.data(), static_cast<int>(candidate.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(find.stmt) != SQLITE_ROW) return "";  // nothing stored under `key`
    if (sqlite3_column_type(find.stmt, 0) != SQLITE_NULL) return candidate;  // kept already
    if (sqlite3_column_int(find.stmt, 1) == 0) target = candidate;
  }
  if (target.empty()) return "";
  if (!Writable(target)) return "";
  Statement copy;
  bool done = sqlite3_prepare_v2(s.db, "INSERT INTO prefs(key, kind, value) SELECT ?2, kind, value FROM prefs WHERE key = ?1",
                                 -1, &copy.stmt, nullptr) == SQLITE_OK;
  if (done) {
    sqlite3_bind_text(copy.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(copy.stmt, 2, target.data(), static_cast<int>(target.size()), SQLITE_TRANSIENT);
    done = sqlite3_step(copy.stmt) == SQLITE_DONE;
  }
  if (!done) {
    WriteFailed(target, "writing", Message(s.db));
    return "";
  }
  if (s.groupDepth == 0) AfterCommit(lock);
  return target;
}

void Prefs::Flush() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.db) return;
  if (sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
    Log::Error("settings store: flushing failed: " + Message(s.db));
}

Prefs::Transaction::Transaction() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  if (s.groupDepth++ > 0) return;
  s.groupWrites = 0;
  s.groupFailed = false;
  s.groupError.clear();
  // IMMEDIATE: the write lock is taken now (waiting out another game), not at the first write.
  if (s.db && sqlite3_exec(s.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    s.groupFailed = true;
    s.groupError = "starting: " + Message(s.db);
  }
}

Prefs::Transaction::~Transaction() {
  Store& s = S();
  std::unique_lock lock(s.mutex);
  if (--s.groupDepth > 0) return;
  if (s.groupWrites == 0 && !s.groupFailed) {
    if (s.db) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);  // nothing was written
    return;
  }
  if (!s.groupFailed && sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    AfterCommit(lock);
    return;
  }
  if (!s.groupFailed) {
    s.groupFailed = true;
    s.groupError = "committing: " + Message(s.db);
  }
  // A failed write may have ended the transaction already (a full disk rolls it back).
  if (s.db && !sqlite3_get_autocommit(s.db)) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
  Log::Error("settings store: saving " + std::to_string(s.groupWrites) + (s.groupWrites == 1 ? " value" : " values") +
             " together failed (" + s.groupError + "); none of them was saved");
}

uint64_t Prefs::DurableWrites() {
  std::lock_guard lock(S().mutex);
  return S().durableWrites;
}

void Prefs::SetAfterDurableWrite(std::function<void()> hook) {
  std::lock_guard lock(S().mutex);
  S().afterDurableWrite = std::move(hook);
}

}  // namespace engine
