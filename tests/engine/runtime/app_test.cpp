// Runs the built game executable (its path comes in GAME_APP from the test setup).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Result {
  int exitCode = -1;
  std::string out;
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* app = std::getenv("GAME_APP");
    if (!app || !*app) GTEST_SKIP() << "GAME_APP is not set (run through ctest)";
    exe = app;
    ASSERT_TRUE(std::filesystem::exists(exe)) << exe << " is not built";
    dataDir = std::filesystem::temp_directory_path() / ("app-" + std::to_string(::getpid()));
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }

  // Runs the app with `args`; with killAfterMs > 0 sends SIGTERM after that long.
  Result Run(const std::string& args, int killAfterMs = 0, bool withErrors = false) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      std::string cmd = "exec '" + exe + "' --data-dir '" + dataDir.string() + "' " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (killAfterMs > 0) {
      // The run has started once its log is open (a slow start-up under a sanitizer on a busy
      // machine can take longer than the wait alone).
      for (int waited = 0; waited < 20000 && !HasLog(); waited += 10) usleep(10 * 1000);
      usleep(killAfterMs * 1000);
      kill(pid, SIGTERM);
    }
    Result r;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
  }
  bool HasLog() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec))
      if (entry.path().extension() == ".log") return true;
    return false;
  }
  std::string exe;
  std::filesystem::path dataDir;
};

TEST_F(AppTest, HeadlessRunOfAnEmptySceneExitsCleanly) {
  Result r = Run("--headless --frames 600 --seed 7");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("frames=600 time=10.00s"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("seed=7 "), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.sqlite"));
}

TEST_F(AppTest, TerminateSignalQuitsInOrder) {
  Result r = Run("--headless", 500);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("frames="), std::string::npos) << r.out;
}

TEST_F(AppTest, BadFlagsExitWithUsage) {
  EXPECT_EQ(Run("--frames lots").exitCode, 2);
  EXPECT_EQ(Run("--headless --stage 101").exitCode, 2);
}

TEST_F(AppTest, AMissingContentFolderIsAClearError) {
  EXPECT_EQ(Run("--headless --frames 5 --content /nonexistent/content").exitCode, 1);
  const auto empty = dataDir / "empty-content";
  std::filesystem::create_directories(empty);
  EXPECT_EQ(Run("--headless --frames 5 --content '" + empty.string() + "'").exitCode, 1);
  // The error is all an autopilot run of such a folder says.
  Result r = Run("--headless --autopilot --content '" + empty.string() + "'", 0, true);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("has no scene"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("autopilot:"), std::string::npos) << r.out;
}

// A data folder that cannot hold the saves stops the game before play, saying why.
TEST_F(AppTest, AnUnusableDataFolderIsAClearErrorBeforePlay) {
  std::filesystem::create_directories(dataDir);
  const auto file = dataDir / "a-file";
  std::FILE* made = std::fopen(file.c_str(), "w");
  ASSERT_NE(made, nullptr);
  std::fclose(made);
  for (const std::filesystem::path& dir : {file, file / "under", std::filesystem::path("/proc/self/no/such/folder")}) {
    SCOPED_TRACE(dir);
    Result r = Run("--headless --frames 5 --data-dir '" + dir.string() + "'", 0, true);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("The data folder " + dir.string() + " cannot be used: "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("frames="), std::string::npos) << "nothing is played: " << r.out;
  }
}

TEST_F(AppTest, AHeadlessStageRunEndsWithTheBattlesSummaryLine) {
  // The aircraft is flown by the autopilot: a battle nobody steers is not won.
  Result r = Run("--headless --autopilot --stage 2 --seed 1");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.rfind("battle: stage=2 result=Finish time=", 0), 0u) << r.out;
  for (const char* part : {" kills=", " gold=", " frames="}) EXPECT_NE(r.out.find(part), std::string::npos) << r.out;
}

TEST_F(AppTest, StageZeroPlaysTheEndlessRoadUntilTheFramesAreUp) {
  Result r = Run("--headless --autopilot --stage 0 --seed 1 --frames 1200");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.rfind("autopilot: endless road played, ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find(" after 1200 frames"), std::string::npos) << r.out;
}

}  // namespace
