/*
 * Tests three small helpers: rounding half to even, the table of named layers, and the choice of
 * the data directory. The rounding tests are plain tables of values. Layer names are registered in
 * one shared table, so those tests build on what is already there. The path tests change
 * environment variables and write files, and their fixture restores the first and removes the
 * second.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/round.h"

using namespace engine;

namespace {

TEST(Round, HalfToEven) {
  struct Case { double in, out; };
  // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. The last case is a true tie, since
  // a double of that size can still hold the half.
  const Case cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},   {3.5, 4},  {-0.5, -0}, {-1.5, -2},
                        {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7, 7},     {0, 0},
                        {1e15 + 0.5, 1e15}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfToEven(c.in), c.out) << c.in;
  // Float inputs are rounded as the float's exact value.
  EXPECT_EQ(RoundHalfToEvenToInt(12.5f), 12);
  EXPECT_EQ(RoundHalfToEvenToInt(13.5f), 14);
  EXPECT_EQ(RoundHalfToEvenToInt(0.8f * 125.0f), 100);
}

TEST(Round, IntegerResultsAreClamped) {
  EXPECT_EQ(RoundHalfToEvenToInt(1e12), std::numeric_limits<int>::max());
  EXPECT_EQ(RoundHalfToEvenToInt(-1e12), std::numeric_limits<int>::min());
  EXPECT_EQ(RoundHalfToEvenToInt(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(RoundHalfToEvenToUInt(-3.0), 0u);
  // 5e9 is above the 32-bit limit of 4294967295 and is clamped to it, not wrapped.
  EXPECT_EQ(RoundHalfToEvenToUInt(5e9), std::numeric_limits<uint32_t>::max());
  EXPECT_EQ(RoundHalfToEvenToUInt(4.5), 4u);
}

TEST(Layers, BuiltInNamesMasksAndRegistration) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ground"), Layers::kGround);
  EXPECT_EQ(Layers::NameToLayer("Ceil"), Layers::kCeil);
  EXPECT_EQ(Layers::LayerToName(Layers::kCeil), "Ceil");
  EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
  EXPECT_EQ(Layers::LayerToName(40), "");
  EXPECT_EQ(Layers::GetMask("Ground", "Ceil"), (1 << Layers::kGround) | (1 << Layers::kCeil));

  int unit = Layers::Register("Unit");
  EXPECT_GT(unit, Layers::kCeil);
  // Registering a known name again returns its layer and uses up no new one.
  EXPECT_EQ(Layers::Register("Unit"), unit);
  EXPECT_EQ(Layers::NameToLayer("Unit"), unit);
  EXPECT_TRUE(Layers::InMask(unit, Layers::GetMask("Unit")));
  EXPECT_FALSE(Layers::InMask(Layers::kGround, Layers::GetMask("Unit")));
}

TEST(Layers, ThirtyTwoAtMost) {
  Log::Capture capture;
  Log::SetEchoToStderr(false);
  int last = 0;
  // 40 names cannot fit, as built-in layers already hold some of the 32 places. Nothing here frees
  // the layers again, so a test that needs a new name has to run earlier.
  for (int i = 0; i < 40; ++i) {
    int layer = Layers::Register("Extra" + std::to_string(i));
    if (layer >= 0) last = layer;
  }
  Log::SetEchoToStderr(true);
  EXPECT_EQ(last, 31);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "all 32 layers"));
  // The last name was refused, so it adds no bit to a mask.
  EXPECT_EQ(Layers::GetMask("Extra39"), 0);
  // Bit 31 is the sign bit of an int, so the shift is done on an unsigned 1.
  EXPECT_EQ(Layers::MaskOf(31), static_cast<int>(1u << 31));
}

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs at the same time out of each other's directory.
    root = std::filesystem::temp_directory_path() / ("paths_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    // The values are copied because the tests overwrite the variables. The flags tell an unset
    // variable from an empty one, so that TearDown can unset it again.
    if (const char* x = std::getenv("XDG_DATA_HOME")) savedXdg = x, hadXdg = true;
    if (const char* h = std::getenv("HOME")) savedHome = h, hadHome = true;
  }
  void TearDown() override {
    Paths::SetDataDirectory({});
    // The log file may lie under root, so it is closed before the directory is removed.
    Log::CloseFile();
    if (hadXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    if (hadHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
  std::string savedXdg, savedHome;
  bool hadXdg = false, hadHome = false;
};

TEST_F(PathsTest, DefaultFollowsXdgThenHome) {
  setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
  EXPECT_EQ(Paths::DefaultDataDirectory(), root / "xdg" / "skywar");
  setenv("XDG_DATA_HOME", "relative/dir", 1);  // ignored: not absolute
  setenv("HOME", (root / "home").c_str(), 1);
  EXPECT_EQ(Paths::DefaultDataDirectory(), root / "home" / ".local" / "share" / "skywar");
  unsetenv("XDG_DATA_HOME");
  // DataDirectory also creates the directory it returns, as the next check shows.
  EXPECT_EQ(Paths::DataDirectory(), root / "home" / ".local" / "share" / "skywar");
  EXPECT_TRUE(std::filesystem::is_directory(root / "home" / ".local" / "share" / "skywar"));
}

TEST_F(PathsTest, OverrideIsCreatedOnDemandAndHoldsTheLog) {
  Paths::SetDataDirectory(root / "custom" / "data");
  // Setting the directory creates nothing yet; asking for a file in it does, so the caller can
  // open the file at once.
  EXPECT_FALSE(std::filesystem::exists(root / "custom"));
  EXPECT_EQ(Paths::DataFile("prefs.sqlite"), root / "custom" / "data" / "prefs.sqlite");
  EXPECT_TRUE(std::filesystem::is_directory(root / "custom" / "data"));
  ASSERT_TRUE(Paths::OpenLogFile("test.log"));
  Log::SetEchoToStderr(false);
  Log::Info("日志 line");
  Log::SetEchoToStderr(true);
  // Closing first makes sure the line has been written out before the file is read back.
  Log::CloseFile();
  std::ifstream in(root / "custom" / "data" / "test.log");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("日志 line"), std::string::npos);
}

}  // namespace
