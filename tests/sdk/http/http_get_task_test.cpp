/*
 * Checks the coroutine form of an HTTP GET against local servers: where its awaiter resumes, how a
 * bad argument surfaces and what becomes of waiting coroutines when the client dies. Answers pass
 * through the main thread's queue. A test that expects one has to drain that queue first.
 */
#include <cmath>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "engine/loop/task.h"
#include "sdk/http/http_get_task.h"
#include "tests/sdk/http/http_client_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace sdk {
namespace {

using testing_support::LoopbackHttpServer;

using HttpGetTaskTest = HttpClientTest;

TEST_F(HttpGetTaskTest, FinishesOnTheMainThreadWithTheResult) {
  LoopbackHttpServer server({.status = 404, .body = "gone"});
  std::thread::id resumedOn;
  const auto getAndNote = [&]() -> engine::Task<HttpResult> {  // named: the coroutine uses its captures
    engine::Task<HttpResult> inner = GetAsync(*client, {.url = server.Url()});
    HttpResult result = co_await std::move(inner);
    resumedOn = std::this_thread::get_id();
    co_return result;
  };
  engine::Task<HttpResult> get = getAndNote();
  ASSERT_TRUE(testing_support::WaitUntilFinished(get, mainThread));
  EXPECT_EQ(resumedOn, std::this_thread::get_id());
  EXPECT_TRUE(get.Result().ok);
  EXPECT_EQ(get.Result().status, 404);
  EXPECT_EQ(get.Result().body, "gone");
}

TEST_F(HttpGetTaskTest, ATimeOutThatIsNotPositiveFailsTheTask) {
  // NaN fails every ordered comparison, so a check written as `timeoutSeconds <= 0` would let it
  // through. The error is held in the task until Result() throws it.
  engine::Task<HttpResult> get = GetAsync(*client, {.url = "http://127.0.0.1/", .timeoutSeconds = std::nan("")});
  ASSERT_TRUE(get.IsDone());
  EXPECT_THROW(get.Result(), std::invalid_argument);
}

TEST_F(HttpGetTaskTest, WhenTheClientGoesFirstTheTaskAndItsAwaiterAreDestroyedUnfinished) {
  LoopbackHttpServer silent({.delaySeconds = 3600});
  bool resumed = false;
  const auto getAndNote = [&]() -> engine::Task<void> {
    engine::Task<HttpResult> inner = GetAsync(*client, {.url = silent.Url(), .timeoutSeconds = 600});
    co_await inner;
    resumed = true;
  };
  engine::Task<void> awaiting = getAndNote();
  ASSERT_TRUE(silent.WaitForRequests(1));
  // The request has arrived, and the 3600 and 600 seconds are far off, so the client's end settles
  // the task. Emptying the pool and the queue then gives a wrong resumption its chance to show.
  client.reset();
  pool.WaitIdle();
  mainThread.Drain();
  EXPECT_FALSE(resumed);
  EXPECT_TRUE(awaiting.IsAbandoned());
}

}  // namespace
}  // namespace sdk
