/*
 * Follows values from the server's answer to the reader: a fetch stores them, ActivateFetched
 * makes them the active set, and GetValue and GetKeysByPrefix read that set. Fetching and
 * activating are separate steps, so a finished fetch alone changes nothing a reader sees. The
 * clock stands still in these tests, so repeating a fetch of the same URL is answered by the
 * cache.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/loop/task.h"
#include "tests/sdk/remote_config/remote_config_fixture.h"

namespace sdk {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using testing_support::LoopbackHttpServer;

// The keys are not in alphabetical order, so sorting them anywhere on the way would show.
constexpr const char* kLevels =
    R"({"zeta": "1", "level_2": "[3]", "name": "Hörbert", "level_1": "[1,2]", "note": "a<NEWLINE>b"})";

class RemoteConfigFetchTest : public RemoteConfigTest {
 protected:
  // Declared before `client`, whose initializer asks it for its URL.
  LoopbackHttpServer server{{.status = 200, .body = kLevels}};
  RemoteConfigClient client = Client(server.Url("/config"));
};

TEST_F(RemoteConfigFetchTest, ActivatedValuesKeepTheServiceOrderAndTheirUtf8Text) {
  ASSERT_EQ(Fetch(client), std::nullopt);
  EXPECT_THAT(Active(client), IsEmpty()) << "fetched values are not read before activation";

  ASSERT_TRUE(client.ActivateFetched());
  EXPECT_THAT(Active(client), ElementsAre(Pair("zeta", "1"), Pair("level_2", "[3]"), Pair("name", "Hörbert"),
                                          Pair("level_1", "[1,2]"), Pair("note", "a<NEWLINE>b")));
  EXPECT_EQ(client.GetValue("missing"), "");
  EXPECT_EQ(server.RequestCount(), 1);
  EXPECT_THAT(log->Entries(), IsEmpty());
}

TEST_F(RemoteConfigFetchTest, KeysByPrefixAreTheActiveKeysBeginningWithIt) {
  ASSERT_EQ(Fetch(client), std::nullopt);
  client.ActivateFetched();
  // Matching respects case and keeps the service's order: "level_" finds level_2 before level_1,
  // "Level_" finds nothing, and "zeta_" is longer than the key zeta.
  const struct {
    const char* prefix;
    std::vector<std::string> keys;
  } cases[] = {
      {"", {"zeta", "level_2", "name", "level_1", "note"}},
      {"level_", {"level_2", "level_1"}},
      {"n", {"name", "note"}},
      {"name", {"name"}},
      {"Level_", {}},
      {"zeta_", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(client.GetKeysByPrefix(c.prefix), c.keys) << "prefix \"" << c.prefix << '"';
}

TEST_F(RemoteConfigFetchTest, ActivationIsTrueOnlyForValuesFetchedAndNotYetActive) {
  EXPECT_FALSE(client.ActivateFetched()) << "nothing fetched yet";
  ASSERT_EQ(Fetch(client), std::nullopt);
  EXPECT_TRUE(client.ActivateFetched());
  EXPECT_FALSE(client.ActivateFetched());

  // With the server now failing, a later success of `client` has to come from the cache file,
  // which the failed fetch of the other URL must leave alone.
  server.SetAnswer({.status = 500});
  RemoteConfigClient uncached = Client(server.Url("/other"));  // another URL: the cache does not serve it
  ASSERT_NE(Fetch(uncached), std::nullopt);
  EXPECT_FALSE(uncached.ActivateFetched()) << "a failed fetch brings nothing to activate";

  ASSERT_EQ(Fetch(client), std::nullopt);  // from the cache
  EXPECT_TRUE(client.ActivateFetched()) << "each fetch brings values to activate";
  EXPECT_EQ(client.GetValue("name"), "Hörbert");
}

TEST_F(RemoteConfigFetchTest, TheFetchCompletesOnAWorkerOfThePool) {
  bool completedOnWorker = false;
  auto awaitFetch = [&]() -> engine::Task<void> {
    // The awaiter resumes on a pool thread, so code after this line must not count on being on the
    // main thread.
    co_await client.FetchAsync(kOneHour);
    completedOnWorker = pool.IsWorkerThread();
  };
  engine::Task<void> task = awaitFetch();
  ASSERT_TRUE(testing_support::WaitUntilFinished(task, mainThread));
  // Rethrows a failed fetch, which would otherwise show only as an unset flag.
  task.Result();
  EXPECT_TRUE(completedOnWorker);
}

}  // namespace
}  // namespace sdk
