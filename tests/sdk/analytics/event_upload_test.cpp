/*
 * Runs the Firebase client against a local HTTP server to check the whole path of an event:
 * logged, written to the queue file, posted in a batch, and taken out of the file once the
 * collector answers with success. Retries follow the fixture's clock, which moves only when a test
 * advances it, while requests and answers take real time. The tests therefore alternate between
 * advancing the clock and waiting for requests or for the fixture to settle. The record ids link
 * the two ends: those in the file are compared with those the server received.
 */
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "sdk/analytics/firebase_analytics_client.h"
#include "tests/sdk/analytics/analytics_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace sdk {
namespace {

using testing_support::CannedAnswer;
using testing_support::LoopbackHttpServer;
using testing_support::ReceivedRequest;

class EventUploadTest : public AnalyticsTest {
 protected:
  std::filesystem::path file() const { return folder / "analytics" / "firebase_events.jsonl"; }

  // The back-off cap of 8 seconds is low enough for a test to reach after a few refusals. The
  // default batch size of 100 puts the few events of most tests into one request.
  std::unique_ptr<FirebaseAnalyticsClient> MakeClient(const std::string& url, std::size_t batchSize = 100) {
    auto client = std::make_unique<FirebaseAnalyticsClient>(
        FirebaseClientSettings{{.collectorUrl = url, .batchSize = batchSize, .backoffCapSeconds = 8}}, folder,
        services());
    Settle();  // the queue file is read
    return client;
  }

  // Waits until the server has read `count` requests and their answers are handled.
  void AwaitRequests(const LoopbackHttpServer& server, int count) {
    ASSERT_TRUE(Await([&] { return server.RequestCount() >= count; }))
        << "only " << server.RequestCount() << " requests";
  }

  // The ids in the bodies of the requests the collector took (status 2xx), each as often as sent.
  static std::multiset<std::string> AcceptedIds(const std::vector<ReceivedRequest>& requests,
                                                const std::vector<bool>& accepted) {
    std::multiset<std::string> ids;
    for (std::size_t i = 0; i < requests.size(); ++i) {
      if (!accepted.at(i)) continue;
      const auto body = nlohmann::json::parse(requests[i].body);
      for (const auto& record : body.at("events")) ids.insert(record.at("id").get<std::string>());
    }
    return ids;
  }

  // Reads the file rather than the client's memory, so the result holds what a restart would find.
  static std::set<std::string> IdsIn(const std::filesystem::path& file) {
    std::set<std::string> ids;
    for (const auto& record : ReadRecords(file)) ids.insert(record.at("id").get<std::string>());
    return ids;
  }
};

// Five events in batches of two make three requests of 2, 2 and 1.
TEST_F(EventUploadTest, QueuedEventsArePostedInBatchesAndLeaveTheFileOnceTaken) {
  LoopbackHttpServer collector({.status = 200, .body = "{}"});
  std::unique_ptr<FirebaseAnalyticsClient> client;
  {
    // Queued before the collector is known (the game ran without one).
    auto offline = MakeClient("");
    for (int level = 1; level <= 5; ++level) offline->LogEvent("LevelStarted", "level", std::int64_t{level});
  }
  // Taken before the second client exists, since its uploads remove the records from the file.
  const std::set<std::string> queued = IdsIn(file());
  client = MakeClient(collector.Url("/collect"), 2);
  AwaitRequests(collector, 3);

  const auto requests = collector.Requests();
  ASSERT_EQ(requests.size(), 3u);
  std::vector<std::size_t> sizes;
  for (const auto& request : requests) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/collect");
    EXPECT_EQ(request.contentType, "application/json");
    const auto body = nlohmann::json::parse(request.body);
    EXPECT_EQ(body.at("client"), "firebase");
    sizes.push_back(body.at("events").size());
  }
  EXPECT_THAT(sizes, ::testing::ElementsAre(2, 2, 1));
  const auto first = nlohmann::json::parse(requests[0].body).at("events").at(0);
  EXPECT_EQ(first.at("name"), "LevelStarted");
  EXPECT_EQ(first.at("params"), nlohmann::json({{"level", 1}}));
  const auto ids = AcceptedIds(requests, {true, true, true});
  // The set shows that no event is missing and the multiset's size that none came twice.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()), queued);
  EXPECT_EQ(ids.size(), queued.size()) << "each once";
  EXPECT_TRUE(ReadRecords(file()).empty()) << "taken records leave the file";
  EXPECT_EQ(client->channel().queue().size(), 0u);
}

TEST_F(EventUploadTest, ARefusingCollectorIsRetriedWithGrowingBackOffAndEachEventArrivesOnce) {
  engine::ScopedLogCapture log;
  LoopbackHttpServer collector({.status = 503});
  auto client = MakeClient(collector.Url("/collect"));
  client->LogEvent("LevelStarted");
  AwaitRequests(collector, 1);
  EXPECT_EQ(ReadRecords(file()).size(), 1u) << "kept until the collector takes it";
  // The new event joins the queue behind the refused one, and both go out together with the next
  // retry.
  client->LogEvent("LevelEnded");  // while waiting to retry: no second upload
  Settle();
  EXPECT_EQ(collector.RequestCount(), 1);

  // Retries after 1, 2, 4, 8 and (capped) 8 s on the game's clock.
  for (const double wait : {1.0, 2.0, 4.0, 8.0, 8.0}) {
    SCOPED_TRACE(wait);
    const int before = collector.RequestCount();
    // Stops 0.01 s short of the wait to show that the retry does not come early; the second step
    // then makes it due.
    clock.Advance(wait - 0.01);
    Settle();
    EXPECT_EQ(collector.RequestCount(), before) << "too early";
    clock.Advance(0.01);
    AwaitRequests(collector, before + 1);
  }
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning).size(), 1u) << "one warning while it stays down";

  collector.SetAnswer({.status = 204});
  clock.Advance(8);
  // The first upload and five retries make six refused requests, so the one that gets the 204 is
  // the seventh.
  AwaitRequests(collector, 7);
  const auto requests = collector.Requests();
  std::vector<bool> accepted(requests.size(), false);
  // Only the last request was taken. The ids of the refused ones are left out, or each event would
  // count several times.
  accepted.back() = true;
  const auto ids = AcceptedIds(requests, accepted);
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 2u);
  EXPECT_TRUE(ReadRecords(file()).empty());
  EXPECT_TRUE(log->Contains("Analytics records reach " + collector.Url("/collect") + " again"));

  // Back to the first wait once it works again.
  collector.SetAnswer({.status = 500});
  // Had the wait not been reset, the retry after this refusal would come 8 s later instead of 1 s,
  // and the ninth request would not arrive.
  client->LogEvent("Third");
  AwaitRequests(collector, 8);
  clock.Advance(1);
  AwaitRequests(collector, 9);
}

TEST_F(EventUploadTest, AnUnreachableCollectorKeepsEverythingForTheNextStart) {
  const testing_support::RefusingLoopbackPort down;
  engine::ScopedLogCapture log;
  {
    const std::string url = down.Url("/collect");
    auto client = MakeClient("http://user:secret@" + url.substr(7) + "?key=secret");
    for (int i = 0; i < 3; ++i) client->LogEvent("Event" + std::to_string(i));
    ASSERT_TRUE(Await([] { return true; }));
    // Makes the first retry due, so the upload fails again; the single warning below covers both
    // failures.
    clock.Advance(1);
    ASSERT_TRUE(Await([] { return true; }));
  }  // killed
  const std::set<std::string> left = IdsIn(file());
  ASSERT_EQ(left.size(), 3u);
  const auto warnings = log->Texts(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], ::testing::StartsWith("Cannot upload analytics records to " + down.Url("/collect") + ": "));
  EXPECT_THAT(warnings[0], Not(::testing::HasSubstr("secret"))) << "a key in the URL stays out of the log";

  LoopbackHttpServer collector({.status = 200});
  auto restarted = MakeClient(collector.Url("/collect"));
  AwaitRequests(collector, 1);
  // The one entry in the list also demands that all three records come in a single request.
  const auto ids = AcceptedIds(collector.Requests(), {true});
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()), left);
  EXPECT_TRUE(ReadRecords(file()).empty());
}

TEST_F(EventUploadTest, EventsLoggedDuringAnUploadAreKeptAndSentNext) {
  LoopbackHttpServer collector({.status = 200, .delaySeconds = 0.3});
  auto client = MakeClient(collector.Url("/collect"));
  client->LogEvent("First");
  // Waits for the request only, not for its answer, so the next two events are logged while the
  // upload is under way.
  ASSERT_TRUE(collector.WaitForRequests(1));  // and its answer is 0.3 s away
  client->LogEvent("Second");
  client->LogEvent("Third");
  AwaitRequests(collector, 2);
  const auto requests = collector.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // The first request had already been made up, so the two later events share the second one.
  EXPECT_EQ(nlohmann::json::parse(requests[1].body).at("events").size(), 2u);
  EXPECT_TRUE(ReadRecords(file()).empty());
}

// The answer would take an hour, so WaitIdle can return soon only if destroying the client ends
// the transfer. With no answer received, the record must stay in the file.
TEST_F(EventUploadTest, DestroyingTheClientMidUploadEndsTheTransferAndKeepsTheRecords) {
  LoopbackHttpServer silent({.delaySeconds = 3600});
  auto client = MakeClient(silent.Url("/collect"));
  client->LogEvent("LevelStarted");
  ASSERT_TRUE(silent.WaitForRequests(1));
  client.reset();
  pool.WaitIdle();  // the transfer is abandoned at once, not after its time-out
  mainThread.Drain();
  EXPECT_EQ(ReadRecords(file()).size(), 1u);
}

TEST_F(EventUploadTest, StoppedUploadsLeaveThePoolAloneAndAppendsStillReachTheFile) {
  LoopbackHttpServer collector({.status = 200});
  auto client = MakeClient(collector.Url("/collect"));
  client->channel().StopUploads();
  client->LogEvent("AfterQuit");
  // Checked right after the append, before anything is given time to finish, so a job started by
  // it would show.
  EXPECT_FALSE(pool.IsBusy());
  Settle();
  EXPECT_EQ(collector.RequestCount(), 0);
  EXPECT_EQ(ReadRecords(file()).size(), 1u);
}

// Ten events without a collector must neither start work on the pool nor be dropped.
TEST_F(EventUploadTest, WithoutACollectorNothingIsSentAndEverythingStays) {
  auto client = MakeClient("");
  for (int i = 0; i < 10; ++i) client->LogEvent("Event");
  Settle();
  EXPECT_FALSE(pool.IsBusy());
  EXPECT_EQ(ReadRecords(file()).size(), 10u);
}

}  // namespace
}  // namespace sdk
