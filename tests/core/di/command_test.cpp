#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/command_binder.h"
#include "engine/log/capture.h"

namespace di {
namespace {

using Trace = std::vector<std::string>;

struct Go : Signal<> {};
struct Hit : Signal<int, std::string> {};

// Shared by the commands below, which are made by the binder and cannot take constructor arguments.
struct Probe {
  Trace trace;
  std::vector<std::shared_ptr<Command>> waiting;  // retained commands, to release later
};

class CommandTest : public testing::Test {
 protected:
  CommandTest() { binder.Bind<Probe>().ToValue(probe); }

  Probe probe;
  InjectionBinder binder;
  CommandBinder commands{binder};
};

struct First : Command {
  Inject<Probe> probe{this};
  void Execute() override { probe->trace.push_back("first"); }
};
struct Waiter : Command {
  Inject<Probe> probe{this};
  void Execute() override {
    probe->trace.push_back("waiter starts");
    Retain();
    probe->waiting.push_back(shared_from_this());
  }
};
struct Last : Command {
  Inject<Probe> probe{this};
  void Execute() override { probe->trace.push_back("last"); }
};
struct Thrower : Command {
  void Execute() override { throw std::runtime_error("command broke"); }
};
struct ReadsArguments : Command {
  Inject<Probe> probe{this};
  Inject<int> points{this};
  Inject<std::string> who{this};
  Inject<Hit> signal{this};
  void Execute() override { probe->trace.push_back(*who + " " + std::to_string(*points)); }
};

TEST_F(CommandTest, SequenceWaitsForTheRetainedMiddleCommandAndGoesOnInsideItsRelease) {
  commands.Bind<Go>().To<First>().To<Waiter>().To<Last>().InSequence();
  binder.GetInstance<Go>()->Dispatch();
  EXPECT_EQ(probe.trace, (Trace{"first", "waiter starts"}));
  std::weak_ptr<Command> waiter = probe.waiting.front();
  probe.waiting.front()->Release();
  EXPECT_EQ(probe.trace, (Trace{"first", "waiter starts", "last"}));
  probe.waiting.clear();
  EXPECT_TRUE(waiter.expired());  // nothing keeps a finished command
}

TEST_F(CommandTest, CommandsAreFreshPerDispatchAndUnsequencedOnesStartAtOnce) {
  commands.Bind<Go>().To<Waiter>().To<Last>();
  auto go = binder.GetInstance<Go>();
  go->Dispatch();
  go->Dispatch();
  EXPECT_EQ(probe.trace, (Trace{"waiter starts", "last", "waiter starts", "last"}));
  ASSERT_EQ(probe.waiting.size(), 2u);
  EXPECT_NE(probe.waiting[0], probe.waiting[1]);
  for (auto& waiter : probe.waiting) waiter->Release();
}

TEST_F(CommandTest, ThrowingCommandIsLoggedAndStopsOnlyItsList) {
  engine::ScopedLogCapture capture;
  commands.Bind<Go>().To<First>().To<Thrower>().To<Last>().InSequence();
  commands.Bind<Go>().To<Last>();
  binder.GetInstance<Go>()->Dispatch();
  EXPECT_EQ(probe.trace, (Trace{"first", "last"}));
  EXPECT_EQ(capture->Texts(engine::LogLevel::Exception), std::vector<std::string>{"command broke"});
}

TEST_F(CommandTest, AListThatStopsTellsItsOwnerWhichCommandFailed) {
  engine::ScopedLogCapture capture;
  Trace stopped;
  commands.Bind<Go>().To<First>().To<Thrower>().To<Last>().InSequence().OnStopped(
      [&](const std::string& command) { stopped.push_back(command); });
  commands.Bind<Go>().To<Last>().OnStopped([&](const std::string& command) { stopped.push_back("other " + command); });
  binder.GetInstance<Go>()->Dispatch();
  EXPECT_EQ(stopped, Trace{"di::(anonymous namespace)::Thrower"});
  EXPECT_EQ(capture->Texts(engine::LogLevel::Exception), std::vector<std::string>{"command broke"});
}

TEST_F(CommandTest, CommandsAreInjectedWithTheSignalsArguments) {
  commands.Bind<Hit>().To<ReadsArguments>();
  binder.GetInstance<Hit>()->Dispatch(7, "Ann");
  EXPECT_EQ(probe.trace, Trace{"Ann 7"});
}

TEST_F(CommandTest, BindingWithoutCommandsOnlyMakesTheSignalInjectable) {
  commands.Bind<Go>();
  auto go = binder.GetInstance<Go>();
  EXPECT_EQ(binder.GetInstance<Go>(), go);
  go->Dispatch();
  EXPECT_TRUE(probe.trace.empty());
}

TEST_F(CommandTest, ReleaseDuringExecuteLetsTheSequenceGoOnAfterTheReturn) {
  struct QuickWaiter : Command {
    Inject<Probe> probe{this};
    void Execute() override {
      Retain();
      Release();
      probe->trace.push_back("returned");
    }
  };
  commands.Bind<Go>().To<QuickWaiter>().To<Last>().InSequence();
  binder.GetInstance<Go>()->Dispatch();
  EXPECT_EQ(probe.trace, (Trace{"returned", "last"}));
}

TEST_F(CommandTest, NestedDispatchFromACommandRunsToItsFirstWaitBeforeTheOuterGoesOn) {
  struct Inner : Signal<> {};
  struct DispatchesInner : Command {
    Inject<Inner> inner{this};
    void Execute() override { inner->Dispatch(); }
  };
  commands.Bind<Inner>().To<First>().To<Waiter>().To<Last>().InSequence();
  commands.Bind<Go>().To<DispatchesInner>().To<Last>().InSequence();
  binder.GetInstance<Go>()->Dispatch();
  EXPECT_EQ(probe.trace, (Trace{"first", "waiter starts", "last"}));
  probe.waiting.front()->Release();
  EXPECT_EQ(probe.trace, (Trace{"first", "waiter starts", "last", "last"}));
}

}  // namespace
}  // namespace di
