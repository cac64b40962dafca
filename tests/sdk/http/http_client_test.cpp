/*
 * Runs the HTTP client against local servers and pins down its contract: a transfer works on the
 * pool, and its callback runs once on the main thread, when that thread drains its queue. A
 * complete answer counts as success whatever its status; everything else is a failure with a
 * reason. Abandoning a transfer still calls the callback, while destroying the client drops it
 * uncalled. Tests that interrupt a transfer first wait until the server has the request, so that
 * the transfer is really under way. The servers that never answer delay by an hour, far beyond a
 * test's patience.
 */
#include <atomic>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/loop/awaiters.h"
#include "engine/loop/clock.h"
#include "engine/loop/task.h"
#include "tests/sdk/http/http_client_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace sdk {
namespace {

using ::testing::HasSubstr;
using testing_support::CannedAnswer;
using testing_support::LoopbackHttpServer;
using testing_support::RefusingLoopbackPort;

constexpr std::size_t kLimit = 1000;  // the body limit of the requests below

// The two bodies of exactly 1000 bytes show that the limit is inclusive, both when the length is
// announced and when the client can only count what arrives.
TEST_F(HttpClientTest, AnyAnswerThatComesInFullIsAnAnswerWhateverItsStatus) {
  const struct {
    CannedAnswer answer;
    const char* name;
  } cases[] = {
      {{.status = 200, .body = "hello"}, "200"},
      {{.status = 404, .body = "no such page"}, "404"},
      {{.status = 503}, "503 without a body"},
      {{.status = 200, .body = std::string(kLimit, 'x')}, "a body just at the limit"},
      {{.status = 200, .body = std::string(kLimit, 'y'), .announceLength = false}, "at the limit, not announced"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackHttpServer server(c.answer);
    const Answer answer = Get({.url = server.Url("/page"), .timeoutSeconds = 10, .maxBodyBytes = kLimit});
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.calledOn, std::this_thread::get_id()) << "the callback runs on the main thread";
    EXPECT_TRUE(answer.result.ok) << answer.result.error;
    EXPECT_EQ(answer.result.status, c.answer.status);
    EXPECT_EQ(answer.result.body, c.answer.body);
    EXPECT_EQ(answer.result.error, "");
  }
}

// The first two cases pass the limit in different ways: 1001 bytes announced beforehand, and 3000
// unannounced bytes that are noticed only while they come in. The cut body announces 100 bytes and
// ends after 40, hence the 60 in the message. One redirect leads back to itself, the other to a
// scheme that must not be followed.
TEST_F(HttpClientTest, NoAnswerInFullIsAFailureThatSaysWhy) {
  LoopbackHttpServer server;
  const RefusingLoopbackPort down;
  const struct {
    CannedAnswer answer;
    std::string url;
    double timeoutSeconds;
    const char* why;
  } cases[] = {
      {{.body = std::string(kLimit + 1, 'x')}, server.Url("/big"), 10, "larger than 1000 bytes"},
      {{.body = std::string(3 * kLimit, 'x'), .announceLength = false}, server.Url("/growing"), 10,
       "larger than 1000 bytes"},
      {{.body = std::string(100, 'x'), .closeAfterBodyBytes = 40}, server.Url("/cut"), 10, "60 bytes remaining"},
      {{.status = 302, .location = server.Url("/loop")}, server.Url("/loop"), 10, "redirects"},
      {{.status = 302, .location = "file:///etc/passwd"}, server.Url("/elsewhere"), 10, "file"},
      {{.body = "late", .delaySeconds = 5}, server.Url("/slow"), 0.3, "timed out"},
      {{}, down.Url("/"), 10, "connect"},
      {{}, "ftp://127.0.0.1/file", 10, "ftp"},
      {{}, "", 10, "URL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url + " expecting \"" + c.why + "\"");
    // The last three cases never reach this server; setting its answer does nothing for them.
    server.SetAnswer(c.answer);
    const Answer answer = Get({.url = c.url, .timeoutSeconds = c.timeoutSeconds, .maxBodyBytes = kLimit});
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.calledOn, std::this_thread::get_id());
    EXPECT_FALSE(answer.result.ok);
    // A failure carries no partial result: neither the 302 of a redirect nor the 40 bytes of the
    // cut body may show.
    EXPECT_EQ(answer.result.status, 0);
    EXPECT_EQ(answer.result.body, "");
    EXPECT_THAT(answer.result.error, HasSubstr(c.why));
  }
}

TEST_F(HttpClientTest, ATimeOutThatIsNotPositiveIsRefusedAndNothingIsCalled) {
  // NaN compares false with everything, so a check for seconds <= 0 alone would let it through.
  for (const double seconds : {0.0, -1.0, std::nan("")}) {
    Answer answer;
    EXPECT_THROW(client->Get({.url = "http://127.0.0.1/", .timeoutSeconds = seconds}, RecordInto(answer)),
                 std::invalid_argument)
        << seconds;
    // Lets any job run out first, so a callback that came in spite of the exception would be
    // counted.
    pool.WaitIdle();
    mainThread.Drain();
    EXPECT_EQ(answer.calls, 0);
  }
}

TEST_F(HttpClientTest, TransfersFromAnyThreadRunTogetherAndEachEndsOnceOnTheMainThread) {
  LoopbackHttpServer server({.body = "shared"});
  constexpr int kTransfers = 8;
  // Sized once before the first Get: the callbacks hold references to the elements, which growing
  // the vector would invalidate.
  std::vector<Answer> answers(kTransfers);
  for (int i = 0; i < kTransfers; ++i) {
    // Takes `i` by value, because a copy submitted to the pool may run after the loop has moved
    // on. Even numbers start on the test's thread and odd ones on a worker, four each.
    auto get = [&, i] { client->Get({.url = server.Url("/" + std::to_string(i))}, RecordInto(answers[i])); };
    if (i % 2 == 0)
      get();
    else
      pool.Submit(get);  // as the remote configuration asks, from a worker
  }
  // Reads the counts without a lock, as the callbacks write them on this same thread while it
  // drains the queue.
  const auto allEnded = [&] {
    for (const auto& answer : answers)
      if (answer.calls == 0) return false;
    return true;
  };
  ASSERT_TRUE(testing_support::DrainUntil(mainThread, allEnded));
  pool.WaitIdle();
  mainThread.Drain();
  for (const auto& answer : answers) {
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.calledOn, std::this_thread::get_id());
    EXPECT_EQ(answer.result.body, "shared");
  }
  EXPECT_EQ(server.RequestCount(), kTransfers);
}

TEST_F(HttpClientTest, AnAbandonedTransferEndsSoonAsAFailure) {
  LoopbackHttpServer silent({.delaySeconds = 3600});
  // The flag is shared between the test and the request, so setting it here reaches the transfer
  // from outside. The time-out of 600 s is too long to be what ends it.
  const auto abandon = std::make_shared<std::atomic<bool>>(false);
  Answer answer;
  client->Get({.url = silent.Url(), .timeoutSeconds = 600, .abandon = abandon}, RecordInto(answer));
  ASSERT_TRUE(silent.WaitForRequests(1));
  *abandon = true;
  ASSERT_TRUE(testing_support::DrainUntil(mainThread, [&] { return answer.calls > 0; }));
  EXPECT_FALSE(answer.result.ok);
  EXPECT_THAT(answer.result.error, HasSubstr("abandoned"));
}

// The game's wait for an answer is its own, on its clock; the transfer under way holds up nothing.
TEST_F(HttpClientTest, WhileAServerNeverAnswersTheMainThreadGoesOnAndTheGamesWaitEndsOnItsClock) {
  LoopbackHttpServer silent({.delaySeconds = 3600});
  engine::ManualClock gameClock;
  Answer answer;
  client->Get({.url = silent.Url(), .timeoutSeconds = 600}, RecordInto(answer));
  ASSERT_TRUE(silent.WaitForRequests(1));

  bool waitOver = false;
  const auto waitFiveSeconds = [&]() -> engine::Task<void> {  // named: the coroutine uses its captures
    co_await engine::Delay(gameClock, 5, &mainThread);
    waitOver = true;
  };
  const engine::Task<void> wait = waitFiveSeconds();
  // 299 steps of 1/60 s make about 4.983 s, just short of the delay.
  for (int frame = 0; frame < 299; ++frame) {  // 4.98 s of frames
    gameClock.Advance(1.0 / 60);
    mainThread.Drain();
  }
  EXPECT_FALSE(waitOver);
  // Two frames' worth, to about 5.017 s. A single frame would land on 5 s, where the rounding of
  // the added steps could leave the clock a hair short.
  gameClock.Advance(1.0 / 30);
  mainThread.Drain();
  EXPECT_TRUE(waitOver);
  EXPECT_EQ(answer.calls, 0) << "the silent server's transfer is still under way";
}

TEST_F(HttpClientTest, DestroyingTheClientMidTransferDropsItsCallbackUncalled) {
  LoopbackHttpServer silent({.delaySeconds = 3600});
  Answer answer;
  // The callback takes over the only owning pointer, so the weak one expires at the moment the
  // callback is destroyed.
  auto captured = std::make_shared<int>(0);
  const std::weak_ptr<int> callbackAlive = captured;
  client->Get({.url = silent.Url(), .timeoutSeconds = 600},
              [&answer, captured = std::move(captured)](HttpResult result) { RecordInto(answer)(std::move(result)); });
  ASSERT_TRUE(silent.WaitForRequests(1));
  EXPECT_TRUE(pool.IsBusy()) << "a run waiting on the network sleeps only while the pool is busy";

  client.reset();
  // Checked before the pool is waited for: the callback must already be gone when reset returns,
  // not when the job ends.
  EXPECT_TRUE(callbackAlive.expired()) << "the callback is dropped with the client, on its thread";
  pool.WaitIdle();  // the pool's job lets the transfer go at once, not after its 600 s
  mainThread.Drain();
  EXPECT_EQ(answer.calls, 0);
}

// The client is destroyed from inside one of its own callbacks, so after the call its delivery
// code must not touch the client any more. The silent transfer is under way at that time and must
// end without its callback.
TEST_F(HttpClientTest, ACallbackMayDestroyTheClientAndTheOtherTransfersEndUncalled) {
  LoopbackHttpServer quick({.body = "first"});
  LoopbackHttpServer silent({.delaySeconds = 3600});
  Answer first, second;
  client->Get({.url = silent.Url(), .timeoutSeconds = 600}, RecordInto(second));
  ASSERT_TRUE(silent.WaitForRequests(1));
  client->Get({.url = quick.Url()}, [&](HttpResult result) {
    RecordInto(first)(std::move(result));
    client.reset();
  });
  ASSERT_TRUE(testing_support::DrainUntil(mainThread, [&] { return first.calls > 0; }));
  EXPECT_EQ(client, nullptr);
  pool.WaitIdle();
  mainThread.Drain();
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(first.result.body, "first");
  EXPECT_EQ(second.calls, 0);
}

// The second Get starts while the client is still delivering the first answer, which a retry from
// a callback needs.
TEST_F(HttpClientTest, ACallbackMayStartTheNextGet) {
  LoopbackHttpServer server({.status = 503});
  Answer retried;
  client->Get({.url = server.Url()}, [&](HttpResult first) {
    EXPECT_EQ(first.status, 503);
    // Set before the next request is started, so the second answer cannot still be the 503.
    server.SetAnswer({.body = "second time lucky"});
    client->Get({.url = server.Url()}, RecordInto(retried));
  });
  ASSERT_TRUE(testing_support::DrainUntil(mainThread, [&] { return retried.calls > 0; }));
  EXPECT_EQ(retried.result.body, "second time lucky");
  EXPECT_EQ(server.RequestCount(), 2);
}

// Covers the gap between the end of a transfer and its delivery. The queue still holds work for a
// client that is gone, and draining it must do nothing.
TEST_F(HttpClientTest, AnAnswerPostedButNotYetDrainedWhenTheClientGoesIsNeverDelivered) {
  LoopbackHttpServer server({.body = "too late"});
  Answer answer;
  client->Get({.url = server.Url()}, RecordInto(answer));
  ASSERT_TRUE(server.WaitForRequests(1));
  pool.WaitIdle();  // the answer has come and waits in the main thread's queue
  // Confirms that the answer is really waiting; without it the test could pass because nothing had
  // been posted.
  ASSERT_TRUE(mainThread.HasWork());
  client.reset();
  mainThread.Drain();
  EXPECT_EQ(answer.calls, 0);
}

// A pool without threads runs the client's jobs on the thread that made it, which must never wait
// on a socket there: each job moves the transfers on without waiting, and the next job goes on.
TEST(HttpClientJobs, JobsOnTheThreadThatMadeTheClientNeverWaitAndStillFinishTheTransfers) {
  LoopbackHttpServer server({.status = 200, .body = std::string(200'000, 'z')});
  engine::MainThreadQueue mainThread;
  engine::ThreadPool pool(1);
  std::unique_ptr<HttpClient> client;
  pool.Submit([&] { client = MakeHttpClient(pool, mainThread); });  // made on the pool's one thread
  // The pointer is written on the worker, so the test must not use it before that job is done.
  pool.WaitIdle();
  HttpResult result;
  bool ended = false;
  client->Get({.url = server.Url()}, [&](HttpResult answer) {
    result = std::move(answer);
    ended = true;
  });
  // The body of 200,000 bytes has to arrive whole although no job waits for the socket.
  ASSERT_TRUE(testing_support::DrainUntil(mainThread, [&] { return ended; }));
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.body.size(), 200'000u);
  // The client goes first and the pool then runs dry, while the queue and the pool it was made
  // with still exist.
  client.reset();
  pool.WaitIdle();
}

}  // namespace
}  // namespace sdk
