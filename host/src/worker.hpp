// One thread for slow work (files on a disk that may be a slow USB stick),
// doing its jobs one at a time in the order they came, so that the UI loop
// never waits on a disk and file work never overlaps itself.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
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
  void run();

  // A plain flag and condition variable, not std::jthread's stop token:
  // with MinGW's libstdc++ 12 a stop callback's end waits on an atomic wait
  // that is never woken, and the worker never ended (seen under Wine).
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool going_ = false;  // under mutex_
  std::thread thread_;  // last: it starts once the members above exist
};

}  // namespace varnello
