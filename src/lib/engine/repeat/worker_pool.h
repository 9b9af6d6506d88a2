#pragma once
// The worker threads loops over many items run on (RunInChunks): started
// on the first loop that asks for them and kept for the life of the
// program.  Starting and joining a thread costs tens to hundreds of
// microseconds, a good part of a search on every core, and the program
// runs many searches in a row (tracing a mesh, every impounded level).
//
// A loop posts a job; idle workers join it (as many as it wants) and run
// its help(), which takes items until none are left; the poster works on
// the same items meanwhile and then finishes the job, which waits for the
// workers still inside it.  A worker never waits for another to start, so
// a loop run inside a job (or two loops from two threads) cannot lock up:
// with no idle worker, the poster does all the work itself.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qv::engine {

class WorkerPool {
 public:
  struct Job {
    std::function<void()> help;  // what each worker that joins runs
    int wanted = 0;              // workers that may still join
    int active = 0;              // workers inside help()
  };

  static WorkerPool& Instance();

  // Offers the job to job.wanted workers, starting threads while fewer
  // exist (a thread that cannot be started only means fewer helpers).
  void Post(Job& job);
  // Lets no further worker join, then waits until none is inside the job,
  // calling tick() (when given) whenever a worker signals or 50 ms pass.
  // The job may be destroyed after this returns.
  void Finish(Job& job, const std::function<void()>& tick);
  // Wakes a Finish that waits with a tick (a worker ended a chunk).
  void Signal() { done_.notify_all(); }

 private:
  WorkerPool() = default;
  void Loop();
  Job* Open();  // a posted job a worker may still join, under mu_

  std::mutex mu_;
  std::condition_variable work_, done_;
  std::vector<Job*> jobs_;
  std::vector<std::thread> threads_;
  int idle_ = 0;
};

}  // namespace qv::engine
