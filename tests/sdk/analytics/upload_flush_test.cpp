/*
 * Checks what happens to queued records when the game quits: FlushUploads gets a bounded time to
 * send them, then StopUploads ends what is still under way. The tests build the three clients from
 * settings files, log a fixed set of six records, and measure the flush in wall time, because the
 * clock that drives retries stands still. A flush may end because everything was sent, because
 * there is nothing to do, because a collector refuses, or because its time is up; records not
 * taken stay queued.
 */
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/capture.h"
#include "engine/resources/resources.h"
#include "sdk/analytics/analytics_clients.h"
#include "tests/sdk/analytics/analytics_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace sdk {
namespace {

using testing_support::CannedAnswer;
using testing_support::LoopbackHttpServer;

// The three clients with `url` as every collector, as a quit finds them.
class UploadFlushTest : public AnalyticsTest {
 protected:
  // The clients read their settings through the resources, so the files must be written first.
  // `dataName` chooses the folder of the queue files, which lets one test make clients that do not
  // see each other's records.
  void Make(const std::string& url, const std::string& dataName = "data") {
    for (const char* name : {"FirebaseClientSettings", "AppsFlyerClientSettings", "FacebookClientSettings"})
      WriteFile(folder / "resources" / "Settings" / (std::string(name) + ".json"),
                nlohmann::json{{"collectorUrl", url}, {"batchSize", 2}}.dump());
    resources.emplace(folder / "resources");
    clients.emplace(*resources, folder / dataName, services());
    Settle();  // the queue files are read
  }

  // Five records for Firebase and one for AppsFlyer, six in all; Facebook stays empty. With a
  // batch size of 2 that takes 3 + 1 = 4 accepted requests.
  void LogSome() {
    for (std::int64_t level = 1; level <= 5; ++level) clients->firebase.LogEvent("LevelStarted", "level", level);
    clients->appsFlyer.sendEvent("af_level_achieved", {{"af_level", "1"}});
  }

  // Records queued while `collector` refuses each client's first upload: their retries wait a
  // second of the game's clock, which no longer moves at quit.
  void QueueRefused(const LoopbackHttpServer& collector) {
    Make(collector.Url("/collect"));
    LogSome();
    // Two requests, because only two of the three clients have anything to send.
    ASSERT_TRUE(Await([&] { return collector.RequestCount() >= 2; }));
  }

  std::size_t Queued() {
    return clients->firebase.channel().queue().size() + clients->appsFlyer.channel().queue().size() +
           clients->facebook.channel().queue().size();
  }

  // Flushes for `seconds`; the wall seconds it took.
  double TimedFlush(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    clients->FlushUploads(seconds);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  void Quit() {
    clients->StopUploads();
    Settle();
  }

  // Declared before `clients`, so it is destroyed after the clients built from it.
  std::optional<engine::Resources> resources;
  std::optional<AnalyticsClients> clients;
};

// Counts the bodies of refused requests too, so an id can appear more than once.
std::multiset<std::string> ReceivedIds(const LoopbackHttpServer& collector) {
  std::multiset<std::string> ids;
  for (const auto& request : collector.Requests()) {
    const auto body = nlohmann::json::parse(request.body);
    for (const auto& record : body.at("events")) ids.insert(record.at("id").get<std::string>());
  }
  return ids;
}

TEST_F(UploadFlushTest, AQuitSendsEveryQueuedBatchAndAWaitingRetryWithoutItsBackOff) {
  engine::ScopedLogCapture log;
  LoopbackHttpServer collector({.status = 503});
  QueueRefused(collector);
  collector.SetAnswer({.status = 200});
  const std::size_t queued = Queued();
  ASSERT_EQ(queued, 6u);

  // The bound of 5 s lies well below the 10 s allowed, so the flush must end because the queues
  // are empty and not because its time ran out.
  EXPECT_LT(TimedFlush(10), 5);
  EXPECT_EQ(Queued(), 0u);
  const auto ids = ReceivedIds(collector);
  // A set, since the records refused at first were sent a second time.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), queued);
  Quit();
}

TEST_F(UploadFlushTest, ACollectorThatNeverAnswersEndsTheFlushAtItsBoundAndTheRecordsStay) {
  LoopbackHttpServer silent({.delaySeconds = 3600});
  Make(silent.Url("/collect"));
  LogSome();
  // The lower bound shows that the flush used its whole time, the upper one that it did not wait
  // for the server's hour.
  const double took = TimedFlush(0.5);
  EXPECT_GE(took, 0.5);
  EXPECT_LT(took, 2);
  EXPECT_EQ(Queued(), 6u);
  const auto start = std::chrono::steady_clock::now();
  Quit();  // the transfers are abandoned, not waited for
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2);
  // The sixth record is AppsFlyer's and lies in another file.
  EXPECT_EQ(ReadRecords(folder / "data" / "analytics" / "firebase_events.jsonl").size(), 5u);
}

TEST_F(UploadFlushTest, AFlushEndsAtOnceWithNothingToSendOrNowhereToSendIt) {
  struct Case {
    const char* name;
    bool collector;
    bool records;
  };
  for (const Case& c : {Case{"no collector", false, true}, Case{"nothing queued", true, false}}) {
    SCOPED_TRACE(c.name);
    LoopbackHttpServer collector;
    // The case name serves as the data folder; with a shared one the second case would load the
    // records the first left behind and have something to send.
    Make(c.collector ? collector.Url("/collect") : "", c.name);
    if (c.records) LogSome();
    EXPECT_LT(TimedFlush(30), 0.5);
    EXPECT_EQ(collector.RequestCount(), 0);
    Quit();
    // The clients must go before the next Make replaces the resources they were built from.
    clients.reset();
  }
}

TEST_F(UploadFlushTest, ARefusalEndsTheFlushRatherThanResendingAtOnce) {
  engine::ScopedLogCapture log;
  LoopbackHttpServer refusing({.status = 503});
  QueueRefused(refusing);
  EXPECT_LT(TimedFlush(30), 5);
  // Two refused requests from before the flush and one more from each of the two clients.
  // Resending at once would go on for the whole 30 s.
  EXPECT_EQ(refusing.RequestCount(), 4) << "one more try each";
  EXPECT_EQ(Queued(), 6u);
  Quit();
}

}  // namespace
}  // namespace sdk
