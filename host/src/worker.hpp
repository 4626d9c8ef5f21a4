// One thread for slow work (files on a disk that may be a slow USB stick),
// doing its jobs one at a time in the order they came, so that the UI loop
// never waits on a disk and file work never overlaps itself.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace varnello {

class Worker {
 public:
  Worker();
  // Waits for the job under way; jobs not begun are dropped, on the thread
  // that destroys the worker.
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Queues `job`; callable from any thread.
  void post(std::function<void()> job);

 private:
  void run(const std::stop_token& stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::function<void()>> jobs_;
  std::jthread thread_;  // last: it starts once the members above exist
};

}  // namespace varnello
