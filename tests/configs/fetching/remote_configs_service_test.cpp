/*
 * Runs the configuration start-up against a loopback HTTP server and checks which values the
 * remote fetcher serves afterwards. Each test picks a server address, StartFetchingFrom builds the
 * client and dispatches the command, and the test then waits either with a time limit or until the
 * fetch ends. The answer may come in time, come late or never come, and in the last two cases the
 * local texts stay in force. Log texts are compared as well, since they tell a timeout from a
 * failure.
 */
#include "configs/fetching/remote_configs_service.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "configs/fetching/config_fetcher.h"
#include "configs/fetching/init_configs_fetching_command.h"
#include "configs/fetching/resources_configs.h"
#include "core/di/command_binder.h"
#include "engine/log/capture.h"
#include "engine/loop/awaiters.h"
#include "engine/loop/clock.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/loop/thread_pool.h"
#include "engine/resources/resources.h"
#include "sdk/http/make_http_client.h"
#include "sdk/remote_config/remote_config_client.h"
#include "tests/configs/fetching/task_gate.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/queue_drainer.h"

namespace configs {
namespace {

using engine::LogLevel;
using testing::SetWhenFinished;
using testing::Signal;
using testing::TaskGate;
using testing_support::CannedAnswer;
using testing_support::LoopbackHttpServer;
using testing_support::RefusingLoopbackPort;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::HasSubstr;
using Texts = std::vector<std::string>;

// Each value is itself JSON text inside a JSON string. level_9 stands before level_8 so that
// keeping the answer's order can be told from sorting, and names carries one newline token to
// expand.
const std::string kAnswer =
    R"({"LEVELS_ORDER": "[\"remote\"]", "level_9": "[9]", "level_8": "[8]", "names": "[\"Bob\",<NEWLINE>\"Cy\"]"})";

// The coroutine keeps the clock by reference, so the clock has to outlive the returned task.
engine::Task<void> RealDelay(engine::Clock& clock, double seconds) {
  co_await engine::Delay(clock, seconds, nullptr);
}

struct InitConfigs : di::Signal<> {};

// The start-up over real HTTP on loopback: the local texts, the remote configuration client and
// the two fetchers as the configs module binds them.
class FirebaseRemoteConfigTest : public ::testing::Test {
 protected:
  FirebaseRemoteConfigTest() {
    temp.Write("resources/Configs/levels_order.txt", "[\"local\"]");
    temp.Write("resources/Configs/level_1.txt", "[1]");
    temp.Write("resources/Configs/names.txt", "[\"Ann\"]");
  }

  // Runs InitConfigsFetchingCommand with the remote service at `url`.
  void StartFetchingFrom(std::string url) {
    // The client is made here because its address is known only once a test has its server. It
    // comes before the remote fetcher, whose wrapper is created from it.
    client.emplace(sdk::RemoteConfigClient::Options{std::move(url), temp / "remote_config.json", 10}, *http, pool, clock);
    remote = std::make_shared<ConfigFetcher>(FirebaseConfigsServiceProvider(*client).CreateWrapper());
    binder.Bind<IConfigFetcher>().ToValue(remote).ToName(BindingName(FetcherOrigin::Remote));
    binder.Bind<IConfigFetcher>().ToValue(local).ToName(BindingName(FetcherOrigin::Local));
    commands.Bind<InitConfigs>().To<InitConfigsFetchingCommand>();
    // Dispatching comes last because the command needs both named fetchers and its own binding in
    // place.
    binder.GetInstance<InitConfigs>()->Dispatch();
  }

  // Waits for the remote fetch as ApplyFetchedConfigsCommand does, with `delay` in place of its
  // five seconds; true when the wait ended in time.
  bool WaitForRemote(engine::Task<void> delay) {
    // The signal is shared with the coroutine, so it stays alive even if the ten-second bound runs
    // out and this function returns first. The watcher is a member for the same reason: the
    // suspended coroutine must not end with this call.
    auto waited = std::make_shared<Signal>();
    watcher = SetWhenFinished(remote->WaitFor(std::move(delay)), waited);
    return waited->WaitFor();
  }

  // Asks for one key in mixed case, one in capitals and the joined level_ keys, in the same order
  // as kLocalValues.
  Texts RemoteValues() {
    return {remote->GetConfigOf("Levels_Order"), remote->GetConfigOf("NAMES"), remote->GetMultiConfigOf("level_")};
  }

  engine::ScopedLogCapture capture;
  engine::testing::TempFolder temp;
  engine::Resources resources{temp / "resources"};
  engine::RealClock clock;
  std::optional<sdk::RemoteConfigClient> client;
  std::shared_ptr<ConfigFetcher> local = std::make_shared<ConfigFetcher>(ResourcesConfigs(resources).CreateWrapper());
  std::shared_ptr<ConfigFetcher> remote;
  di::InjectionBinder binder;
  di::CommandBinder commands{binder};
  engine::Task<void> watcher;
  // Declared before the HTTP client and the drainer because both are constructed with it, and
  // members are built in declaration order.
  engine::MainThreadQueue mainThread;
  engine::ThreadPool pool{2};  // ends before the fetchers and the client, finishing a fetch still under way
  std::unique_ptr<sdk::HttpClient> http = sdk::MakeHttpClient(pool, mainThread);
  testing_support::QueueDrainer drainer{mainThread};  // the main thread, which the HTTP answers come back to
};

// What RemoteValues gives while no answer has been applied; level_1 is the single local level,
// hence [1].
const Texts kLocalValues = {"[\"local\"]", "[\"Ann\"]", "[1]"};

// Name and priority are read without starting a fetch, so no server is needed. The 10 ranks above
// the 0 that the resource texts report.
TEST_F(FirebaseRemoteConfigTest, IsTheMainServiceNamedForTheLog) {
  sdk::RemoteConfigClient unused({"", temp / "remote_config.json", 10}, *http, pool, clock);
  FirebaseConfigsServiceProvider provider(unused);
  EXPECT_EQ(provider.Name(), "Firebase Remote Configs");
  EXPECT_EQ(provider.Priority(), 10);
}

TEST_F(FirebaseRemoteConfigTest, AnAnswerInTimeOverridesTheLocalTextsInAnyLetterCase) {
  LoopbackHttpServer server({.body = kAnswer});
  StartFetchingFrom(server.Url("/config"));
  // With this gate shut, the wait can end in no other way than by the fetch finishing.
  TaskGate fiveSeconds;  // never ends during the test
  ASSERT_TRUE(WaitForRemote(fiveSeconds.Task()));

  EXPECT_TRUE(remote->IsLoaded());
  // The levels join the local default and the answer: level_1 gives 1, then level_9 and level_8
  // follow in the order received, making [1,9,8]. Bob replaces Ann, and the token between the
  // names has become a line break.
  EXPECT_EQ(RemoteValues(), (Texts{"[\"remote\"]", "[\"Bob\",\r\n\"Cy\"]", "[1,9,8]"}));
  EXPECT_EQ(local->GetConfigOf("levels_order"), "[\"local\"]");
  EXPECT_EQ(server.RequestCount(), 1);
  const Texts infos = capture->Texts(LogLevel::Info);
  for (const char* text : {"FBRC FetchAsync called", "FBRC ApplyFetched called",
                           "<color=red>Keys from FBRC:</color> LEVELS_ORDER, level_9, level_8, names"})
    EXPECT_THAT(infos, Contains(text));
  EXPECT_THAT(capture->Texts(LogLevel::Warning), IsEmpty());
}

TEST_F(FirebaseRemoteConfigTest, AnAnswerAfterTheWaitChangesNothing) {
  // The answer is held back 0.6 seconds while the wait gives up after 0.2, which leaves about 0.4
  // seconds to look at the values in between.
  LoopbackHttpServer server({.body = kAnswer, .delaySeconds = 0.6});
  StartFetchingFrom(server.Url("/config"));
  ASSERT_TRUE(WaitForRemote(RealDelay(clock, 0.2)));
  EXPECT_EQ(capture->Texts(LogLevel::Warning), Texts{"Configs fetching timeout reached."});
  EXPECT_EQ(RemoteValues(), kLocalValues);

  remote->Wait();  // the answer has come and been turned away
  EXPECT_EQ(server.RequestCount(), 1);
  // The late answer is reported as a timeout, neither cancelled nor faulted, although the server
  // did reply.
  EXPECT_EQ(capture->Texts(LogLevel::Error),
            Texts{"Remote config loading error: canceled = False, faulted = False, timedOut = True"});
  EXPECT_TRUE(remote->IsLoaded());
  EXPECT_EQ(RemoteValues(), kLocalValues);
  // Still the single warning from the wait itself; the late arrival adds no second one.
  EXPECT_EQ(capture->Texts(LogLevel::Warning), Texts{"Configs fetching timeout reached."});
}

// A remote service that cannot answer at all.
struct Unreachable {
  const char* name;
  // A function rather than a string, because the refusing port exists only once the test body has
  // made it.
  std::function<std::string(const RefusingLoopbackPort& down)> url;
  int code;
  std::string detail;  // part of the client's own message

  // GoogleTest finds this by argument-dependent lookup and prints the short name instead of the
  // raw bytes of the struct.
  friend void PrintTo(const Unreachable& how, std::ostream* out) { *out << how.name; }
};

class UnreachableServiceTest : public FirebaseRemoteConfigTest, public ::testing::WithParamInterface<Unreachable> {};

// A failed fetch still counts as loaded, because the local texts given as defaults can be served.
// Callers therefore cannot use IsLoaded to learn whether the remote service answered.
TEST_P(UnreachableServiceTest, LeavesTheLocalTextsLoadedAndTheWaitDoesNotWait) {
  const RefusingLoopbackPort down;
  StartFetchingFrom(GetParam().url(down));
  remote->Wait();

  EXPECT_TRUE(remote->IsLoaded());
  EXPECT_EQ(RemoteValues(), kLocalValues);
  // The order matters: the summary of how the fetch ended comes first, then the service's own line
  // with its error code. The exception's text goes to a separate log level, checked below.
  EXPECT_EQ(capture->Texts(LogLevel::Error),
            (Texts{"Remote config loading error: canceled = False, faulted = True, timedOut = False",
                   "Firebase remote configs error code " + std::to_string(GetParam().code) +
                       ". See next error for exception details."}));
  const Texts exceptions = capture->Texts(LogLevel::Exception);
  // An assertion that stops the test, since the next line indexes the first element.
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_THAT(exceptions[0], HasSubstr(GetParam().detail));

  // The gate is still shut, so a wait that really waited would not be done; the task must come
  // back already finished.
  TaskGate fiveSeconds;
  auto wait = remote->WaitFor(fiveSeconds.Task());
  EXPECT_TRUE(wait.IsDone());
  EXPECT_THAT(capture->Texts(LogLevel::Info), Contains("Configs are already loaded, not waiting."));
}

// NoUrl ignores the refusing port and gives no address, while ServerDown asks a port that refuses
// connections, so the two reach different error codes. The last function turns the name into the
// test's suffix, which GoogleTest requires to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Ways, UnreachableServiceTest,
    ::testing::Values(Unreachable{"NoUrl", [](const auto&) { return std::string(); }, sdk::kNoUrlConfigured, "No URL"},
                      Unreachable{"ServerDown", [](const auto& down) { return down.Url("/config"); },
                                  sdk::kNetworkFailure, "Cannot fetch the remote configuration"}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain runtime_error carries no service error code, so the line with the code is left out and
// just the exception's text is logged.
TEST_F(FirebaseRemoteConfigTest, OtherFailuresAreLoggedAsTheyAre) {
  sdk::RemoteConfigClient unused({"", temp / "remote_config.json", 10}, *http, pool, clock);
  FirebaseRemoteConfigWrapper(unused).LogExceptionDetails(std::make_exception_ptr(std::runtime_error("odd")));
  EXPECT_THAT(capture->Texts(LogLevel::Error), IsEmpty());
  EXPECT_EQ(capture->Texts(LogLevel::Exception), Texts{"odd"});
}

}  // namespace
}  // namespace configs
