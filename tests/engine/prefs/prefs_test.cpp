/*
 * Checks a settings store that keeps typed values by key in an SQLite file, mostly by writing
 * through Prefs, closing and reopening it, and reading back. Prefs is one store for the whole
 * process, so a test closes it before it touches the file directly, and the fixture closes it at
 * the end. Several tests prepare foreign, damaged or cut files and then check three things
 * together: the fresh store, the file set aside and the captured log. The last test kills a
 * writing child process to show that a write which has returned is on file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder and a log capture of its own. The store is not opened here,
// because some tests must first put a file in its place and one runs with no store at all.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so the string must be writable; afterwards it holds
    // the real folder name.
    std::string pattern = (fs::temp_directory_path() / "prefs_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / "prefs.sqlite";
    // Many tests provoke errors on purpose; they are read from the capture, and TearDown turns the
    // echo on again.
    Log::SetEchoToStderr(false);
  }
  void TearDown() override {
    // The store is closed first so that its files are not removed under an open connection.
    Prefs::Close();
    Log::SetEchoToStderr(true);
    fs::remove_all(dir);
  }
  // Makes later reads come from what reached the file. A failed ASSERT in here ends only this
  // helper, not the test that called it.
  void Reopen() {
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(file));
  }
  // The store files renamed aside (their journal files beside them are not counted).
  std::vector<fs::path> SetAside() const {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      const bool journal = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
      if (name.find(".broken-") != std::string::npos && !journal) out.push_back(e.path());
    }
    return out;
  }
  static std::string ReadAll(const fs::path& p) {
    // Binary mode keeps the bytes exact, as the tests compare whole files.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  static void WriteAll(const fs::path& p, const std::string& bytes) {
    // Truncating matters when a shortened image is written back: no tail of the longer file may
    // remain.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  fs::path dir, file;
  Log::Capture log;
};

TEST_F(PrefsTest, EachTypeRoundTripsAcrossReopen) {
  ASSERT_TRUE(Prefs::Open(file));
  const std::string text = "{\"Gold\":\"0001\",\"名字\":\"英文\"}";
  // The length is given because a plain C string would stop at the NUL and leave only "a".
  const std::string withNul("a\0b", 3);
  Prefs::SetString("AccountInfo", text);
  Prefs::SetString("nul", withNul);
  Prefs::SetInt("FirstFault", 1);
  Prefs::SetInt("min", std::numeric_limits<int>::min());
  Prefs::SetInt("max", std::numeric_limits<int>::max());
  Prefs::SetFloat("SoundVolume", 0.35f);
  Prefs::SetFloat("tiny", -1e-30f);
  Reopen();
  EXPECT_EQ(Prefs::GetString("AccountInfo"), text);
  EXPECT_EQ(Prefs::GetString("nul"), withNul);
  EXPECT_EQ(Prefs::GetInt("FirstFault"), 1);
  EXPECT_EQ(Prefs::GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(Prefs::GetInt("max"), std::numeric_limits<int>::max());
  // Floats are compared for exact equality: the store may not round them.
  EXPECT_EQ(Prefs::GetFloat("SoundVolume"), 0.35f);
  EXPECT_EQ(Prefs::GetFloat("tiny"), -1e-30f);
  Prefs::SetInt("FirstFault", 2);  // overwrite
  EXPECT_EQ(Prefs::GetInt("FirstFault"), 2);
  EXPECT_TRUE(Prefs::IsOpen());
  EXPECT_EQ(Prefs::File(), file);
}

TEST_F(PrefsTest, EmptyStringAndMissingKeyDiffer) {
  ASSERT_TRUE(Prefs::Open(file));
  EXPECT_FALSE(Prefs::HasKey("RewardInfo"));
  EXPECT_EQ(Prefs::GetString("RewardInfo", "fallback"), "fallback");
  // A stored empty string is a value, so the key exists and the fallback is no longer used, even
  // after a reopen.
  Prefs::SetString("RewardInfo", "");
  Reopen();
  EXPECT_TRUE(Prefs::HasKey("RewardInfo"));
  EXPECT_EQ(Prefs::GetString("RewardInfo", "fallback"), "");
}

TEST_F(PrefsTest, AnotherTypeReadsAsTheFallback) {
  ASSERT_TRUE(Prefs::Open(file));
  Prefs::SetFloat("MusicVolume", 1.0f);
  Prefs::SetInt("level", 3);
  Prefs::SetString("name", "12");
  // Nothing is converted between types: the int 3 does not read as 3.0f, nor the string "12" as
  // 12; each gives the caller's fallback.
  EXPECT_EQ(Prefs::GetInt("MusicVolume", 7), 7);
  EXPECT_EQ(Prefs::GetString("MusicVolume", "x"), "x");
  EXPECT_EQ(Prefs::GetFloat("level", 2.5f), 2.5f);
  EXPECT_EQ(Prefs::GetInt("name", -1), -1);
  Prefs::SetString("level", "three");  // a write under another type replaces the old value
  EXPECT_EQ(Prefs::GetInt("level", -1), -1);
  EXPECT_EQ(Prefs::GetString("level"), "three");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
  ASSERT_TRUE(Prefs::Open(file));
  for (const char* key : {"a", "b", "c"}) Prefs::SetInt(key, 1);
  Prefs::DeleteKey("b");
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_TRUE(Prefs::HasKey("a"));
  Prefs::DeleteAll();
  Prefs::Flush();
  Reopen();
  for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
  Prefs::SetInt("a", 5);  // the store still works after clearing
  EXPECT_EQ(Prefs::GetInt("a"), 5);
}

TEST_F(PrefsTest, WithoutAStoreReadsFallBackAndWritesAreLogged) {
  EXPECT_FALSE(Prefs::IsOpen());
  // With no store open the write is dropped, not held in memory, so the reads below do not see it.
  Prefs::SetInt("lost", 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"lost\" was not saved"));
  EXPECT_FALSE(Prefs::HasKey("lost"));
  EXPECT_EQ(Prefs::GetInt("lost", 9), 9);
}

// Files that are not a settings store are renamed aside, never overwritten, and a fresh store starts.
TEST_F(PrefsTest, AFileThatIsNotAStoreIsSetAside) {
  // Works through plain sqlite3, so the result is a readable database that Prefs has to reject by
  // its mark or its tables.
  auto otherProgramsDatabase = [](const fs::path& p, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"garbage bytes", [&](const fs::path& p) { WriteAll(p, std::string(5000, '\x5a') + "not a database"); }},
      {"another program's database",
       [&](const fs::path& p) { otherProgramsDatabase(p, "CREATE TABLE scores(id INTEGER, points INTEGER);"); }},
      {"our mark but the wrong layout",
       [&](const fs::path& p) {
         // application_id is a number SQLite keeps in the file header for programs to mark their
         // files. With the mark matching, only the table layout can give this file away.
         otherProgramsDatabase(p, "CREATE TABLE prefs(name TEXT); PRAGMA application_id=1397446480;");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::Close();
    // The cases share one folder; a file set aside by the case before would spoil the count of one
    // below.
    for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    log.Clear();
    c.make(file);
    // Taken before Prefs sees the file, to show that setting it aside changes no byte.
    const std::string original = ReadAll(file);

    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moved aside"));
    auto aside = SetAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), original);
    EXPECT_FALSE(Prefs::HasKey("scores"));
    Prefs::SetString("AccountInfo", "{}");
    Reopen();
    EXPECT_EQ(Prefs::GetString("AccountInfo"), "{}");
    EXPECT_EQ(SetAside().size(), 1u);  // a good store is not set aside again
  }
}

// Runs SQL on a store file directly, as another tool (or a damaged disk) would leave it.
void RunSql(const fs::path& p, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // SQLite allocates the message, so SQLite must free it; null, as after success, is accepted.
  sqlite3_free(error);
  sqlite3_close(db);
}

// The number in front makes each value distinct, and the 1,500 letters make it large: at most two
// fit in a 4,096-byte page, so 60 of them fill dozens of pages and one bad page costs only a few.
std::string Value(int i) { return "value " + std::to_string(i) + " " + std::string(1500, static_cast<char>('a' + i % 26)); }

// A store damaged in part (a page scribbled over, the file cut short) is set aside and every value
// that still reads is carried into the fresh store, whole and unchanged; the log counts them.
TEST_F(PrefsTest, ADamagedStoreIsSetAsideAndWhatStillReadsIsSaved) {
  constexpr int kValues = 60;
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    // The fewest entries that must come through, out of 61: the 60 strings and "count".
    int leastSaved;
  };
  const Case cases[] = {
      {"a page scribbled over",
       [](std::string& bytes) {
         // Overwrites every seventh byte from 49,152 up to 53,248, which is one 4,096-byte page;
         // the pages around it stay whole.
         for (size_t i = 12 * 4096; i < 13 * 4096; i += 7) bytes[i] = static_cast<char>(i * 31);
       },
       kValues - 6},
      {"one bit flipped in a page", [](std::string& bytes) { bytes[20 * 4096 + 8] ^= 0x04; }, kValues - 6},
      {"cut short", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }, kValues / 2 - 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::Close();
    for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    ASSERT_TRUE(Prefs::Open(file));
    for (int i = 0; i < kValues; ++i) Prefs::SetString("key" + std::to_string(i), Value(i));
    Prefs::SetInt("count", kValues);
    Prefs::Close();  // the journal is folded into the file
    std::string bytes = ReadAll(file);
    // The cases reach into the page at 20 * 4096, so the file must be longer than that or the
    // damage would miss it.
    ASSERT_GT(bytes.size(), 24u * 4096);
    c.damage(bytes);
    WriteAll(file, bytes);
    log.Clear();

    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moved aside"));
    ASSERT_EQ(SetAside().size(), 1u);
    EXPECT_EQ(ReadAll(SetAside()[0]), bytes) << "the damaged file is kept as it was";
    int saved = 0;
    for (int i = 0; i < kValues; ++i) {
      const std::string key = "key" + std::to_string(i);
      // A lost key is allowed here, while a key that is present with a changed value fails the
      // test.
      if (!Prefs::HasKey(key)) continue;
      EXPECT_EQ(Prefs::GetString(key), Value(i)) << key << " is saved only whole and unchanged";
      ++saved;
    }
    // The comparison adds 1 or 0, so "count" is tallied as the 61st entry.
    saved += Prefs::GetInt("count") == kValues;
    EXPECT_GE(saved, c.leastSaved);
    // The number in the log must equal what was just found by reading, not merely reach the floor.
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::to_string(saved) + " values saved from the damaged file, "));
  }
}

TEST_F(PrefsTest, AStoreTooShortToBeOneIsLoggedAsDamaged) {
  // SQLite itself takes a zero-length file for a new, empty database, so the loss would pass
  // unnoticed if the judgement were left to it.
  for (const std::string& bytes : {std::string(), std::string("S")}) {
    SCOPED_TRACE(bytes.size());
    Prefs::Close();
    for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    WriteAll(file, bytes);
    log.Clear();
    ASSERT_TRUE(Prefs::Open(file));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged file: only " + std::to_string(bytes.size())));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "0 values saved from the damaged file"));
    ASSERT_EQ(SetAside().size(), 1u);
    EXPECT_EQ(ReadAll(SetAside()[0]), bytes);
    Prefs::SetInt("a", 1);
    EXPECT_EQ(Prefs::GetInt("a"), 1);
  }
}

TEST_F(PrefsTest, AnUnavailableStoreIsLeftAlone) {
  WriteAll(dir / "blocker", "a file where a folder should be");
  // A regular file stands where the folder should be, so the path cannot be opened whatever rights
  // the user has. That says nothing about damage, so nothing may be renamed.
  EXPECT_FALSE(Prefs::Open(dir / "blocker" / "prefs.sqlite"));
  EXPECT_FALSE(Prefs::IsOpen());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open"));
  EXPECT_EQ(ReadAll(dir / "blocker"), "a file where a folder should be");
  EXPECT_TRUE(SetAside().empty());
}

TEST_F(PrefsTest, ATransactionCommitsItsWritesOnceAndNests) {
  ASSERT_TRUE(Prefs::Open(file));
  int hooked = 0;
  Prefs::SetAfterDurableWrite([&] { ++hooked; });
  // The count is compared with this starting value, so commits made earlier do not matter.
  const uint64_t before = Prefs::DurableWrites();
  Prefs::SetInt("alone", 1);
  EXPECT_EQ(Prefs::DurableWrites(), before + 1);
  {
    Prefs::Transaction outer;
    Prefs::SetString("gold", "5");
    {
      Prefs::Transaction inner;
      Prefs::SetString("level", "2");
      // Undoes the write made before the group; the deletion too must wait for the outer commit.
      Prefs::DeleteKey("alone");
    }
    EXPECT_EQ(Prefs::DurableWrites(), before + 1) << "the inner group commits with the outer one";
    EXPECT_EQ(Prefs::GetString("level"), "2") << "the group reads its own writes";
  }
  { Prefs::Transaction empty; }
  // One commit for "alone" and one for the outer group with its three changes; the empty group
  // adds none, so the hook ran twice.
  EXPECT_EQ(Prefs::DurableWrites(), before + 2);
  EXPECT_EQ(hooked, 2);
  // The hook refers to a local variable, so it must be gone before the test returns and TearDown
  // closes the store.
  Prefs::SetAfterDurableWrite(nullptr);
  Reopen();
  EXPECT_EQ(Prefs::GetString("gold"), "5");
  EXPECT_EQ(Prefs::GetString("level"), "2");
  EXPECT_FALSE(Prefs::HasKey("alone"));
}

// A store that cannot be written (a full disk, here a file-size limit): the game goes on, each
// failed save is one line, and a group is saved whole or not at all.
TEST_F(PrefsTest, AFullDiskLosesEachSaveInOneLineAndNeverHalfAGroup) {
  ASSERT_TRUE(Prefs::Open(file));
  Prefs::SetString("gold", "old");
  Prefs::SetString("level", "old");
  Prefs::Flush();  // the journal is empty: the next commit has to grow it
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the file-size limit raises SIGXFSZ, which ends the process by default; with the
  // signal ignored, the write fails with an error instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  // Only the soft limit is lowered, so it can be raised again later. 1,024 bytes cannot hold even
  // one of the 3,000-byte values.
  tight.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  log.Clear();
  {
    Prefs::Transaction together;
    // Even steps write "level" four times and odd ones "gold" three times. The log line below says
    // 7, so it counts writes, not keys.
    for (int i = 0; i < 7; ++i) Prefs::SetString(i % 2 ? "gold" : "level", std::string(3000, 'n'));
  }
  auto errors = [&] {
    std::string text;
    for (const LogLine& line : log.Lines())
      if (line.level == LogLevel::Error) text += line.text + "\n";
    return text;
  };
  const std::string groupLines = errors();
  Prefs::SetString("gold", std::string(3000, 'n'));
  // Holds the group's line as well, so one more failed save makes two.
  const std::string allLines = errors();
  // The limit covers the whole process, including test output sent to a file, so it is lifted
  // before the first check can print.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(std::count(groupLines.begin(), groupLines.end(), '\n'), 1) << groupLines;
  EXPECT_NE(groupLines.find("saving 7 values together failed"), std::string::npos) << groupLines;
  EXPECT_EQ(std::count(allLines.begin(), allLines.end(), '\n'), 2) << allLines;
  EXPECT_EQ(Prefs::GetString("gold"), "old");
  EXPECT_EQ(Prefs::GetString("level"), "old");
  Prefs::SetString("gold", "new");  // room again: saving works
  Reopen();
  EXPECT_EQ(Prefs::GetString("gold"), "new");
}

TEST_F(PrefsTest, AKeptCopyIsExactAndNeverReplaced) {
  ASSERT_TRUE(Prefs::Open(file));
  // With nothing to copy, the returned name is empty.
  EXPECT_EQ(Prefs::KeepCopy("missing", "missing.corrupt"), "");
  Prefs::SetInt("AccountInfo", 5);
  EXPECT_FALSE(Prefs::HasString("AccountInfo"));
  EXPECT_EQ(Prefs::KeepCopy("AccountInfo", "AccountInfo.corrupt"), "AccountInfo.corrupt");
  // The value is unchanged since the first copy, so the same name comes back and no second copy is
  // made.
  EXPECT_EQ(Prefs::KeepCopy("AccountInfo", "AccountInfo.corrupt"), "AccountInfo.corrupt") << "kept once";
  Prefs::SetString("AccountInfo", "{\"Gold\":");
  EXPECT_TRUE(Prefs::HasString("AccountInfo"));
  // The value now differs from the kept one, so the copy goes under a new name with ".2" added and
  // the first stays as it was.
  EXPECT_EQ(Prefs::KeepCopy("AccountInfo", "AccountInfo.corrupt"), "AccountInfo.corrupt.2");
  Reopen();
  EXPECT_EQ(Prefs::GetInt("AccountInfo.corrupt"), 5);
  EXPECT_EQ(Prefs::GetString("AccountInfo.corrupt.2"), "{\"Gold\":");
  // Values no setter writes: a NULL and bytes under a string.
  Prefs::Close();
  RunSql(file, "INSERT OR REPLACE INTO prefs VALUES('n', 0, NULL); INSERT OR REPLACE INTO prefs VALUES('b', 0, x'00ff');");
  ASSERT_TRUE(Prefs::Open(file));
  // Such rows exist but do not count as strings; they can still be copied.
  for (const char* key : {"n", "b"}) {
    EXPECT_TRUE(Prefs::HasKey(key));
    EXPECT_FALSE(Prefs::HasString(key));
    EXPECT_EQ(Prefs::KeepCopy(key, std::string(key) + ".kept"), std::string(key) + ".kept");
  }
  Prefs::Close();
  // Read with sqlite3 directly, because the kept copies must be a real NULL and a real blob, which
  // the typed getters cannot show.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT typeof(value), hex(value) FROM prefs WHERE key IN ('n.kept', 'b.kept') ORDER BY key",
                     -1, &st, nullptr);
  std::vector<std::string> kept;
  while (sqlite3_step(st) == SQLITE_ROW)
    kept.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + " " +
                   reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
  sqlite3_finalize(st);
  sqlite3_close(db);
  // Sorted by key, "b.kept" comes before "n.kept". The hex of a NULL is empty, which leaves "null
  // " with its trailing space.
  EXPECT_EQ(kept, (std::vector<std::string>{"blob 00FF", "null "}));
}

// Builds the text from the two numbers alone, so the parent can work out what the child wrote and
// compare all of it. The padding repeats one number, for i = 2 it is 15838 % 10007 = 5831, until
// the text has at least 600 bytes.
std::string Payload(int round, int i) {
  std::string p = "round " + std::to_string(round) + " value " + std::to_string(i) + " ";
  while (p.size() < 600) p += std::to_string(i * 7919 % 10007);
  return p;
}

// The round is part of the key because all rounds share one store; the slash keeps r1/11 and r11/1
// apart.
std::string ValueKey(int round, int i) { return "r" + std::to_string(round) + "/" + std::to_string(i); }

// A child writes 1,000 increasing values and reports each one once its write has returned; it is
// killed with SIGKILL at a random moment. Every reported write must be there, whole.
TEST_F(PrefsTest, EveryCommittedWriteSurvivesSigkill) {
  constexpr int kRounds = 6, kWrites = 1000;
  // A fixed seed gives the same kill points on every run, though the timing still varies.
  std::mt19937 rng(20240611);
  std::vector<int> reportedPerRound;
  for (int round = 0; round < kRounds; ++round) {
    // An open SQLite connection must not be carried across fork, so the parent closes its store
    // first.
    Prefs::Close();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // At most 950, which leaves the child at least 50 writes to go when the parent stops counting.
    const int killAfter = std::uniform_int_distribution<int>(1, kWrites - 50)(rng);
    // Up to 3 ms more, so that the kill can fall at different points within a write.
    const int extraMicros = std::uniform_int_distribution<int>(0, 3000)(rng);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      // The child leaves through _exit, so it runs neither the fixture's TearDown nor the rest of
      // the test program.
      if (!Prefs::Open(file)) _exit(2);
      for (int i = 1; i <= kWrites; ++i) {
        Prefs::SetString(ValueKey(round, i), Payload(round, i));
        Prefs::SetInt("counter" + std::to_string(round), i);
        // Sent only after both writes have returned, so a reported number vouches for its value
        // and its counter.
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
      _exit(0);
    }
    // With this end still open in the parent, the read loop after the kill would never see the end
    // of the pipe and would hang.
    close(fds[1]);
    int reported = 0, v = 0;
    while (reported < killAfter && read(fds[0], &v, sizeof v) == sizeof v) reported = v;
    usleep(extraMicros);
    kill(pid, SIGKILL);
    while (read(fds[0], &v, sizeof v) == sizeof v) reported = v;  // reports sent before the kill
    close(fds[0]);
    int status = 0;
    // Reaps the child, so it is surely gone before the store is opened again.
    waitpid(pid, &status, 0);
    ASSERT_GT(reported, 0) << "the child never wrote";

    log.Clear();
    ASSERT_TRUE(Prefs::Open(file));
    // A store left by a killed process has to recover on opening, not be taken for a damaged one.
    ASSERT_FALSE(log.Contains("moved aside")) << "round " << round;
    for (int i = 1; i <= reported; ++i)
      ASSERT_EQ(Prefs::GetString(ValueKey(round, i)), Payload(round, i)) << "round " << round << " write " << i;
    // The write in progress at the kill is either whole or absent; nothing beyond it exists.
    if (Prefs::HasKey(ValueKey(round, reported + 1))) {
      EXPECT_EQ(Prefs::GetString(ValueKey(round, reported + 1)), Payload(round, reported + 1));
    }
    // The child starts on this one only after reporting the one before it, and that report would
    // have been read.
    EXPECT_FALSE(Prefs::HasKey(ValueKey(round, reported + 2)));
    const int counter = Prefs::GetInt("counter" + std::to_string(round), -1);
    EXPECT_GE(counter, reported);
    // The counter is written before the report, so it may be one ahead of the last reported number
    // but no more.
    EXPECT_LE(counter, reported + 1);
    // The last reported number of each round lets later rounds check that its value outlived their
    // kills too.
    reportedPerRound.push_back(reported);
    RecordProperty("reported_round_" + std::to_string(round), reported);
    // Earlier rounds are still all there.
    for (int r = 0; r < round; ++r)
      ASSERT_EQ(Prefs::GetString(ValueKey(r, reportedPerRound[r])), Payload(r, reportedPerRound[r]));
  }
  EXPECT_TRUE(SetAside().empty());
}

}  // namespace
