/*
 * Checks the order of a Worker's jobs, the thread they run on and what its destructor does with
 * jobs still waiting. Each Worker lives in an inner block, so the checks after the block run once
 * it has gone.
 */
#include "worker.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

namespace varnello {
namespace {

using namespace std::chrono_literals;

TEST(Worker, RunsItsJobsInOrderOffTheCallersThread) {
  std::vector<int> done;  // written by the worker only
  std::promise<std::thread::id> worker_thread;
  {
    Worker worker;
    for (int i = 0; i < 100; ++i) worker.post([&done, i] { done.push_back(i); });
    worker.post([&worker_thread] { worker_thread.set_value(std::this_thread::get_id()); });
    // This job was posted last, so once its id arrives the 100 before it have run and none is left
    // to be dropped.
    auto id = worker_thread.get_future();
    ASSERT_EQ(id.wait_for(20s), std::future_status::ready) << "the worker ran nothing in 20 s";
    EXPECT_NE(id.get(), std::this_thread::get_id());
  }
  std::vector<int> expected(100);
  for (int i = 0; i < 100; ++i) expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(done, expected);
}

TEST(Worker, GoingWaitsForTheJobUnderWayAndDropsTheRest) {
  std::atomic<bool> finished{false};
  std::promise<void> started;
  auto dropped = std::make_shared<int>(0);
  // The queued job takes over the only owner of the int, so this expires as soon as that job is
  // destroyed.
  std::weak_ptr<int> watch = dropped;
  {
    Worker worker;
    worker.post([&] {
      started.set_value();
      std::this_thread::sleep_for(50ms);
      finished = true;
    });
    worker.post([dropped = std::move(dropped)] { ++*dropped; });
    // Without this wait the worker could go before the first job had begun, and finished would
    // stay false.
    ASSERT_EQ(started.get_future().wait_for(20s), std::future_status::ready);
  }
  EXPECT_TRUE(finished);
  EXPECT_TRUE(watch.expired());  // dropped without running
}

}  // namespace
}  // namespace varnello
