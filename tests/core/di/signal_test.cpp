#include <stdexcept>
#include <string>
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

TEST(Signal, ListenersThenOneShotsThenCommandsWithNestedDispatchRunningToCompletion) {
  static Trace trace;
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
  ping->AddOnce([] { trace.push_back("once"); });
  ping->AddListener([&] {
    trace.push_back("listener");
    scored.Dispatch(3, "Ann");
  });
  ping->Dispatch();
  ping->Dispatch();
  EXPECT_EQ(trace, (Trace{"listener", "scored 3 Ann", "once", "command", "listener", "scored 3 Ann", "command"}));
}

TEST(Signal, ChangesDuringADispatchTakeEffectFromTheNext) {
  Ping ping;
  Trace trace;
  Listener member{&trace};
  ListenerToken second = 0;
  ping.AddListener([&] {
    trace.push_back("first");
    ping.RemoveListener(second);
    ping.AddListener([&] { trace.push_back("added"); });
  });
  second = ping.AddListener([&] { trace.push_back("second"); });
  ping.Dispatch();
  EXPECT_EQ(trace, (Trace{"first", "second"}));
  trace.clear();
  ping.AddListener(&member, &Listener::OnPing);
  ping.Dispatch();
  EXPECT_EQ(trace, (Trace{"first", "added", "member"}));
}

TEST(Signal, RemovalByTokenOrByObjectAndMember) {
  Ping ping;
  Trace trace;
  Listener a{&trace};
  const auto token = ping.AddListener([&] { trace.push_back("lambda"); });
  ping.AddListener(&a, &Listener::OnPing);
  ping.AddOnce(&a, &Listener::OnPing);
  ping.RemoveListener(&a, &Listener::OnPing);
  ping.RemoveListener(token);
  ping.Dispatch();
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(ping.listenerCount(), 0);
}

TEST(Signal, FailingListenerEndsOnlyItsOwnList) {
  engine::ScopedLogCapture capture;
  Ping ping;
  Trace trace;
  ping.AddListener([] { throw std::runtime_error("listener broke"); });
  ping.AddListener([&] { trace.push_back("skipped"); });
  ping.AddOnce([&] { trace.push_back("once"); });
  ping.Dispatch();
  EXPECT_EQ(trace, Trace{"once"});
  EXPECT_EQ(capture->Texts(engine::LogLevel::Exception), std::vector<std::string>{"listener broke"});
}

}  // namespace
}  // namespace di
