#pragma once
// Runs a loop over [0, total) in chunks on several threads, the calling
// thread one of them.  Each thread keeps its own scratch (a default-made
// Scratch, e.g. a slice buffer) and writes only the slots of its chunks, so
// the results are the same whatever the number of threads.  The caller
// joins the workers; with a progress callback it wakes when a chunk ends
// elsewhere (or every 50 ms) to report, so a cancel is seen however the
// chunks fall between the threads.  Nothing runs over the whole range in
// the calling thread before the workers start.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace qv::engine {

// Called on the calling thread with the number done and the total;
// returning false cancels the loop.
using ChunkProgress = std::function<bool(long done, long total)>;

// threads 0: one thread below minParallel items, every core above.
inline int ChunkThreads(int threads, long total, long chunk, long minParallel) {
  if (threads <= 0)
    threads = total >= minParallel ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) : 1;
  const long chunks = (total + chunk - 1) / chunk;
  return static_cast<int>(std::clamp<long>(threads, 1, std::max<long>(1, chunks)));
}

// body(scratch, from, to) handles the items [from, to).  Returns false when
// cancelled (some items were then never handled).
template <class Scratch, class Body>
bool RunInChunks(long total, int threads, long chunk, const ChunkProgress& progress, Body body) {
  if (progress && !progress(0, total)) return false;
  const long chunks = (total + chunk - 1) / chunk;
  std::atomic<long> next{0}, done{0};
  std::atomic<bool> cancel{false};
  std::mutex mu;
  std::condition_variable wake;
  int running = 0;  // workers still at work, under mu
  auto report = [&] {
    if (progress && !cancel.load() && !progress(done.load(), total)) cancel.store(true);
  };
  auto work = [&](bool caller) {
    Scratch scratch;
    for (;;) {
      if (cancel.load(std::memory_order_relaxed)) break;
      const long c = next.fetch_add(1, std::memory_order_relaxed);
      if (c >= chunks) break;
      const long from = c * chunk, to = std::min(total, from + chunk);
      body(scratch, from, to);
      done.fetch_add(to - from);
      if (caller) report();
      else if (progress) wake.notify_one();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(static_cast<std::size_t>(std::max(0, threads - 1)));
  for (int i = 1; i < threads; ++i) {
    {
      std::lock_guard<std::mutex> lock(mu);
      ++running;
    }
    try {
      pool.emplace_back([&] {
        work(false);
        std::lock_guard<std::mutex> lock(mu);
        --running;
        wake.notify_one();
      });
    } catch (const std::system_error&) {
      std::lock_guard<std::mutex> lock(mu);
      --running;
      break;  // fewer workers; the slots are the same whoever fills them
    }
  }
  work(true);
  if (progress) {
    std::unique_lock<std::mutex> lock(mu);
    while (running > 0) {
      wake.wait_for(lock, std::chrono::milliseconds(50));
      lock.unlock();
      report();
      lock.lock();
    }
  }
  for (auto& th : pool) th.join();
  if (cancel.load()) return false;
  // Every item is done: the last report only informs.
  if (progress) progress(total, total);
  return true;
}

}  // namespace qv::engine
