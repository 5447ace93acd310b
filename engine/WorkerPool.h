// A pool of threads kept between calls, for calculations that split their
// work into independent parts. Starting threads anew on every call costs
// more than a small calculation; the pool's threads sleep between runs.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace korveld {

class WorkerPool {
 public:
  WorkerPool() = default;
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  // Runs TASK(0), ..., TASK(PARTS - 1), part 0 on the calling thread and each
  // other part on a thread of its own, and returns when every part has
  // finished. Threads are started on first need and kept. One run at a time:
  // a second caller waits. TASK must not call run itself.
  void run(int parts, const std::function<void(int)>& task);

  // The pool the forward calculation shares.
  static WorkerPool& shared();

 private:
  void work(int part);

  std::mutex runLock_;  // one run at a time
  std::mutex m_;
  std::condition_variable start_, done_;
  std::vector<std::thread> threads_;  // thread k runs part k + 1
  const std::function<void(int)>* task_ = nullptr;
  int parts_ = 0;
  int pending_ = 0;
  std::uint64_t generation_ = 0;
  bool stop_ = false;
};

}  // namespace korveld
