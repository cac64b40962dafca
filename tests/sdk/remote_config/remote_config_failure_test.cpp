/*
 * Drives fetches into failure and checks the error code, the message and that nothing is left to
 * activate. ExpectFailure holds the checks that several tests share, including the one for a cache
 * file. Not getting a usable transfer, be it refused, too slow, too large or abandoned, has one
 * code, while a bad status and unreadable content have their own.
 */
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/sdk/remote_config/remote_config_fixture.h"

namespace sdk {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing_support::CannedAnswer;
using testing_support::LoopbackHttpServer;
using testing_support::RefusingLoopbackPort;

class RemoteConfigFailureTest : public RemoteConfigTest {
 protected:
  // Expects the fetch from `url` to fail with `code` and a message holding `fragments`, leaving
  // nothing to activate and no cache file.
  void ExpectFailure(const std::string& url, int code, const std::vector<std::string>& fragments,
                     double networkTimeoutSeconds = 10) {
    RemoteConfigClient client = Client(url, networkTimeoutSeconds);
    const auto failure = Fetch(client);
    // An ASSERT in a helper leaves only the helper, here before an empty optional would be read.
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code(), code) << failure->what();
    for (const auto& fragment : fragments) EXPECT_THAT(failure->what(), HasSubstr(fragment));
    EXPECT_FALSE(client.ActivateFetched());
    EXPECT_FALSE(std::filesystem::exists(cacheFile));
  }
};

TEST(RemoteConfigClient, ANetworkTimeOutThatIsNotPositiveIsRefused) {
  engine::MainThreadQueue mainThread;
  engine::ThreadPool pool(1);
  const auto http = MakeHttpClient(pool, mainThread);
  engine::ManualClock clock;
  // NaN compares false with 0 in either direction: a check of the form `!(seconds > 0)` covers all
  // three values, while `seconds <= 0` misses NaN.
  for (double seconds : {0.0, -1.0, std::nan("")})
    EXPECT_THROW(RemoteConfigClient({"http://127.0.0.1/", "cache.json", seconds}, *http, pool, clock),
                 std::invalid_argument)
        << seconds;
}

TEST_F(RemoteConfigFailureTest, WithoutAUrlTheFetchFailsAtOnce) {
  RemoteConfigClient client = Client("");
  engine::Task<void> task = client.FetchAsync(kOneHour);
  // The failure is there when FetchAsync returns, so the test neither waits nor drains the queue.
  ASSERT_TRUE(task.IsDone());
  try {
    task.Result();
    FAIL() << "the fetch succeeded";
  } catch (const RemoteConfigError& error) {
    EXPECT_EQ(error.code(), kNoUrlConfigured);
    EXPECT_THAT(error.what(), HasSubstr("No URL"));
  }
  EXPECT_FALSE(client.ActivateFetched());
}

TEST_F(RemoteConfigFailureTest, AnAnswerThatIsNotAnObjectOfTextsIsNamedByItsFault) {
  const struct {
    CannedAnswer answer;
    int code;
    std::vector<std::string> fragments;
  } cases[] = {
      {{.status = 500, .body = "overloaded"}, kHttpStatus, {"HTTP status 500", "overloaded"}},
      {{.status = 404, .body = std::string(10'000, 'x')}, kHttpStatus, {"HTTP status 404", "(10000 bytes)"}},
      {{.status = 200, .body = R"({"speed": "12",})"}, kMalformedAnswer, {"line 1, column 16"}},
      {{.status = 200, .body = "{\n  \"speed\": \"12\"\n  \"name\": \"Hörbert\"\n}"}, kMalformedAnswer,
       {"line 3, column 8", "unexpected string literal"}},
      {{.status = 200, .body = ""}, kMalformedAnswer, {"line 1, column 1"}},
      {{.status = 200, .body = R"({"speed": "12", "boost": 3})"}, kMalformedAnswer, {"\"boost\" is not a text but a JSON number"}},
      {{.status = 200, .body = R"({"levels": ["a"]})"}, kMalformedAnswer, {"\"levels\" is not a text but a JSON array"}},
      {{.status = 200, .body = R"(["speed", "12"])"}, kMalformedAnswer, {"array, not an object"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.body.substr(0, 40));
    LoopbackHttpServer server(c.answer);
    ExpectFailure(server.Url("/config"), c.code, c.fragments);
    // A refused answer is not asked for a second time.
    EXPECT_EQ(server.RequestCount(), 1);
  }
}

TEST_F(RemoteConfigFailureTest, AServerThatIsDownIsANetworkFailure) {
  RefusingLoopbackPort down;
  ExpectFailure(down.Url("/config"), kNetworkFailure, {down.Url("/config")});
}

TEST_F(RemoteConfigFailureTest, AServerSlowerThanTheNetworkTimeOutIsANetworkFailure) {
  LoopbackHttpServer slow({.status = 200, .body = R"({"speed": "12"})", .delaySeconds = 2.0});
  ExpectFailure(slow.Url("/config"), kNetworkFailure, {slow.Url("/config"), "timed out"}, 0.3);
  EXPECT_EQ(slow.RequestCount(), 1);
}

TEST_F(RemoteConfigFailureTest, AnAbandonedFetchFailsLongBeforeItsNetworkTimeOut) {
  LoopbackHttpServer slow({.status = 200, .body = R"({"speed": "12"})", .delaySeconds = 30.0});
  RemoteConfigClient client = Client(slow.Url("/config"), 60);
  engine::Task<void> task = client.FetchAsync(kOneHour);
  client.AbandonFetches();
  // Ten seconds is below both the server's 30 and the client's 60, so finishing in time has to
  // come from the abandonment.
  ASSERT_TRUE(testing_support::WaitUntilFinished(task, mainThread, std::chrono::seconds(10)));
  try {
    task.Result();
    FAIL() << "an abandoned fetch succeeded";
  } catch (const RemoteConfigError& error) {
    EXPECT_EQ(error.code(), kNetworkFailure);
  }
}

TEST_F(RemoteConfigFailureTest, AnAnswerOverTheSizeLimitIsRefused) {
  // 5 MiB of spaces is no JSON object either; kNetworkFailure instead of kMalformedAnswer shows
  // that the size ends the fetch before the text is judged as JSON.
  LoopbackHttpServer huge({.status = 200, .body = std::string(5 * 1024 * 1024, ' ')});
  ExpectFailure(huge.Url("/config"), kNetworkFailure, {huge.Url("/config")});
}

TEST_F(RemoteConfigFailureTest, AFailedFetchKeepsTheActiveValues) {
  LoopbackHttpServer server({.status = 200, .body = R"({"speed": "12"})"});
  RemoteConfigClient client = Client(server.Url());
  ASSERT_EQ(Fetch(client), std::nullopt);
  client.ActivateFetched();
  // The clock stands still, so the cache would be fresh and answer the second fetch. Without the
  // file, the fetch has to reach the server and its 503.
  std::filesystem::remove(cacheFile);

  server.SetAnswer({.status = 503});
  ASSERT_NE(Fetch(client), std::nullopt);
  EXPECT_FALSE(client.ActivateFetched());
  EXPECT_EQ(client.GetValue("speed"), "12");
  // The failure is told through the task and not logged as well.
  EXPECT_THAT(log->Entries(), IsEmpty());
}

}  // namespace
}  // namespace sdk
