#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "configs/apply_fetched_configs_command.h"
#include "configs/filling/config_application.h"
#include "configs/filling/config_property.h"
#include "core/async/async_tools.h"
#include "engine/loop/coroutine.h"
#include "tests/configs/filling/memory_config_provider.h"
#include "tests/core/async/async_fixture.h"
#include "tests/engine/platform/temp_folder.h"

namespace configs {
namespace {

// Resumes what waits on it when opened, on the opening thread. One thread at a time.
class Gate {
 public:
  bool await_ready() const noexcept { return open; }
  void await_suspend(engine::coro::coroutine_handle<> awaiting) noexcept { waiter = awaiting; }
  void await_resume() const noexcept {}
  void Open() {
    open = true;
    if (auto awaiting = std::exchange(waiter, {})) awaiting.resume();
  }

 private:
  bool open = false;
  engine::coro::coroutine_handle<> waiter;
};

enum class Fetch { Answers, NeverAnswers, Fails };

// The remote fetcher as the command sees it: a wait that ends when the fetch is handled (the test
// opens `handled`) or, for a fetch that never answers, when the delay ends.
class FakeRemoteFetcher : public IConfigFetcher {
 public:
  void StartFetching() override {}
  void SetDefault(const ConfigPairs&) override {}
  engine::Task<void> WaitFor(engine::Task<void> delay) override {
    pendingDelay = std::move(delay);
    if (fetch == Fetch::Fails) throw std::logic_error("You should call StartFetching first");
    if (fetch == Fetch::Answers)
      co_await handled;
    else
      co_await pendingDelay;
  }
  void Wait() override {}
  ConfigPairs GetAllConfigPairs() override { return {}; }
  bool IsLoaded() const override { return false; }

  Fetch fetch = Fetch::Answers;
  Gate handled;

 private:
  engine::Task<void> pendingDelay;  // left to run on when the fetch answers first
};

// Notes the thread it was filled on.
struct Scoreboard : IPostProcessable {
  int Laps = 0;
  bool filledOnMainThread = false;

  void PostProcess() override { filledOnMainThread = core::AsyncTools::IsMainThread(); }
  static const ConfigClass& Descriptors() {
    static const auto described =
        ConfigClass::Of<Scoreboard>({ConfigJsonProperty("Laps", &Scoreboard::Laps, {.Key = "laps"})});
    return described;
  }
};

// A configuration the game cannot run without.
struct RaceLength {
  std::shared_ptr<int> Laps;
  static const ConfigClass& Descriptors() {
    static const auto described = ConfigClass::Of<RaceLength>(
        {ConfigJsonProperty("Laps", &RaceLength::Laps, {.Key = "race_laps", .IsRequired = true})});
    return described;
  }
};

struct JammedGate : IPostProcessable {
  int Laps = 0;
  void PostProcess() override { throw std::runtime_error("the gate is jammed"); }
  static const ConfigClass& Descriptors() {
    static const auto described =
        ConfigClass::Of<JammedGate>({ConfigJsonProperty("Laps", &JammedGate::Laps, {.Key = "laps"})});
    return described;
  }
};

class ApplyFetchedConfigsCommandTest : public core::testing_support::AsyncTest {
 protected:
  ApplyFetchedConfigsCommandTest() {
    binder.Bind<IConfigFetcher>().ToValue(fetcher).ToName(BindingName(FetcherOrigin::Remote));
    binder.Bind<ConfigTypeFiller>().ToValue(MakeConfigTypeFiller(values, values));
    binder.Bind<ConfigurableProvider>().ToValue(provider);
    binder.Bind<RemoteConfigWait>().ToValue(wait);
    binder.Bind<engine::Platform>().ToValue(platform);
  }
  ~ApplyFetchedConfigsCommandTest() override { wallClock.Advance(60); }  // ends a delay left running

  // Starts the command as its list would and lets go of it: it keeps itself alive while it waits.
  std::weak_ptr<di::Command> Start() {
    const auto command = std::make_shared<ApplyFetchedConfigsCommand>();
    binder.InjectInto(*command);
    command->Execute();
    return command;
  }

  // Stands for the real clock; moved from another thread, as a real clock fires its timers.
  engine::ManualClock wallClock;
  RemoteConfigWait wait{&wallClock};
  engine::testing::TempFolder data;
  engine::Platform platform{data.Path()};
  FakeRemoteFetcher fetcher;
  testing::MemoryConfigProvider values{{{"laps", "7"}}};
  std::shared_ptr<ConfigurableProvider> provider = std::make_shared<ConfigurableProvider>();
  std::shared_ptr<Scoreboard> board = std::make_shared<Scoreboard>();
  di::InjectionBinder binder;
};

TEST_F(ApplyFetchedConfigsCommandTest, FillsOnTheMainThreadAfterTheRemoteFetchIsHandled) {
  provider->AddObjectToConfigure(Configurable::Of(board));
  const auto command = Start();
  Frame(3);
  EXPECT_EQ(board->Laps, 0);
  EXPECT_FALSE(command.expired());

  OnBareThread([&] { fetcher.handled.Open(); });
  EXPECT_EQ(board->Laps, 0);  // not on the fetch's thread: at the main thread's next drain
  Frame();
  EXPECT_EQ(board->Laps, 7);
  EXPECT_TRUE(board->filledOnMainThread);
  EXPECT_TRUE(command.expired());
}

TEST_F(ApplyFetchedConfigsCommandTest, GoesOnWithoutTheRemoteValuesAfterFiveSecondsOfWallTime) {
  fetcher.fetch = Fetch::NeverAnswers;
  provider->AddObjectToConfigure(Configurable::Of(board));
  const auto command = Start();
  Frame(600);  // ten seconds of game time do not end a wait on the wall clock
  OnBareThread([&] { wallClock.Advance(4.9); });
  Frame();
  EXPECT_EQ(board->Laps, 0);

  OnBareThread([&] { wallClock.Advance(0.1); });
  EXPECT_EQ(board->Laps, 0);
  Frame();
  EXPECT_EQ(board->Laps, 7);
  EXPECT_TRUE(board->filledOnMainThread);
  EXPECT_TRUE(command.expired());
}

TEST_F(ApplyFetchedConfigsCommandTest, AnEscapingErrorIsLoggedLeavesTheRestUnfilledAndStillReleases) {
  struct Case {
    const char* name;
    Fetch fetch;
    const char* error;
  };
  const Case cases[] = {
      {"the wait fails", Fetch::Fails, "You should call StartFetching first"},
      {"an object's hook fails", Fetch::Answers, "the gate is jammed"},
  };
  const auto jammed = std::make_shared<JammedGate>();
  provider->AddObjectToConfigure(Configurable::Of(jammed));
  provider->AddObjectToConfigure(Configurable::Of(board));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    fetcher.fetch = c.fetch;
    fetcher.handled = Gate();
    const auto command = Start();
    fetcher.handled.Open();
    Frame();
    EXPECT_EQ(log->Texts(engine::LogLevel::Exception), std::vector<std::string>{c.error});
    EXPECT_EQ(board->Laps, 0);
    EXPECT_TRUE(command.expired());
  }
  EXPECT_EQ(jammed->Laps, 7);  // filled before its hook failed
}

TEST_F(ApplyFetchedConfigsCommandTest, ARequiredConfigWithoutAUsableValueStopsTheStartWithOneErrorNamingItsText) {
  values = testing::MemoryConfigProvider({{"laps", "7"}, {"race_laps", "null"}});
  const auto length = std::make_shared<RaceLength>();
  provider->AddObjectToConfigure(Configurable::Of(length));
  provider->AddObjectToConfigure(Configurable::Of(board));
  const auto command = Start();
  fetcher.handled.Open();
  Frame();

  const auto errors = log->Texts(engine::LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(),
            "The game cannot start: config \"race_laps\" has no usable value, not even in the game's own text "
            "Configs/race_laps: Config \"race_laps\" gives no usable value: it is null");
  EXPECT_TRUE(log->Texts(engine::LogLevel::Exception).empty());
  EXPECT_EQ(length->Laps, nullptr);
  EXPECT_EQ(board->Laps, 0);
  EXPECT_TRUE(platform.HasQuit());
  ASSERT_FALSE(command.expired()) << "the start sequence went on";
  command.lock()->Release();  // what nothing in the game does: lets the test end without a leak
}

}  // namespace
}  // namespace configs
