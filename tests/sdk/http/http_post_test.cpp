/*
 * Posts bodies to local servers and checks what the server received, what the callback was told
 * and when it is not called at all. Tests that expect an answer go through a helper that blocks
 * until the callback has run. Those that expect silence call the client directly, then empty the
 * pool and the queue themselves.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/sdk/http/http_client_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace sdk {
namespace {

using ::testing::HasSubstr;
using testing_support::LoopbackHttpServer;
using testing_support::RefusingLoopbackPort;

class HttpPostTest : public HttpClientTest {
 protected:
  // After the first call it lets the pool go idle and drains the queue once more, so that a
  // second, wrong call is also counted before a test compares `answer.calls` with 1.
  Answer Post(HttpRequest request, HttpBody body) {
    Answer answer;
    client->Post(std::move(request), std::move(body), RecordInto(answer));
    if (!testing_support::DrainUntil(mainThread, [&] { return answer.calls > 0; }))
      throw std::runtime_error("the POST did not end");
    pool.WaitIdle();
    mainThread.Drain();
    return answer;
  }
};

TEST_F(HttpPostTest, TheBodyAndItsTypeReachTheServerAndItsAnswerComesBack) {
  const struct {
    std::string bytes;
    const char* name;
  } cases[] = {
      {R"({"client":"firebase","events":[]})", "a small body"},
      {"", "an empty body"},
      {std::string(300'000, 'b'), "a body larger than one socket read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new server for each case keeps its request list to this case's single POST.
    LoopbackHttpServer server({.status = 202, .body = "taken"});
    const Answer answer = Post({.url = server.Url("/events")}, {"application/json", c.bytes});
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.calledOn, std::this_thread::get_id());
    ASSERT_TRUE(answer.result.ok) << answer.result.error;
    EXPECT_EQ(answer.result.status, 202);
    EXPECT_EQ(answer.result.body, "taken");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/events");
    EXPECT_EQ(requests[0].contentType, "application/json");
    EXPECT_EQ(requests[0].body, c.bytes);
  }
}

TEST_F(HttpPostTest, RedirectsAreFollowedAsBrowsersDo) {
  const struct {
    int status;
    const char* method;
    const char* body;  // what reaches the new place
  } cases[] = {{302, "GET", ""}, {303, "GET", ""}, {307, "POST", "payload"}, {308, "POST", "payload"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // The target comes first because the other server needs its URL as the redirect's location.
    // 302 and 303 turn the POST into a GET without a body, while 307 and 308 send method and body
    // again.
    LoopbackHttpServer target({.body = "moved here"});
    LoopbackHttpServer server({.status = c.status, .location = target.Url("/new")});
    const Answer answer = Post({.url = server.Url("/old")}, {"text/plain", "payload"});
    ASSERT_TRUE(answer.result.ok) << answer.result.error;
    EXPECT_EQ(answer.result.body, "moved here");
    const auto requests = target.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, c.method);
    EXPECT_EQ(requests[0].body, c.body);
  }
}

TEST_F(HttpPostTest, NoAnswerIsAFailureAndAnAnswerOfAnyStatusIsAnAnswer) {
  const RefusingLoopbackPort down;
  const Answer refused = Post({.url = down.Url("/events")}, {"application/json", "{}"});
  EXPECT_FALSE(refused.result.ok);
  // The missing first letter lets the text match both "Connect" and "connect".
  EXPECT_THAT(refused.result.error, HasSubstr("onnect"));

  LoopbackHttpServer busy({.status = 503});
  const Answer unavailable = Post({.url = busy.Url("/events")}, {"application/json", "{}"});
  EXPECT_TRUE(unavailable.result.ok);
  EXPECT_EQ(unavailable.result.status, 503);
}

TEST_F(HttpPostTest, AContentTypeThatWouldBreakTheHeadIsRefusedAndNothingIsCalled) {
  // A line break inside the type would end its header line and start another, as in the second
  // text; the third shows that a lone line feed is refused as well.
  for (const char* type : {"", "application/json\r\nX-Injected: 1", "text/plain\n"}) {
    Answer answer;
    EXPECT_THROW(client->Post({.url = "http://127.0.0.1/"}, {type, "{}"}, RecordInto(answer)),
                 std::invalid_argument)
        << type;
    // The type is valid here, so the time-out of 0 has to be the reason for the exception.
    EXPECT_THROW(client->Post({.url = "http://127.0.0.1/", .timeoutSeconds = 0}, {"text/plain", ""},
                              RecordInto(answer)),
                 std::invalid_argument);
    pool.WaitIdle();
    mainThread.Drain();
    EXPECT_EQ(answer.calls, 0);
  }
}

TEST_F(HttpPostTest, DestroyingTheClientMidPostDropsItsCallbackUncalled) {
  LoopbackHttpServer silent({.delaySeconds = 3600});
  Answer answer;
  client->Post({.url = silent.Url(), .timeoutSeconds = 600}, {"application/json", std::string(50'000, 'x')},
               RecordInto(answer));
  // Makes sure the POST is under way before the client is destroyed; the long delay and time-out
  // keep it from ending by itself.
  ASSERT_TRUE(silent.WaitForRequests(1));
  client.reset();
  pool.WaitIdle();
  mainThread.Drain();
  EXPECT_EQ(answer.calls, 0);
}

}  // namespace
}  // namespace sdk
