#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "engine/loop/main_thread_queue.h"
#include "engine/loop/thread_pool.h"
#include "sdk/http/http_client.h"
#include "sdk/http/make_http_client.h"
#include "tests/support/task_wait.h"

namespace sdk {

// The build's HTTP client with its surroundings: a pool, and the main thread's queue, which the
// test's thread drains as the frame loop would.
class HttpClientTest : public ::testing::Test {
 protected:
  // What one callback saw.
  struct Answer {
    int calls = 0;
    std::thread::id calledOn;
    HttpResult result;
  };

  // A callback that records into `answer`, which must outlive the client.
  static std::function<void(HttpResult)> RecordInto(Answer& answer) {
    return [&answer](HttpResult result) {
      ++answer.calls;
      answer.calledOn = std::this_thread::get_id();
      answer.result = std::move(result);
    };
  }

  // Runs one GET to its end (bounded in wall time), then lets the pool and the queue run dry, so
  // a second call of the callback would show.
  Answer Get(HttpRequest request) {
    Answer answer;
    client->Get(std::move(request), RecordInto(answer));
    if (!testing_support::DrainUntil(mainThread, [&] { return answer.calls > 0; }))
      throw std::runtime_error("the GET did not end");
    pool.WaitIdle();
    mainThread.Drain();
    return answer;
  }

  engine::MainThreadQueue mainThread;
  engine::ThreadPool pool{2};
  std::unique_ptr<HttpClient> client = MakeHttpClient(pool, mainThread);  // last: it goes first
};

}  // namespace sdk
