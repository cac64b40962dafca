/*
 * Checks how a signal calls its listeners, one-shots and command lists, above all when these
 * change while a dispatch is running. Listeners write words into a trace, often change the signal
 * from inside the call, and a further dispatch shows the effect. The rule throughout is that a
 * removal counts at once while an addition waits for the next dispatch. Listeners are taken off by
 * token, by object and member, or by a scoped connection that goes away. Where it matters,
 * listenerCount also shows that no entry is left behind, which a quiet trace alone would not
 * prove.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/command_binder.h"
#include "engine/log/capture.h"

namespace di {
namespace {

struct Ping : Signal<> {};
struct Scored : Signal<int, std::string> {};

using Trace = std::vector<std::string>;

struct Listener {
  Trace* trace;
  void OnPing() { trace->push_back("member"); }
};

// A listener whose object goes away on its own: it disconnects in its destructor, as owners do.
struct SelfRemoving {
  SelfRemoving(Ping& ping, Trace& trace) : ping(ping), trace(trace) { ping.AddListener(this, &SelfRemoving::OnPing); }
  ~SelfRemoving() { ping.RemoveListener(this, &SelfRemoving::OnPing); }
  void OnPing() { trace.push_back(name); }
  // The destructor calls into this signal, so the signal has to outlive the object.
  Ping& ping;
  Trace& trace;
  // OnPing reads this string, so a call made after destruction would touch a member that no longer
  // exists.
  std::string name = "self-removing";
};

// A signal and what its probe listeners saw.
class SignalTest : public testing::Test {
 protected:
  Ping ping;
  Trace trace;
  // Points at trace, which is declared above it and so is built first and destroyed last.
  Listener member{&trace};
};

TEST(Signal, ListenersThenOneShotsThenCommandsWithNestedDispatchRunningToCompletion) {
  // Static because a local struct's methods cannot use ordinary locals of the enclosing function,
  // and the binder makes Record without arguments.
  static Trace trace;
  // A static keeps its contents if the test is repeated in the same process.
  trace.clear();
  struct Record : Command {
    void Execute() override { trace.push_back("command"); }
  };
  InjectionBinder binder;
  CommandBinder commands(binder);
  commands.Bind<Ping>().To<Record>();
  auto ping = binder.GetInstance<Ping>();
  Scored scored;
  scored.AddListener([&](int points, const std::string& who) {
    trace.push_back("scored " + std::to_string(points) + " " + who);
  });
  // Added before the listener but called after it: one-shots come after all ordinary listeners,
  // whatever the order of adding.
  ping->AddOnce([] { trace.push_back("once"); });
  ping->AddListener([&] {
    trace.push_back("listener");
    scored.Dispatch(3, "Ann");
  });
  ping->Dispatch();
  ping->Dispatch();
  // The nested "scored 3 Ann" is complete before "once" runs, and the second round has no "once"
  // because the one-shot is used up.
  EXPECT_EQ(trace, (Trace{"listener", "scored 3 Ann", "once", "command", "listener", "scored 3 Ann", "command"}));
}

TEST_F(SignalTest, AListenerRemovedDuringADispatchStopsAtOnceAndOneAddedJoinsTheNext) {
  // Captured by reference and filled in only after the first listener is added, but before the
  // dispatch that reads it.
  ListenerToken second = 0;
  ping.AddListener([&] {
    trace.push_back("first");
    ping.RemoveListener(second);
    ping.AddListener([&] { trace.push_back("added"); });
  });
  second = ping.AddListener([&] { trace.push_back("second"); });
  ping.Dispatch();
  EXPECT_EQ(trace, Trace{"first"});
  trace.clear();
  ping.AddListener(&member, &Listener::OnPing);
  ping.Dispatch();
  // The second dispatch adds another "added" listener as well, which does not run yet, so the word
  // appears once. Removing the same token again changes nothing.
  EXPECT_EQ(trace, (Trace{"first", "added", "member"}));
}

TEST_F(SignalTest, AddingDuringADispatchLeavesTheRunningListenerWhole) {
  // Small enough to live inside the listener list, so a list that grew under it would free it.
  ping.AddListener([this] {
    for (int i = 0; i < 16; ++i) ping.AddListener([this] { trace.push_back("added"); });
    // Uses the captured this after sixteen additions, which works only if the running closure was
    // neither moved nor freed.
    trace.push_back("adder");
  });
  ping.Dispatch();
  EXPECT_EQ(trace, Trace{"adder"});
  // The adder itself plus the sixteen it added, none of which ran in this dispatch.
  EXPECT_EQ(ping.listenerCount(), 17);
}

TEST_F(SignalTest, AListenerWhoseObjectAnEarlierListenerDestroyedIsNotCalled) {
  std::unique_ptr<SelfRemoving> doomed;
  // Must be added before the doomed object registers, so that it runs first and destroys the
  // object while its listener is still due in the same dispatch.
  ping.AddListener([&] {
    doomed.reset();
    trace.push_back("destroyer");
  });
  doomed = std::make_unique<SelfRemoving>(ping, trace);
  ping.Dispatch();
  EXPECT_EQ(trace, Trace{"destroyer"});
  EXPECT_EQ(ping.listenerCount(), 1);
}

TEST_F(SignalTest, AListenerRemovedDuringADispatchDoesNotRunInANestedOne) {
  ListenerToken removed = 0;
  bool nested = false;
  ping.AddListener([&] {
    trace.push_back(nested ? "nested" : "outer");
    if (nested) return;
    // Set before the nested dispatch; otherwise the listener would dispatch again without end.
    nested = true;
    ping.RemoveListener(removed);
    ping.Dispatch();
  });
  removed = ping.AddListener([&] { trace.push_back("removed"); });
  ping.Dispatch();
  EXPECT_EQ(trace, (Trace{"outer", "nested"}));
}

TEST(Signal, ListenersAddedAfterARemovalInTheSameDispatchStay) {
  struct Case {
    const char* name;
    void (*change)(Ping&, Listener&);
  };
  const Case cases[] = {
      {"remove the member, then add it again",
       [](Ping& ping, Listener& member) {
         ping.RemoveListener(&member, &Listener::OnPing);
         ping.AddListener(&member, &Listener::OnPing);
       }},
      {"remove all, then add",
       [](Ping& ping, Listener& member) {
         ping.RemoveAllListeners();
         ping.AddListener(&member, &Listener::OnPing);
       }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    Ping ping;
    Trace trace;
    Listener member{&trace};
    ping.AddListener(&member, &Listener::OnPing);
    // The pointer is copied by an init-capture because a structured binding cannot be captured by
    // reference before C++20.
    ping.AddOnce([&, change = change] { change(ping, member); });
    ping.Dispatch();
    trace.clear();
    ping.Dispatch();
    // Exactly one call is expected: none would mean the removal also took the new entry, and two
    // that the old entry survived.
    EXPECT_EQ(trace, Trace{"member"});
  }
}

TEST_F(SignalTest, AOneShotAddedDuringADispatchWaitsForTheNext) {
  bool first = true;
  ping.AddListener([&] {
    if (std::exchange(first, false)) ping.AddOnce([&] { trace.push_back("once from a listener"); });
  });
  // The outer one-shot runs in the first dispatch and adds the inner one, which must wait for the
  // second even though the one-shots are being run at that moment.
  ping.AddOnce([&] { ping.AddOnce([&] { trace.push_back("once from a one-shot"); }); });
  ping.Dispatch();
  EXPECT_TRUE(trace.empty());
  ping.Dispatch();
  EXPECT_EQ(trace, (Trace{"once from a listener", "once from a one-shot"}));
  ping.Dispatch();
  EXPECT_EQ(trace.size(), 2u);
}

TEST_F(SignalTest, RemovalByTokenOrByObjectAndMember) {
  const auto token = ping.AddListener([&] { trace.push_back("lambda"); });
  ping.AddListener(&member, &Listener::OnPing);
  ping.AddOnce(&member, &Listener::OnPing);
  // One call takes off both the ordinary listener and the one-shot with this object and member.
  ping.RemoveListener(&member, &Listener::OnPing);
  ping.RemoveListener(token);
  ping.Dispatch();
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(ping.listenerCount(), 0);
}

TEST_F(SignalTest, AFailingListenerEndsOnlyItsOwnListAndOneShotsItSkippedWaitForTheNext) {
  engine::ScopedLogCapture capture;
  ping.AddListener([] { throw std::runtime_error("listener broke"); });
  ping.AddListener([&] { trace.push_back("skipped"); });
  // One-shots still run after the listener list has failed. This one throws, so "once" stays
  // queued for the second dispatch, while the thrower itself is not called again.
  ping.AddOnce([] { throw std::runtime_error("one-shot broke"); });
  ping.AddOnce([&] { trace.push_back("once"); });
  ping.Dispatch();
  EXPECT_TRUE(trace.empty());
  ping.Dispatch();
  EXPECT_EQ(trace, Trace{"once"});
  EXPECT_EQ(capture->Texts(engine::LogLevel::Exception),
            (std::vector<std::string>{"listener broke", "one-shot broke", "listener broke"}));
}

TEST_F(SignalTest, AScopedConnectionRemovesItsListenerWhenItGoesEvenDuringADispatch) {
  std::optional<ScopedConnection> later;
  ScopedConnection first = ping.Connect([&] {
    trace.push_back("first");
    // Destroys the second connection while its listener is still due in this dispatch. In later
    // dispatches the optional is already empty and the reset does nothing.
    later.reset();
  });
  later = ping.Connect(&member, &Listener::OnPing);
  ping.Dispatch();
  EXPECT_EQ(trace, Trace{"first"});
  // The connection passes to moved, and the emptied first no longer removes anything when it is
  // destroyed.
  ScopedConnection moved = std::move(first);
  ping.Dispatch();
  EXPECT_EQ(trace, (Trace{"first", "first"}));
  // Assigning an empty connection disconnects the one held before.
  moved = ScopedConnection();
  ping.Dispatch();
  EXPECT_EQ(trace.size(), 2u);
  EXPECT_EQ(ping.listenerCount(), 0);
}

TEST(Signal, AScopedConnectionOutlivingItsSignalLetsGoQuietly) {
  ScopedConnection connection;
  {
    Ping ping;
    connection = ping.Connect([] {});
  }
  // The signal is already destroyed here, so neither this call nor the destructor that follows may
  // reach into it.
  connection.Disconnect();
}

TEST_F(SignalTest, AListenerWhoseCapturesDisconnectOthersAsTheyGoIsDroppedWhole) {
  auto other = std::make_shared<ScopedConnection>(ping.Connect([&] { trace.push_back("other"); }));
  const auto holder = ping.AddListener([other] {});
  // The closure behind holder now has the last reference, so destroying that closure is what
  // disconnects "other".
  other.reset();
  ping.RemoveListener(holder);  // dropping it disconnects "other" while the lists are tidied
  ping.Dispatch();
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(ping.listenerCount(), 0);
}

}  // namespace
}  // namespace di
