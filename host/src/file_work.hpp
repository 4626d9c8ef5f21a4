// A service's work that may wait on a disk: run on a worker thread of the
// service's own, one job at a time in the order posted, with each result
// handed back on the UI loop. A result that comes back after the service
// has gone is dropped there, and with it the Responder it would have
// answered, which then refuses: the page's call always settles.
#pragma once

#include <functional>
#include <memory>

#include "command_table.hpp"
#include "shell.hpp"
#include "worker.hpp"

namespace varnello {

class FileWork {
 public:
  explicit FileWork(Shell& shell) : shell_(shell) {}
  // Waits for the job under way; jobs not begun are dropped.
  ~FileWork() = default;
  FileWork(const FileWork&) = delete;
  FileWork& operator=(const FileWork&) = delete;

  // Runs `job` on the worker.
  void post(std::function<void()> job) { worker_.post(std::move(job)); }

  // Runs `work` on the worker, then `then` with its result on the UI loop,
  // unless this has gone by then.
  template <typename Result>
  void run(std::function<Result()> work, std::function<void(Result)> then) {
    worker_.post([this, work = std::move(work), then = std::move(then),
                  alive = std::weak_ptr<bool>(alive_)]() mutable {
      auto result = work();
      // `then` moves on with the result, so nothing of it is dropped here,
      // off the UI loop.
      shell_.post_to_ui(
          [alive = std::move(alive), then = std::move(then), result = std::move(result)]() mutable {
            if (!alive.expired()) then(std::move(result));
          });
    });
  }

  // Runs `work` on the worker and answers with its outcome.
  void answer(std::function<CommandOutcome()> work, Responder respond) {
    run<CommandOutcome>(std::move(work),
                        [respond = std::move(respond)](const CommandOutcome& outcome) {
                          respond(reply_of(outcome));
                        });
  }

  // Whether this is still there: for callbacks of the UI loop that outlive it.
  std::weak_ptr<bool> alive() const { return alive_; }

 private:
  Shell& shell_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Worker worker_;  // last: stopped before the members its jobs use go
};

}  // namespace varnello
