/*
 * Binds lists of commands to signals, dispatches the signals and checks which commands ran and in
 * what order. The commands write words into a probe that the fixture binds as a value, so a test
 * reads the whole run back as one trace. A command that retains itself also leaves a shared
 * pointer in the probe, which lets the test release it later and watch the sequence go on.
 * Failures are read from a log capture that has to exist before the dispatch. The last test lets a
 * whole context go, to see what becomes of the commands still waiting in it.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/command_binder.h"
#include "core/di/context.h"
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
  // Commands push into this very object, so a test can read probe.trace directly after a dispatch.
  CommandTest() { binder.Bind<Probe>().ToValue(probe); }

  // Member order matters: destruction runs in reverse, so the command binder goes before the
  // injection binder it was built on, and the probe outlives both.
  Probe probe;
  InjectionBinder binder;
  CommandBinder commands{binder};
};

struct First : Command {
  Inject<Probe> probe{this};
  void Execute() override { probe->trace.push_back("first"); }
};
// Retaining keeps the command unfinished after Execute returns; the pointer left in waiting is how
// a test reaches it to call Release.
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
struct ThrowsWhenMade : Command {
  ThrowsWhenMade() { throw std::runtime_error("command not made"); }
  void Execute() override {}
};
// Fails after construction but before Execute, because these tests bind nothing for double.
struct NeedsWhatIsNotBound : Command {
  Inject<double> missing{this};
  void Execute() override {}
};
// Execute reads only who and points. The signal member still has to be injected before the command
// can run, so the test covers that as well.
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
  // Taken while the command is still waiting, so the test can tell later whether anything kept it
  // alive.
  std::weak_ptr<Command> waiter = probe.waiting.front();
  // Last runs inside this call: the trace is checked right after it, with no loop or queue in
  // between.
  probe.waiting.front()->Release();
  EXPECT_EQ(probe.trace, (Trace{"first", "waiter starts", "last"}));
  probe.waiting.clear();
  EXPECT_TRUE(waiter.expired());  // nothing keeps a finished command
}

TEST_F(CommandTest, CommandsAreFreshPerDispatchAndUnsequencedOnesStartAtOnce) {
  // Without InSequence the retained Waiter holds nothing back, so each dispatch writes both words
  // at once.
  commands.Bind<Go>().To<Waiter>().To<Last>();
  auto go = binder.GetInstance<Go>();
  go->Dispatch();
  go->Dispatch();
  EXPECT_EQ(probe.trace, (Trace{"waiter starts", "last", "waiter starts", "last"}));
  ASSERT_EQ(probe.waiting.size(), 2u);
  // Both commands are still held by waiting, so equal pointers could only mean one instance used
  // twice.
  EXPECT_NE(probe.waiting[0], probe.waiting[1]);
  for (auto& waiter : probe.waiting) waiter->Release();
}

TEST_F(CommandTest, AFailingCommandIsLoggedAndStopsOnlyItsList) {
  struct Case {
    const char* name;
    void (*bind)(CommandBinder&);
    const char* logged;
  };
  // The lambdas capture nothing, which is what lets them convert to the plain function pointer in
  // Case.
  const Case cases[] = {
      {"its Execute throws", [](CommandBinder& c) { c.Bind<Go>().To<First>().To<Thrower>().To<Last>().InSequence(); },
       "command broke"},
      {"its constructor throws",
       [](CommandBinder& c) { c.Bind<Go>().To<First>().To<ThrowsWhenMade>().To<Last>().InSequence(); },
       "command not made"},
      {"its injection fails",
       [](CommandBinder& c) { c.Bind<Go>().To<First>().To<NeedsWhatIsNotBound>().To<Last>().InSequence(); },
       "No binding for double; bind it in an installer listed before this module in app/module_list.cpp"},
  };
  for (const auto& [name, bind, logged] : cases) {
    SCOPED_TRACE(name);
    engine::ScopedLogCapture capture;
    // Each case gets its own probe and binders in place of the fixture's, so lists bound for one
    // case do not add to the next.
    Probe fresh;
    InjectionBinder injection;
    CommandBinder lists(injection);
    injection.Bind<Probe>().ToValue(fresh);
    bind(lists);
    // A second list on the same signal. The single "last" in the expected trace is this one's; had
    // the broken list gone on, there would be two.
    lists.Bind<Go>().To<Last>();
    injection.GetInstance<Go>()->Dispatch();
    EXPECT_EQ(fresh.trace, (Trace{"first", "last"}));
    EXPECT_EQ(capture->Texts(engine::LogLevel::Exception), std::vector<std::string>{logged});
  }
}

TEST_F(CommandTest, AListThatStopsTellsItsOwnerWhichCommandFailed) {
  engine::ScopedLogCapture capture;
  Trace stopped;
  commands.Bind<Go>().To<First>().To<Thrower>().To<Last>().InSequence().OnStopped(
      [&](const std::string& command) { stopped.push_back(command); });
  // This list runs to its end, so its callback must stay silent; the "other " prefix would show in
  // stopped if it were called.
  commands.Bind<Go>().To<Last>().OnStopped([&](const std::string& command) { stopped.push_back("other " + command); });
  binder.GetInstance<Go>()->Dispatch();
  // The command is reported by its fully qualified type name, so renaming Thrower or moving it to
  // another namespace changes this text.
  EXPECT_EQ(stopped, Trace{"di::(anonymous namespace)::Thrower"});
  EXPECT_EQ(capture->Texts(engine::LogLevel::Exception), std::vector<std::string>{"command broke"});
}

TEST_F(CommandTest, CommandsAreInjectedWithTheSignalsArguments) {
  commands.Bind<Hit>().To<ReadsArguments>();
  binder.GetInstance<Hit>()->Dispatch(7, "Ann");
  EXPECT_EQ(probe.trace, Trace{"Ann 7"});
}

TEST_F(CommandTest, BindingWithoutCommandsOnlyMakesTheSignalInjectable) {
  // No To follows, yet the signal can be requested, both requests give the same object, and
  // dispatching it runs no command.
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
      // Released while Execute is still on the stack. If this moved the sequence on at once,
      // "last" would come before "returned".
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
  // The inner list stops at its Waiter and Dispatch returns, so this "last" is the outer list's.
  // The inner list adds its own only after the release below.
  EXPECT_EQ(probe.trace, (Trace{"first", "waiter starts", "last"}));
  probe.waiting.front()->Release();
  EXPECT_EQ(probe.trace, (Trace{"first", "waiter starts", "last", "last"}));
}

TEST_F(CommandTest, AListBoundDuringItsSignalsDispatchRunsFromTheNext) {
  struct BindsMore : Command {
    Inject<Probe> probe{this};
    Inject<CommandBinder> lists{this};
    void Execute() override {
      // The trace is empty only on the first dispatch, so the eight lists are bound once.
      if (!probe->trace.empty()) return;
      probe->trace.push_back("binds");
      for (int i = 0; i < 8; ++i) lists->Bind<Go>().To<Last>();
    }
  };
  binder.Bind<CommandBinder>().ToValue(commands);
  commands.Bind<Go>().To<BindsMore>();
  commands.Bind<Go>().To<First>();
  auto go = binder.GetInstance<Go>();
  bool listenerBound = false;
  // Binds one more list from a listener during the first dispatch; the exchange returns true from
  // then on, so it happens once.
  go->AddListener([&] {
    if (!std::exchange(listenerBound, true)) commands.Bind<Go>().To<Last>();
  });
  go->Dispatch();
  EXPECT_EQ(probe.trace, (Trace{"binds", "first"}));
  go->Dispatch();
  Trace expected{"binds", "first", "first"};
  // Eight lists from the command and one from the listener make nine, and none of them ran in the
  // dispatch that bound them.
  expected.insert(expected.end(), 9, "last");
  EXPECT_EQ(probe.trace, expected);
}

TEST_F(CommandTest, ListsBoundToAPlainlyBoundSignalRunOnTheInstanceEveryRequestGets) {
  binder.Bind<Go>();  // a new instance per request, until a list is bound to it
  commands.Bind<Go>().To<Last>();
  auto go = binder.GetInstance<Go>();
  EXPECT_EQ(binder.GetInstance<Go>(), go);
  go->Dispatch();
  EXPECT_EQ(probe.trace, Trace{"last"});
}

TEST_F(CommandTest, ACommandFinishingOutOfTurnDoesNotMoveTheSequenceOn) {
  struct KeepsItself : Command {
    Inject<Probe> probe{this};
    // Keeps a pointer without calling Retain, so the command is finished when Execute returns and
    // the sequence moves on to Waiter.
    void Execute() override { probe->waiting.push_back(shared_from_this()); }
  };
  commands.Bind<Go>().To<KeepsItself>().To<Waiter>().To<Last>().InSequence();
  binder.GetInstance<Go>()->Dispatch();
  ASSERT_EQ(probe.waiting.size(), 2u);
  auto early = probe.waiting[0];
  // The sequence is now waiting for Waiter. A retain and release on the earlier command must not
  // count as Waiter's, or "last" would appear too soon.
  early->Retain();
  early->Release();
  EXPECT_EQ(probe.trace, Trace{"waiter starts"});
  probe.waiting[1]->Release();
  EXPECT_EQ(probe.trace, (Trace{"waiter starts", "last"}));
}

// The context's end: commands still waiting then can never finish.
TEST(CommandLifetime, ARetainedCommandGoesWithItsContextAndIsNeverRunFurther) {
  struct Stuck : Command {
    Inject<Probe> probe{this};
    void Execute() override {
      probe->trace.push_back("stuck");
      Retain();
      probe->waiting.push_back(shared_from_this());  // as a wait that never ends holds it
    }
  };
  // Declared outside the block with the signal, so both are still there to be used after the
  // context has gone.
  Probe probe;
  std::weak_ptr<Command> forgotten;
  std::shared_ptr<Go> go;
  {
    Context context;
    context.injectionBinder().Bind<Probe>().ToValue(probe);
    context.commandBinder().Bind<Go>().To<Stuck>().To<Last>().InSequence();
    go = context.injectionBinder().GetInstance<Go>();
    go->AddListener([&probe] { probe.trace.push_back("listener"); });
    go->Dispatch();
    go->Dispatch();
    // The second dispatch made its own Stuck. Once its entry is popped, only the context side
    // still holds it, so its expiry after the block shows that the context let go.
    forgotten = probe.waiting.back();
    probe.waiting.pop_back();  // the second never even gets a late Release
  }
  EXPECT_TRUE(forgotten.expired());
  probe.waiting.front()->Release();  // a wait ending after its context: nothing runs on
  go->Dispatch();                    // a signal outliving its context still has its listeners
  EXPECT_EQ(probe.trace, (Trace{"listener", "stuck", "listener", "stuck", "listener"}));
}

}  // namespace
}  // namespace di
