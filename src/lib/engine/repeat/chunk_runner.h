#pragma once
// Runs a loop over [0, total) in chunks on several threads, the calling
// thread one of them, the others the program's worker pool.  Each thread
// keeps its own scratch (a default-made Scratch, e.g. a slice buffer) and
// writes only the slots of its chunks, so the results are the same whatever
// the number of threads.  The caller waits for the workers still inside the
// loop; with a progress callback it wakes when a chunk ends elsewhere (or
// every 50 ms) to report, so a cancel is seen however the chunks fall
// between the threads.  Nothing runs over the whole range in the calling
// thread before the workers start.

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "lib/engine/repeat/worker_pool.h"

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
  auto report = [&] {
    if (progress && !cancel.load() && !progress(done.load(), total)) cancel.store(true);
  };
  WorkerPool& pool = WorkerPool::Instance();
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
      else if (progress) pool.Signal();
    }
  };
  WorkerPool::Job job;
  job.help = [&] { work(false); };
  job.wanted = static_cast<int>(std::min<long>(std::max(0, threads - 1), chunks - 1));
  pool.Post(job);
  work(true);
  pool.Finish(job, progress ? std::function<void()>(report) : std::function<void()>());
  if (cancel.load()) return false;
  // Every item is done: the last report only informs.
  if (progress) progress(total, total);
  return true;
}

}  // namespace qv::engine
