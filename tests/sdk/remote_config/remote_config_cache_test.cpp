/*
 * Checks when a later run of the game is served from the cache file and when it asks the server
 * again. SetUp makes one fetch at a fixed time and then changes the server's answer, so the values
 * tell their source: speed 12 comes from the cache, speed 14 from the network. The server's
 * request count, 1 after SetUp, confirms it.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/sdk/remote_config/remote_config_fixture.h"

namespace sdk {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::SizeIs;
using testing_support::LoopbackHttpServer;
using namespace std::chrono_literals;

constexpr const char* kFirst = R"({"speed": "12", "name": "Hörbert", "boost": "3"})";
constexpr const char* kSecond = R"({"speed": "14"})";

// One successful fetch kept in the cache file, dated by the fixture's clock.
class RemoteConfigCacheTest : public RemoteConfigTest {
 protected:
  void SetUp() override {
    clock.SetUtc(fetchedAt);
    RemoteConfigClient first = Client(server.Url());
    ASSERT_EQ(Fetch(first), std::nullopt);
    server.SetAnswer({.status = 200, .body = kSecond});
  }

  // What a later run of the game reads after `age`: the cached values or the server's new ones.
  RemoteConfigValues FetchedByALaterRun(std::chrono::system_clock::duration age) {
    // Set from `fetchedAt` and not moved on from its last value, so the ages given in one test are
    // all measured from SetUp's fetch and may also go back.
    clock.SetUtc(fetchedAt + age);
    RemoteConfigClient later = Client(server.Url());
    if (const auto failure = Fetch(later)) ADD_FAILURE() << failure->what();
    later.ActivateFetched();
    return Active(later);
  }

  const std::chrono::system_clock::time_point fetchedAt = std::chrono::sys_days{std::chrono::June / 1 / 2026} + 9h;
  LoopbackHttpServer server{{.status = 200, .body = kFirst}};
};

TEST_F(RemoteConfigCacheTest, WithinAnHourALaterRunReadsTheCacheWithoutNetwork) {
  // One second short of the hour still counts as fresh; the next test shows that exactly one hour
  // is already stale.
  EXPECT_THAT(FetchedByALaterRun(59min + 59s),
              ElementsAre(Pair("speed", "12"), Pair("name", "Hörbert"), Pair("boost", "3")));
  EXPECT_EQ(server.RequestCount(), 1);
  EXPECT_THAT(log->Entries(), IsEmpty());
}

TEST_F(RemoteConfigCacheTest, AfterAnHourALaterRunFetchesAgainAndCachesTheNewValues) {
  EXPECT_THAT(FetchedByALaterRun(1h), ElementsAre(Pair("speed", "14")));
  EXPECT_EQ(server.RequestCount(), 2);
  // The second fetch was dated at 1 h, so at 1 h 30 min it is 30 minutes old. Had it kept the
  // first date, it would be 90 minutes old and cause a third request.
  EXPECT_THAT(FetchedByALaterRun(1h + 30min), ElementsAre(Pair("speed", "14")));
  EXPECT_EQ(server.RequestCount(), 2) << "the new fetch was cached with its own time";
}

TEST_F(RemoteConfigCacheTest, ACacheDatedAfterNowIsStale) {
  // An age of minus one minute is below the limit, so comparing the age with one hour alone would
  // accept this cache.
  EXPECT_THAT(FetchedByALaterRun(-1min), ElementsAre(Pair("speed", "14")));
  EXPECT_EQ(server.RequestCount(), 2);
}

TEST_F(RemoteConfigCacheTest, TheCacheOfAnotherUrlIsNotUsed) {
  LoopbackHttpServer other({.status = 200, .body = R"({"speed": "20"})"});
  RemoteConfigClient client = Client(other.Url());
  ASSERT_EQ(Fetch(client), std::nullopt);
  client.ActivateFetched();
  EXPECT_EQ(client.GetValue("speed"), "20");
  EXPECT_EQ(other.RequestCount(), 1);
}

TEST_F(RemoteConfigCacheTest, ADamagedCacheFileIsIgnoredWithOneWarningNamingIt) {
  // Among the faults are a cut-off text, a wrong outer type, a missing date, a fractional date, a
  // date of 2^64 - 1 that no signed 64-bit integer holds, and members of the wrong type.
  const std::vector<std::string> damaged = {
      "",
      R"({"url": "http://127.0.0.1/", "values": )",
      R"(["speed", "12"])",
      R"({"url": "http://127.0.0.1/", "values": {"speed": "12"}})",
      R"({"url": "http://127.0.0.1/", "fetchedAtUtcMilliseconds": 1.5, "values": {}})",
      R"({"url": "http://127.0.0.1/", "fetchedAtUtcMilliseconds": 18446744073709551615, "values": {}})",
      R"({"url": 7, "fetchedAtUtcMilliseconds": 1, "values": {}})",
      R"({"url": "http://127.0.0.1/", "fetchedAtUtcMilliseconds": 1, "values": {"speed": 12}})",
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    temp.Write(cacheFile.filename(), text);
    // The log and the request count carry over between cases, so one is cleared and the other
    // taken as a base.
    log->Clear();
    const int requestsBefore = server.RequestCount();

    EXPECT_THAT(FetchedByALaterRun(1min), ElementsAre(Pair("speed", "14")));
    EXPECT_EQ(server.RequestCount(), requestsBefore + 1);
    const auto warnings = log->Texts(engine::LogLevel::Warning);
    ASSERT_THAT(warnings, SizeIs(1));
    EXPECT_THAT(warnings[0], HasSubstr(cacheFile.string()));
    EXPECT_THAT(log->Entries(), SizeIs(1));

    EXPECT_THAT(FetchedByALaterRun(2min), ElementsAre(Pair("speed", "14")));
    EXPECT_EQ(server.RequestCount(), requestsBefore + 1) << "the fresh fetch replaced the damaged file";
  }
}

TEST_F(RemoteConfigCacheTest, ACacheThatCannotBeWrittenIsWarnedAboutAndTheValuesStillArrive) {
  // The folder is not created, so the write fails; that costs a warning but not the fetched
  // values.
  const auto unwritable = temp / "missing-folder" / "remote_config.json";
  RemoteConfigClient client({server.Url(), unwritable, 10}, *http, pool, clock);
  ASSERT_EQ(Fetch(client), std::nullopt);
  client.ActivateFetched();
  EXPECT_EQ(client.GetValue("speed"), "14");
  const auto warnings = log->Texts(engine::LogLevel::Warning);
  ASSERT_THAT(warnings, SizeIs(1));
  EXPECT_THAT(warnings[0], HasSubstr(unwritable.string()));
}

}  // namespace
}  // namespace sdk
