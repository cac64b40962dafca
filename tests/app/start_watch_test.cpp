/*
 * Boots the game with a watch on its start and checks what the watch reports when the start
 * succeeds, fails or is cut short by a quit. A deliberately broken module is added to the boot to
 * fail either its checks or its start. The watch and the exit signal listeners are attached from
 * the hook that runs after binding, and the loop is then ticked until the game scene loads or a
 * quit is requested. A start that got going leaves no failure; otherwise the watch holds one
 * reason as text.
 */
#include "app/start_watch.h"

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/exit_signals.h"
#include "core/modules/module_installer.h"
#include "core/modules/start_app.h"
#include "engine/log/capture.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/game_boot.h"

namespace vorpelquist {
namespace {

// A module that fails its checks or its start, as a broken build or data would make it.
class BrokenInstaller : public core::ModuleInstaller {
 public:
  enum class Fault { Checks, Start };
  explicit BrokenInstaller(Fault fault) : fault(fault) {}

  struct Initializer : core::IModuleInitializer {
    // Throwing here makes the start stop at core::StartModulesCommand, after the module has passed
    // its checks.
    void Prepare() override { throw std::runtime_error("the broken module could not start"); }
  };
  std::string Name() const override { return "Test.Broken"; }
  std::shared_ptr<core::IModuleInitializer> LogicInitializer() override {
    return fault == Fault::Start ? std::make_shared<Initializer>() : nullptr;
  }

 protected:
  std::vector<core::ModuleVerificationResult> FindModuleErrors() override {
    if (fault == Fault::Checks) return {core::ModuleVerificationResult::HasError("the broken module has no data")};
    return {core::ModuleVerificationResult::Verified()};
  }

 private:
  Fault fault;
};

// The fault is captured by value, so the factory may outlive this call, and each call makes a new
// installer.
core::ModuleFactory Broken(BrokenInstaller::Fault fault) {
  return [fault] { return std::make_unique<BrokenInstaller>(fault); };
}

class StartWatchTest : public testing::Test {
 protected:
  void Boot(std::vector<core::ModuleFactory> extra = {}) {
    // The hook must be set before Start, which runs it once the signals are bound and can be
    // listened for.
    game.afterBinding = [this](di::InjectionBinder& binder) {
      watch.Attach(game.appContext());
      for (const auto& name : ExitSignalNames())
        ListenOnce(name, binder, [this, name] { reached.push_back(name); });
    };
    game.Start(std::move(extra));
  }
  // The limit keeps a start that neither fails nor quits from hanging the test; the result is then
  // false.
  bool TicksUntilTheLoopQuits(int limit = 600) {
    return game.TickUntil([this] { return game.world.loop().quitRequested(); }, limit);
  }

  engine::ScopedLogCapture log;
  engine::testing::TempFolder folder;
  testing_support::GameBoot game{folder.Path()};
  // Declared after the game because it takes the game's loop. Members are destroyed in reverse
  // order, so the watch also goes before the context it is attached to.
  StartWatch watch{game.world.loop()};
  std::vector<std::string> reached;  // exit signals, in the order dispatched
};

TEST_F(StartWatchTest, AStartThatGetsGoingIsNoFailureNorIsAQuitAfterIt) {
  Boot();
  ASSERT_TRUE(game.TickUntilGameSceneLoaded());
  EXPECT_FALSE(game.world.loop().quitRequested());
  watch.GameQuit();
  EXPECT_EQ(watch.failure(), std::nullopt);
}

TEST_F(StartWatchTest, AGameThatQuitsBeforeItHasStartedFailedToStart) {
  Boot();
  watch.GameQuit();
  EXPECT_EQ(watch.failure(), "the game quit before it had started");
  EXPECT_TRUE(game.world.loop().quitRequested());
}

TEST_F(StartWatchTest, AWatchGoneBeforeTheContextIsNotTouchedByItsListeners) {
  auto early = std::make_unique<StartWatch>(game.world.loop());
  // This replaces the hook of Boot, so only the early watch is attached and the fixture's own
  // stays out of it.
  game.afterBinding = [&](di::InjectionBinder&) { early->Attach(game.appContext()); };
  game.Start({Broken(BrokenInstaller::Fault::Start)});
  // The hook refers to the local pointer, which is about to be emptied, so it is dropped first.
  game.afterBinding = nullptr;
  early.reset();
  game.Tick(10);  // under ASan a listener reaching the watch would be a use after free
  // Dispatching by hand makes sure the signal fires after the watch is gone, whatever the ticks
  // did.
  game.binder().GetInstance<core::StartAppStopped>()->Dispatch("again");
}

struct FailedStart {
  const char* name;
  BrokenInstaller::Fault fault;
  std::string failure;
  std::vector<std::string> reached;
};

void PrintTo(const FailedStart& c, std::ostream* out) { *out << c.name; }

class FailedStartTest : public StartWatchTest, public testing::WithParamInterface<FailedStart> {};

TEST_P(FailedStartTest, EndsTheLoopWithOneReasonAndStartAppWasStillDispatched) {
  Boot({Broken(GetParam().fault)});
  ASSERT_TRUE(TicksUntilTheLoopQuits());
  EXPECT_EQ(watch.failure(), GetParam().failure);
  EXPECT_EQ(reached, GetParam().reached);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedStartTest,
    testing::Values(
        // Nothing is installed, so no later signal is bound and its exit hook must not ask for it.
        FailedStart{"ModuleChecks", BrokenInstaller::Fault::Checks,
                    "the modules failed their checks, so nothing was installed and the game cannot start",
                    {"StartApp"}},
        FailedStart{"ModuleStart", BrokenInstaller::Fault::Start, "the start stopped at core::StartModulesCommand",
                    {"StartApp"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The binder is empty, so ListenOnce must answer false for every name instead of asking for an
// instance.
TEST(ExitSignals, ASignalTheContextDoesNotBindIsNotListenedFor) {
  di::InjectionBinder binder;
  for (const auto& name : ExitSignalNames()) {
    EXPECT_FALSE(ListenOnce(name, binder, [] {})) << name;
  }
  EXPECT_FALSE(ListenOnce("NoSuchSignal", binder, [] {}));
}

}  // namespace
}  // namespace vorpelquist
