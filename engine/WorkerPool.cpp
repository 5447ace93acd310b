/*
 * Runs a task split into parts on threads kept between runs. run publishes the task, part count
 * and pending count under m_, bumps generation_ and wakes the workers. Each worker runs its part
 * once per new generation and decrements pending_. The worker that brings it to zero wakes run,
 * which waits for that before clearing task_.
 */
#include "engine/WorkerPool.h"

namespace korveld {

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
  }
  start_.notify_all();
  for (std::thread& t : threads_) t.join();
}

WorkerPool& WorkerPool::shared() {
  static WorkerPool pool;
  return pool;
}

void WorkerPool::work(int part) {
  std::uint64_t seen = 0;
  for (;;) {
    const std::function<void(int)>* task = nullptr;
    {
      std::unique_lock<std::mutex> lock(m_);
      start_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      // Recording the generation seen keeps a worker from running the same run twice after a
      // spurious wake.
      seen = generation_;
      if (part >= parts_) continue;  // this run needs fewer threads
      task = task_;
    }
    (*task)(part);
    {
      std::lock_guard<std::mutex> lock(m_);
      if (--pending_ == 0) done_.notify_one();
    }
  }
}

void WorkerPool::run(int parts, const std::function<void(int)>& task) {
  if (parts <= 0) return;
  if (parts == 1) {
    task(0);
    return;
  }
  std::lock_guard<std::mutex> serial(runLock_);
  {
    std::lock_guard<std::mutex> lock(m_);
    while (static_cast<int>(threads_.size()) < parts - 1) {
      const int part = static_cast<int>(threads_.size()) + 1;
      threads_.emplace_back([this, part] { work(part); });
    }
    task_ = &task;
    parts_ = parts;
    pending_ = parts - 1;
    ++generation_;
  }
  start_.notify_all();
  task(0);
  std::unique_lock<std::mutex> lock(m_);
  done_.wait(lock, [&] { return pending_ == 0; });
  task_ = nullptr;
}

}  // namespace korveld
