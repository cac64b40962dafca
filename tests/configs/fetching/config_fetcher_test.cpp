/*
 * Drives the fetcher through its life on one thread: defaults are seeded, the fetch is started,
 * and the test itself decides when and how the fake service's fetch ends. Handling of the result
 * is over when that call returns, so the checks can follow at once. They cover how defaults and
 * remote values merge into one table, what a failed fetch leaves behind, and which calls are
 * errors too early or too late. Messages and log lines are compared as whole texts, so a change of
 * wording in the fetcher shows up here.
 */
#include "configs/fetching/config_fetcher.h"

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "tests/configs/fetching/fake_config_service.h"

namespace configs {
namespace {

using engine::LogLevel;
using testing::FakeConfigService;
using ::testing::ElementsAre;
using Texts = std::vector<std::string>;

const std::string kStartedOnce =
    "One instance of ConfigFetcher should only be started once! Beware that a lot of other parts of code "
    "could be already using the values provided by the first run. Hence getting other values will lead to "
    "inconsistencies in config values.";
const std::string kNotReady =
    "You should not call this method until the end of the fetching process. Use WaitFor to wait for it to "
    "finish.Providing you with default values here may lead to inconsistencies between default and "
    "server-config values!";

// The message of what `call` throws as E; fails the test when it throws nothing.
template <class E, class F>
std::string ErrorOf(F call) {
  try {
    call();
  } catch (const E& error) {
    // Types derived from E are accepted too. An exception of an unrelated type is not caught here
    // and fails the test by itself.
    return error.what();
  }
  ADD_FAILURE() << "nothing was thrown";
  return {};
}

class ConfigFetcherTest : public ::testing::Test {
 protected:
  // A fetch left pending would keep the service, and with it its own pending task, alive.
  ~ConfigFetcherTest() override { service->fetch.Finish(); }

  // Seeds `defaults`, starts, and lets the service answer `remote`.
  void LoadWith(const ConfigPairs& defaults, const ConfigPairs& remote) {
    // The answer must be in place before the fetch finishes, as it is read during that call, and
    // the defaults must come before the start, after which they are refused.
    service->answer = remote;
    fetcher.SetDefault(defaults);
    fetcher.StartFetching();
    service->fetch.Finish();
  }

  engine::ScopedLogCapture capture;
  std::shared_ptr<FakeConfigService> service = std::make_shared<FakeConfigService>();
  ConfigFetcher fetcher{service};
};

// Both spellings of levels_order fold into one entry that stays in first place: "[1]" is replaced
// by the later default "[2]", and that by the remote "[3]". A key known only to the remote side,
// here extra, goes to the end.
TEST_F(ConfigFetcherTest, KeysAreOneInAnyLetterCaseKeepTheirFirstPlaceAndTheRemoteValueWins) {
  LoadWith({{"Levels_Order", "[1]"}, {"names", "local names"}, {"LEVELS_ORDER", "[2]"}, {"wallet_defaults", "{}"}},
           {{"levels_order", "[3]"}, {"Extra", "remote only"}, {"NAMES", "remote names"}});

  EXPECT_EQ(fetcher.GetAllConfigPairs(), (ConfigPairs{{"levels_order", "[3]"},
                                                      {"names", "remote names"},
                                                      {"wallet_defaults", "{}"},
                                                      {"extra", "remote only"}}));
  EXPECT_EQ(fetcher.GetConfigOf("LEVELS_ORDER"), "[3]");
  EXPECT_EQ(fetcher.GetConfigOf("Names"), "remote names");
  EXPECT_EQ(fetcher.GetConfigOf("wallet_defaults"), "{}");  // only local
  EXPECT_EQ(fetcher.GetConfigOf("eXtra"), "remote only");
}

// A second call adds to the table and does not replace it: speed becomes "2" in its old first
// place, and other is still there.
TEST_F(ConfigFetcherTest, DefaultsAloneFollowTheLaterWriteOfAKey) {
  fetcher.SetDefault({{"Speed", "1"}, {"other", "x"}});
  fetcher.SetDefault({{"SPEED", "2"}});
  EXPECT_EQ(fetcher.GetAllConfigPairs(), (ConfigPairs{{"speed", "2"}, {"other", "x"}}));
}

// The first IsLoaded line reports the fetch, the second comes from having defaults; the next test
// has none and sees a single line.
TEST_F(ConfigFetcherTest, AnInTimeFetchActivatesThenReadsTheServiceAndLogsItsLoading) {
  LoadWith({{"a", "local"}}, {{"a", "remote"}, {"b", "remote"}});
  EXPECT_TRUE(fetcher.IsLoaded());
  EXPECT_THAT(service->Calls(), ElementsAre("ApplyFetched", "GetValue a", "GetValue b"));
  EXPECT_EQ(capture->Texts(LogLevel::Info),
            (Texts{"Fetch over.", "Setting Fetcher IsLoaded to True", "Setting Fetcher IsLoaded to True"}));
  EXPECT_TRUE(capture->Texts(LogLevel::Error).empty());
}

TEST_F(ConfigFetcherTest, WithoutDefaultsAFetchInTimeIsLoadedOnce) {
  service->answer = {{"a", "remote"}};
  fetcher.StartFetching();
  service->fetch.Finish();
  EXPECT_EQ(capture->Texts(LogLevel::Info), (Texts{"Fetch over.", "Setting Fetcher IsLoaded to True"}));
  EXPECT_EQ(fetcher.GetConfigOf("A"), "remote");
}

// How a fetch can go wrong, and what the fetcher then reports.
struct FailedFetch {
  const char* name;
  // Left empty when the call itself throws, because then there is no task to end; the test checks
  // for that before calling it.
  std::function<void(FakeConfigService&)> fail;  // called after StartFetching
  bool throwsAtCall;                             // FetchAsync itself throws, before any task
  std::string error;
  // Compared with the full list of calls the service got, so it also proves that a failed fetch
  // neither activates nor reads values.
  Texts details;  // what the service is told

  // Lets the test framework print the case by its name; it is found through the type of its
  // argument.
  friend void PrintTo(const FailedFetch& how, std::ostream* out) { *out << how.name; }
};

class FailedFetchTest : public ConfigFetcherTest, public ::testing::WithParamInterface<FailedFetch> {};

TEST_P(FailedFetchTest, KeepsTheDefaultsAndIsLoadedOnlyWhenThereAreDefaults) {
  const FailedFetch& how = GetParam();
  // Each pass builds its own service and fetcher, since a fetcher can be started only once. The
  // fixture's pair is not used.
  for (const bool withDefaults : {true, false}) {
    SCOPED_TRACE(withDefaults ? "with defaults" : "without defaults");
    capture->Clear();
    auto failing = std::make_shared<FakeConfigService>(ConfigPairs{{"a", "remote"}});
    // Has to be set before the start, because StartFetching is what makes the throwing call.
    if (how.throwsAtCall) failing->fetchThrows = std::make_exception_ptr(std::runtime_error("no client"));
    ConfigFetcher failingFetcher(failing);
    if (withDefaults) failingFetcher.SetDefault({{"a", "local"}});
    failingFetcher.StartFetching();
    if (how.fail) how.fail(*failing);
    // The failure must not come out of Wait: it is reported in the log, and an exception here
    // would fail the test.
    failingFetcher.Wait();

    EXPECT_EQ(capture->Texts(LogLevel::Error), Texts{how.error});
    EXPECT_EQ(failing->Calls(), how.details);
    EXPECT_EQ(failingFetcher.IsLoaded(), withDefaults);
    // The order is part of the check: the failed fetch first reports False, and only then do the
    // defaults, if there are some, turn it to True.
    Texts loading = {"Fetch over.", "Setting Fetcher IsLoaded to False"};
    if (withDefaults) {
      loading.push_back("Setting Fetcher IsLoaded to True");
      EXPECT_EQ(failingFetcher.GetConfigOf("a"), "local");
    } else {
      // With no defaults the table stays closed, so the error is that values are not ready, not
      // that the key is missing.
      EXPECT_EQ(ErrorOf<std::logic_error>([&] { failingFetcher.GetConfigOf("a"); }), kNotReady);
    }
    EXPECT_EQ(capture->Texts(LogLevel::Info), loading);
  }
}

// Cancellation is recognised by the type of the exception, and unlike the other two ways it passes
// no details to the service.
INSTANTIATE_TEST_SUITE_P(
    Ways, FailedFetchTest,
    ::testing::Values(
        FailedFetch{"Faulted",
                    [](FakeConfigService& s) { s.fetch.Finish(std::make_exception_ptr(std::runtime_error("no network"))); },
                    false, "Remote config loading error: canceled = False, faulted = True, timedOut = False",
                    {"details: no network"}},
        FailedFetch{"Cancelled",
                    [](FakeConfigService& s) { s.fetch.Finish(std::make_exception_ptr(FetchCancelled())); }, false,
                    "Remote config loading error: canceled = True, faulted = False, timedOut = False", {}},
        FailedFetch{"ThrowsWhenCalled", nullptr, true,
                    "Remote config loading error: canceled = False, faulted = True, timedOut = False",
                    {"details: no client"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigFetcherTest, StartsOnceAndTakesDefaultsOnlyBeforeTheStart) {
  fetcher.StartFetching();
  EXPECT_EQ(ErrorOf<std::logic_error>([&] { fetcher.StartFetching(); }), kStartedOnce);
  EXPECT_EQ(ErrorOf<std::logic_error>([&] { fetcher.SetDefault({{"a", "b"}}); }), kStartedOnce);
  // The refused defaults must leave no trace in the table.
  EXPECT_TRUE(fetcher.GetAllConfigPairs().empty());
}

TEST_F(ConfigFetcherTest, WaitingBeforeTheStartIsAnError) {
  EXPECT_EQ(ErrorOf<std::logic_error>([&] { fetcher.Wait(); }), "You should call StartFetching first");
  testing::TaskGate delay;
  auto wait = fetcher.WaitFor(delay.Task());
  // Wait throws straight away, but WaitFor hands back a task that is already done and holds the
  // error, which comes out only when its result is asked for.
  ASSERT_TRUE(wait.IsDone());
  EXPECT_EQ(ErrorOf<std::logic_error>([&] { wait.Result(); }), "You should call StartFetching first");
}

TEST_F(ConfigFetcherTest, ReadingBeforeTheValuesAreReadyIsAnError) {
  fetcher.SetDefault({{"a", "local"}});
  for (const bool started : {false, true}) {
    // The first pass reads before the start, the second with the fetch still pending. Defaults
    // alone do not open the table to reads by key in either state.
    if (started) fetcher.StartFetching();
    EXPECT_EQ(ErrorOf<std::logic_error>([&] { fetcher.GetConfigOf("a"); }), kNotReady);
    EXPECT_EQ(ErrorOf<std::logic_error>([&] { fetcher.GetMultiConfigOf("a"); }), kNotReady);
  }
  EXPECT_EQ(fetcher.GetAllConfigPairs(), (ConfigPairs{{"a", "local"}}));  // pairs are always there
}

// The known keys are listed in alphabetical order and lower case, not in table order, where zeta
// would come first.
TEST_F(ConfigFetcherTest, AMissingKeyNamesEveryKnownKeyInOrder) {
  LoadWith({{"zeta", "1"}, {"Alpha", "2"}}, {{"mid_key", "3"}});
  EXPECT_EQ(ErrorOf<ConfigKeyNotFound>([&] { fetcher.GetConfigOf("Missing_Key"); }),
            "Config of missing_key wasn't found. Available configs are: alpha, mid_key, zeta");
}

TEST_F(ConfigFetcherTest, MultiConfigJoinsTheArraysOfEveryKeyWithThePrefixInTableOrder) {
  // The table order is level_b, level_blank, level_empty, levels_order, level_a, level_z. For
  // "level_" that joins 1,2 with 3, the remote value of level_a, and then 5, 6. The shorter prefix
  // "level" also matches levels_order, which puts its 0 before the 3. White space around an array
  // is dropped, while the space inside "5, 6" stays.
  LoadWith({{"level_b", "[1,2]"}, {"level_blank", " \t\r\n"}, {"level_empty", "[ ]"}, {"levels_order", "[0]"},
            {"Level_A", "[4]"}},
           {{"level_z", "  [5, 6]\n"}, {"level_a", " [3] "}});
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"level_", "[1,2,3,5, 6]"},  // the remote keys in table order, the blank and empty ones skipped
      {"LEVEL_B", "[1,2]"},
      {"level", "[1,2,0,3,5, 6]"},
      {"level_blank", "[]"},
      {"level_empty", "[]"},
      {"nothing", "[]"},
  };
  for (const auto& [key, joined] : cases) EXPECT_EQ(fetcher.GetMultiConfigOf(key), joined) << key;
}

}  // namespace
}  // namespace configs
