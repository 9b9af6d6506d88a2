// Loops on the worker pool: every item once whatever the threads, progress
// and cancel on the calling thread, and no lock-up when loops nest or run
// from two threads at once (the pool's workers are shared).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "lib/engine/repeat/chunk_runner.h"

namespace qv::engine {
namespace {

struct NoScratch {};

// Runs [0, total) and counts how often each item was handled.
std::vector<int> Counts(long total, int threads, long chunk, const ChunkProgress& progress = {},
                        bool* finished = nullptr) {
  std::vector<std::atomic<int>> seen(static_cast<std::size_t>(total));
  const bool ok =
      RunInChunks<NoScratch>(total, threads, chunk, progress, [&](NoScratch&, long from, long to) {
        for (long i = from; i < to; ++i) seen[static_cast<std::size_t>(i)]++;
      });
  if (finished) *finished = ok;
  std::vector<int> out;
  for (auto& s : seen) out.push_back(s.load());
  return out;
}

TEST(ChunkRunner, EveryItemOnceWhateverTheThreads) {
  for (int threads : {1, 2, 4, 8, 32})
    for (long total : {0L, 1L, 127L, 128L, 129L, 5000L}) {
      const std::vector<int> c = Counts(total, threads, 128);
      EXPECT_EQ(std::count(c.begin(), c.end(), 1), total) << threads << " threads, " << total << " items";
    }
}

TEST(ChunkRunner, ProgressOnTheCallingThreadAndCancel) {
  const auto caller = std::this_thread::get_id();
  bool elsewhere = false, finished = true;
  std::vector<bool> answers;
  long lastDone = -1;
  Counts(
      100000, 8, 16,
      [&](long done, long total) {
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
        lastDone = done;
        answers.push_back(done < total / 4);  // cancel a quarter of the way
        return answers.back();
      },
      &finished);
  EXPECT_FALSE(elsewhere);
  // Not asked again once it cancelled; the loop stopped unless the workers
  // had done every item by then (the last report of a finished loop only
  // informs, whatever it answers).
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(std::count(answers.begin(), answers.end() - 1, false), 0);
  if (!finished) EXPECT_FALSE(answers.back());
  else EXPECT_EQ(lastDone, 100000);

  long reports = 0;
  const std::vector<int> c = Counts(
      20000, 8, 16, [&](long, long) { return ++reports > 0; }, &finished);
  EXPECT_TRUE(finished);
  EXPECT_EQ(std::count(c.begin(), c.end(), 1), 20000);
  EXPECT_GE(reports, 2);  // the start and the end at least
}

TEST(ChunkRunner, NestedLoopsAndTwoCallersFinish) {
  // Every chunk of the outer loop runs a loop of its own on the same pool.
  std::atomic<long> inner{0};
  RunInChunks<NoScratch>(64, 8, 1, {}, [&](NoScratch&, long, long) {
    const std::vector<int> c = Counts(1000, 8, 10);
    inner += std::count(c.begin(), c.end(), 1);
  });
  EXPECT_EQ(inner.load(), 64 * 1000);

  // Two threads loop at once, each asking for every core.
  std::vector<int> a, b;
  std::thread other([&] { a = Counts(200000, 8, 64); });
  b = Counts(200000, 8, 64);
  other.join();
  EXPECT_EQ(std::count(a.begin(), a.end(), 1), 200000);
  EXPECT_EQ(std::count(b.begin(), b.end(), 1), 200000);
}

}  // namespace
}  // namespace qv::engine
