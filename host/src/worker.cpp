/*
 * Runs posted jobs on one thread, oldest first. post and the destructor change the shared state
 * under the mutex, then wake run, which sleeps while there is nothing to do.
 */
#include "worker.hpp"

namespace varnello {

Worker::Worker() : thread_([this] { run(); }) {}

Worker::~Worker() {
  {
    const std::scoped_lock lock(mutex_);
    going_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void Worker::post(std::function<void()> job) {
  {
    const std::scoped_lock lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void Worker::run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return going_ || !jobs_.empty(); });
      if (going_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // The mutex is free here, so a job may itself call post.
    job();
  }
}

}  // namespace varnello
