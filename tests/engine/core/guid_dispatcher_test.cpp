/*
 * Tests the text ids and the queue that carries actions to the thread that drains it. Ids are
 * checked for form and for staying unique under a fixed random seed. Dispatcher actions may be
 * queued from any thread and run inside Drain, which returns how many it ran.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <stdexcept>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/core/dispatcher.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

using namespace engine;

namespace {

TEST(Guid, FormatIsVersionFourLowerCase) {
  const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  for (int i = 0; i < 200; ++i) {
    std::string g = NewGuidText();
    ASSERT_EQ(g.size(), 36u);
    ASSERT_TRUE(std::regex_match(g, form)) << g;
    ASSERT_TRUE(IsGuidText(g));
  }
  EXPECT_FALSE(IsGuidText("0123456789abcdef0123456789abcdef"));
  // This one has the right length of 36, but its first group is one digit short and its last one
  // too long.
  EXPECT_FALSE(IsGuidText("0123456-89ab-4def-8123-456789abcdef0"));
  EXPECT_FALSE(IsGuidText("g1234567-89ab-4def-8123-456789abcdef"));
}

TEST(Guid, UniqueEvenWhenTheGameSourceIsSeeded) {
  std::unordered_set<std::string> seen;
  for (int round = 0; round < 2; ++round) {
    // Seeding alike in both rounds would repeat the first 5000 ids if they were drawn from Random.
    Random::Seed(99);  // --seed must not make two players share an id
    for (int i = 0; i < 5000; ++i) ASSERT_TRUE(seen.insert(NewGuidText()).second);
  }
}

TEST(Dispatcher, ActionsFromManyThreadsAllRunOnTheDrainingThread) {
  Dispatcher d;
  constexpr int kThreads = 8, kEach = 500;
  const auto mainId = std::this_thread::get_id();
  std::atomic<int> ran{0}, offThread{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i)
        d.Enqueue([&] {
          ++ran;
          if (std::this_thread::get_id() != mainId) ++offThread;
        });
    });
  // The loop below ends only when all 8 x 500 = 4000 actions have been drained, so a lost action
  // shows as a hang and not as a failed check.
  size_t drained = 0;
  while (drained < size_t{kThreads * kEach}) drained += d.Drain();  // frames while producers run
  for (auto& th : threads) th.join();
  // Nothing should be left by now; an action run twice would push the total past 4000.
  drained += d.Drain();
  EXPECT_EQ(drained, size_t{kThreads * kEach});
  EXPECT_EQ(ran.load(), kThreads * kEach);
  EXPECT_EQ(offThread.load(), 0);
  EXPECT_EQ(d.Pending(), 0u);
}

TEST(Dispatcher, KeepsOrderAndDefersWhatADrainQueues) {
  Dispatcher d;
  std::vector<int> order;
  d.Enqueue([&] { order.push_back(1); });
  d.Enqueue([&] {
    order.push_back(2);
    // Queued during the drain, so it waits for the next one: the first Drain returns 3, the second
    // 1.
    d.Enqueue([&] { order.push_back(4); });
  });
  d.Enqueue([&] { order.push_back(3); });
  EXPECT_EQ(d.Drain(), 3u);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(d.Drain(), 1u);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(Dispatcher, AFailingActionIsLoggedAndTheRestRun) {
  Log::Capture capture;
  Log::SetEchoToStderr(false);
  Dispatcher d;
  int after = 0;
  // The exception must not leave Drain, or the action behind it would not run.
  d.Enqueue([] { throw std::runtime_error("load failed"); });
  d.Enqueue([&] { ++after; });
  d.Drain();
  Log::SetEchoToStderr(true);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "load failed"));
}

}  // namespace
