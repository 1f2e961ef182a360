/*
 * Checks how a list of command-line words becomes engine options, notes and errors, with one test
 * for well-formed input and one for malformed input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/command_line.h"

using namespace engine;

namespace {

CommandLine Parse(std::vector<const char*> args) {
  // By convention argument 0 is the program name, so Parse({}) still passes a count of 1.
  args.insert(args.begin(), "skywar");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, ReadsEveryFlag) {
  // The seed is 2^64 - 1, the largest unsigned 64-bit value, which a signed or narrower conversion
  // could not hold.
  CommandLine cl = Parse({"--headless", "--frames", "600", "--seed", "18446744073709551615", "--data-dir", "/tmp/d",
                          "--content", "c", "--screenshot", "s.png", "--autopilot", "--stage", "3"});
  EXPECT_TRUE(cl.errors.empty());
  const EngineOptions& o = cl.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 600);
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.contentDir, "c");
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_TRUE(o.autopilot);
  EXPECT_EQ(o.stage, 3);
  EXPECT_TRUE(cl.notes.empty());

  CommandLine autopilot = Parse({"--headless", "--autopilot"});
  EXPECT_EQ(autopilot.options.frames, -1);  // the autopilot ends the run itself
  EXPECT_TRUE(autopilot.notes.empty());

  CommandLine none = Parse({});
  EXPECT_FALSE(none.options.headless);
  EXPECT_EQ(none.options.frames, -1);
  EXPECT_FALSE(none.options.seed);
}

TEST(CommandLineTest, BadFlagsAreErrors) {
  // Exactly one error is expected per list: a bad value such as "10x" must not be reported a
  // second time as a stray word.
  for (std::vector<const char*> args : std::vector<std::vector<const char*>>{
           {"--frames"}, {"--frames", "-1"}, {"--frames", "10x"}, {"--seed", "abc"}, {"--stage", ""},
           {"--data-dir", ""}, {"--windowed"}, {"frames"}}) {
    CommandLine cl = Parse(args);
    EXPECT_EQ(cl.errors.size(), 1u) << args[0];
  }
}

}  // namespace
