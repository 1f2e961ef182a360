#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    file = dir / "prefs.sqlite";
    Log::SetEchoToStderr(false);
  }
  void TearDown() override {
    Prefs::Close();
    Log::SetEchoToStderr(true);
    fs::remove_all(dir);
  }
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
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  static void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  fs::path dir, file;
  Log::Capture log;
};

TEST_F(PrefsTest, EachTypeRoundTripsAcrossReopen) {
  ASSERT_TRUE(Prefs::Open(file));
  const std::string text = "{\"Gold\":\"0001\",\"名字\":\"英文\"}";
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
  Prefs::SetInt("lost", 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"lost\" was not saved"));
  EXPECT_FALSE(Prefs::HasKey("lost"));
  EXPECT_EQ(Prefs::GetInt("lost", 9), 9);
}

// Files that are not a settings store are renamed aside, never overwritten, and a fresh store starts.
TEST_F(PrefsTest, AFileThatIsNotAStoreIsSetAside) {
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
         otherProgramsDatabase(p, "CREATE TABLE prefs(name TEXT); PRAGMA application_id=1397446480;");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::Close();
    for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    log.Clear();
    c.make(file);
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

TEST_F(PrefsTest, ADamagedStoreIsSetAside) {
  ASSERT_TRUE(Prefs::Open(file));
  for (int i = 0; i < 400; ++i) Prefs::SetString("key" + std::to_string(i), std::string(200, 'v'));
  Prefs::Flush();
  Prefs::Close();
  // Scribble over the middle of the file: the header is intact, the pages are not.
  std::string bytes = ReadAll(file);
  ASSERT_GT(bytes.size(), 20000u);
  for (size_t i = 8192; i < bytes.size() - 4096; i += 7) bytes[i] = static_cast<char>(i * 31);
  WriteAll(file, bytes);

  ASSERT_TRUE(Prefs::Open(file));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "moved aside"));
  EXPECT_EQ(SetAside().size(), 1u);
  EXPECT_FALSE(Prefs::HasKey("key0"));
}

TEST_F(PrefsTest, AnUnavailableStoreIsLeftAlone) {
  WriteAll(dir / "blocker", "a file where a folder should be");
  EXPECT_FALSE(Prefs::Open(dir / "blocker" / "prefs.sqlite"));
  EXPECT_FALSE(Prefs::IsOpen());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open"));
  EXPECT_EQ(ReadAll(dir / "blocker"), "a file where a folder should be");
  EXPECT_TRUE(SetAside().empty());
}

std::string Payload(int round, int i) {
  std::string p = "round " + std::to_string(round) + " value " + std::to_string(i) + " ";
  while (p.size() < 600) p += std::to_string(i * 7919 % 10007);
  return p;
}

std::string ValueKey(int round, int i) { return "r" + std::to_string(round) + "/" + std::to_string(i); }

// A child writes 1,000 increasing values and reports each one once its write has returned; it is
// killed with SIGKILL at a random moment. Every reported write must be there, whole.
TEST_F(PrefsTest, EveryCommittedWriteSurvivesSigkill) {
  constexpr int kRounds = 6, kWrites = 1000;
  std::mt19937 rng(20240611);
  std::vector<int> reportedPerRound;
  for (int round = 0; round < kRounds; ++round) {
    Prefs::Close();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int killAfter = std::uniform_int_distribution<int>(1, kWrites - 50)(rng);
    const int extraMicros = std::uniform_int_distribution<int>(0, 3000)(rng);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      if (!Prefs::Open(file)) _exit(2);
      for (int i = 1; i <= kWrites; ++i) {
        Prefs::SetString(ValueKey(round, i), Payload(round, i));
        Prefs::SetInt("counter" + std::to_string(round), i);
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
      _exit(0);
    }
    close(fds[1]);
    int reported = 0, v = 0;
    while (reported < killAfter && read(fds[0], &v, sizeof v) == sizeof v) reported = v;
    usleep(extraMicros);
    kill(pid, SIGKILL);
    while (read(fds[0], &v, sizeof v) == sizeof v) reported = v;  // reports sent before the kill
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_GT(reported, 0) << "the child never wrote";

    log.Clear();
    ASSERT_TRUE(Prefs::Open(file));
    ASSERT_FALSE(log.Contains("moved aside")) << "round " << round;
    for (int i = 1; i <= reported; ++i)
      ASSERT_EQ(Prefs::GetString(ValueKey(round, i)), Payload(round, i)) << "round " << round << " write " << i;
    // The write in progress at the kill is either whole or absent; nothing beyond it exists.
    if (Prefs::HasKey(ValueKey(round, reported + 1))) {
      EXPECT_EQ(Prefs::GetString(ValueKey(round, reported + 1)), Payload(round, reported + 1));
    }
    EXPECT_FALSE(Prefs::HasKey(ValueKey(round, reported + 2)));
    const int counter = Prefs::GetInt("counter" + std::to_string(round), -1);
    EXPECT_GE(counter, reported);
    EXPECT_LE(counter, reported + 1);
    reportedPerRound.push_back(reported);
    RecordProperty("reported_round_" + std::to_string(round), reported);
    // Earlier rounds are still all there.
    for (int r = 0; r < round; ++r)
      ASSERT_EQ(Prefs::GetString(ValueKey(r, reportedPerRound[r])), Payload(r, reportedPerRound[r]));
  }
  EXPECT_TRUE(SetAside().empty());
}

}  // namespace
