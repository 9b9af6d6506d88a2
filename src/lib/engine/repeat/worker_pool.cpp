#include "lib/engine/repeat/worker_pool.h"

#include <algorithm>
#include <system_error>

namespace qv::engine {

WorkerPool& WorkerPool::Instance() {
  // Never destroyed: its threads wait for work until the program ends, and
  // no static destructor may join a thread that a late loop still uses.
  static WorkerPool* pool = new WorkerPool();
  return *pool;
}

WorkerPool::Job* WorkerPool::Open() {
  for (Job* j : jobs_)
    if (j->wanted > 0) return j;
  return nullptr;
}

void WorkerPool::Loop() {
  std::unique_lock<std::mutex> lock(mu_);
  for (;;) {
    ++idle_;
    work_.wait(lock, [&] { return Open() != nullptr; });
    --idle_;
    Job* j = Open();
    --j->wanted;
    ++j->active;
    lock.unlock();
    j->help();
    lock.lock();
    --j->active;
    done_.notify_all();
  }
}

void WorkerPool::Post(Job& job) {
  if (job.wanted <= 0) return;
  std::lock_guard<std::mutex> lock(mu_);
  jobs_.push_back(&job);
  // Enough threads for this job beside the ones busy elsewhere.
  constexpr int kMaxThreads = 256;
  int missing = std::min(job.wanted - idle_, kMaxThreads - static_cast<int>(threads_.size()));
  for (; missing > 0; --missing) {
    try {
      threads_.emplace_back([this] { Loop(); });
    } catch (const std::system_error&) {
      break;
    }
  }
  if (job.wanted == 1) work_.notify_one();
  else work_.notify_all();
}

void WorkerPool::Finish(Job& job, const std::function<void()>& tick) {
  std::unique_lock<std::mutex> lock(mu_);
  job.wanted = 0;
  while (job.active > 0) {
    if (!tick) {
      done_.wait(lock);
      continue;
    }
    done_.wait_for(lock, std::chrono::milliseconds(50));
    lock.unlock();
    tick();
    lock.lock();
  }
  jobs_.erase(std::remove(jobs_.begin(), jobs_.end(), &job), jobs_.end());
}

}  // namespace qv::engine
