/*
 * Checks two clocks with the same scheduling calls: ManualClock, whose time moves when a test
 * advances it or waits on it, and RealClock, which follows real time. ManualClock runs callbacks
 * inside Advance, in due order, with Now() standing at the due time of each. With VQ_THREADS,
 * RealClock fires timers on a thread of its own and the tests wait on futures; without it, timers
 * wait for a call to RunDueTimers. On both clocks an exception from a callback is logged and later
 * timers still fire.
 */
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/loop/clock.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Records which timers fired and what Now() said while each ran.
struct FiredLog {
  // The two vectors grow together: names[i] fired at times[i].
  std::vector<std::string> names;
  std::vector<double> times;

  // The callback keeps the addresses of this log and of the clock, so both must outlive the timer,
  // while the name is copied. Now() is read when the callback runs, not when it is made.
  std::function<void()> Recorder(const ManualClock& clock, std::string name) {
    return [this, &clock, name] {
      names.push_back(name);
      times.push_back(clock.Now());
    };
  }
};

TEST(ManualClock, TimersFireInsideAdvanceInDueOrderNeverEarly) {
  ManualClock clock;
  FiredLog fired;
  clock.Schedule(0.5, fired.Recorder(clock, "a"));
  clock.Schedule(0.25, fired.Recorder(clock, "b"));
  clock.Schedule(0.5, fired.Recorder(clock, "c"));  // ties with "a": scheduling order
  clock.Schedule(2.0, fired.Recorder(clock, "d"));
  clock.Schedule(0.0, fired.Recorder(clock, "now"));

  struct Step {
    double advance;
    std::vector<std::string> fired;
    std::vector<double> firedAt;  // Now() inside each callback
  };
  // The clock stands at 0, 0.25, 0.4999, 0.5, 10.5 and 11.5 after the successive steps.
  const std::vector<Step> steps = {
      {0.0, {"now"}, {0.0}},               // a zero delay waits for the next Advance, even of 0
      {0.25, {"b"}, {0.25}},               // exactly at its time
      {0.2499, {}, {}},                    // just short of 0.5
      {0.0001, {"a", "c"}, {0.5, 0.5}},    // reaching 0.5
      {10.0, {"d"}, {2.0}},                // one long step: Now() stands at the due time
      {1.0, {}, {}},
  };
  for (const auto& step : steps) {
    // Emptied by assignment, since the scheduled recorders hold the address of this object; each
    // step then sees its own firings alone.
    fired = {};
    clock.Advance(step.advance);
    EXPECT_EQ(fired.names, step.fired) << "advancing to " << clock.Now();
    // Compared exactly: a callback must see the due time itself, not a sum of steps that is off by
    // a rounding error.
    EXPECT_EQ(fired.times, step.firedAt) << "advancing to " << clock.Now();
  }
  EXPECT_DOUBLE_EQ(clock.Now(), 11.5);
}

TEST(ManualClock, DelayCountsFromTheTimeOfScheduling) {
  ManualClock clock;
  clock.Advance(0.3);
  bool fired = false;
  clock.Schedule(0.2, [&] { fired = true; });
  // The timer is due at 0.3 + 0.2 = 0.5, and this step ends at 0.4999.
  clock.Advance(0.1999);
  EXPECT_FALSE(fired);
  clock.Advance(0.0001);
  EXPECT_TRUE(fired);
}

TEST(ManualClock, RepeatedSmallStepsLandExactlyOnTheDueTime) {
  ManualClock clock;
  int firedAtStep = 0;
  int step = 0;
  clock.Schedule(1.0, [&] { firedAtStep = step; });
  // Ten additions of 0.1 in doubles give 0.9999999999999999, yet the timer must fire in step 10
  // and Now() must equal 1.0. The counter is declared outside the loop because the callback reads
  // it by reference.
  for (step = 1; step <= 10; ++step) clock.Advance(0.1);
  EXPECT_EQ(firedAtStep, 10);
  EXPECT_EQ(clock.Now(), 1.0);
}

TEST(ManualClock, CancelReportsWhetherTheTimerWasStillPending) {
  ManualClock clock;
  int fired = 0;
  const TimerId early = clock.Schedule(1.0, [&] { ++fired; });
  // Adds 100 so that a wrong firing would show as 101 instead of 1.
  const TimerId cancelled = clock.Schedule(1.0, [&] { fired += 100; });
  EXPECT_TRUE(clock.Cancel(cancelled));
  EXPECT_FALSE(clock.Cancel(cancelled));
  clock.Advance(5.0);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(clock.Cancel(early));  // already fired
  // An id that did not come from Schedule is answered with false, not with an error.
  EXPECT_FALSE(clock.Cancel(TimerId{12345}));
}

TEST(ManualClock, CallbacksScheduleAndCancelTimersWithinTheSameAdvance) {
  ManualClock clock;
  FiredLog fired;
  // Declared ahead of the first callback, which captures it by reference; its id is filled in
  // below, before Advance runs anything.
  TimerId doomed = 0;
  clock.Schedule(1.0, [&] {
    fired.Recorder(clock, "first")();
    clock.Schedule(0.5, fired.Recorder(clock, "chained"));  // due at 1.5: inside this Advance
    clock.Schedule(5.0, fired.Recorder(clock, "later"));    // due at 6.0: not
    clock.Cancel(doomed);
  });
  doomed = clock.Schedule(1.2, fired.Recorder(clock, "doomed"));

  // Runs "first" at 1.0, which cancels "doomed" before its time of 1.2, then "chained" at 1.5.
  clock.Advance(2.0);
  EXPECT_EQ(fired.names, (std::vector<std::string>{"first", "chained"}));
  EXPECT_EQ(fired.times, (std::vector<double>{1.0, 1.5}));
  // Goes from 2.0 to 6.0, exactly when "later" is due.
  clock.Advance(4.0);
  EXPECT_EQ(fired.names.back(), "later");
}

TEST(ManualClock, ExceptionInACallbackIsLoggedAndLaterTimersStillFire) {
  ScopedLogCapture capture;
  ManualClock clock;
  bool laterFired = false;
  clock.Schedule(1.0, [] { throw std::runtime_error("timer broke"); });
  clock.Schedule(2.0, [&] { laterFired = true; });
  clock.Advance(3.0);
  EXPECT_TRUE(laterFired);
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"timer broke"});
}

TEST(ManualClock, WaitUntilAdvancesOnlyForward) {
  ManualClock clock;
  bool fired = false;
  clock.Schedule(1.5, [&] { fired = true; });
  clock.WaitUntil(2.0);
  EXPECT_EQ(clock.Now(), 2.0);
  EXPECT_TRUE(fired);
  // A target already passed leaves the time where it is.
  clock.WaitUntil(1.0);
  EXPECT_EQ(clock.Now(), 2.0);
}

TEST(ManualClock, UtcMovesWithAdvance) {
  ManualClock clock;
  const auto start = std::chrono::sys_days{std::chrono::year{2024} / 3 / 1} + 12h;
  // Time advanced before SetUtc must not count: SetUtc fixes the UTC time of the present moment,
  // and the later 90.5 s are added to that.
  clock.Advance(3.0);
  clock.SetUtc(start);
  EXPECT_EQ(clock.UtcNow(), start);
  clock.Advance(90.5);
  EXPECT_EQ(clock.UtcNow(), start + 90s + 500ms);
}

TEST(ManualClock, AdvancingBackwardsIsRefused) {
  ManualClock clock;
  EXPECT_THROW(clock.Advance(-0.1), std::invalid_argument);
  // A refused step leaves the time unchanged.
  EXPECT_EQ(clock.Now(), 0.0);
}

// The real clock's timer thread: waits are bounded futures, never sleeps.
constexpr auto kGenerous = 10s;

#if VQ_THREADS

TEST(RealClock, TimerFiresOnTheClocksThreadNotBeforeItsTime) {
  RealClock clock;
  std::promise<std::pair<double, std::thread::id>> fired;
  // Read before scheduling, so the timer's due time cannot be earlier than scheduledAt + 0.02.
  const double scheduledAt = clock.Now();
  clock.Schedule(0.02, [&] { fired.set_value({clock.Now(), std::this_thread::get_id()}); });
  auto future = fired.get_future();
  ASSERT_EQ(future.wait_for(kGenerous), std::future_status::ready);
  const auto [firedAt, thread] = future.get();
  EXPECT_GE(firedAt, scheduledAt + 0.02);
  EXPECT_NE(thread, std::this_thread::get_id());
}

TEST(RealClock, CancelledTimerNeverFires) {
  RealClock clock;
  std::atomic<bool> cancelledFired = false;
  const TimerId cancelled = clock.Schedule(0.1, [&] { cancelledFired = true; });
  std::promise<void> later;
  const TimerId laterId = clock.Schedule(0.1, [&] { later.set_value(); });
  EXPECT_TRUE(clock.Cancel(cancelled));
  // Timers fire in due order on one thread, so once the later one has, the cancelled one would have.
  ASSERT_EQ(later.get_future().wait_for(kGenerous), std::future_status::ready);
  EXPECT_FALSE(cancelledFired);
  EXPECT_FALSE(clock.Cancel(laterId));
}

TEST(RealClock, ExceptionInACallbackIsLoggedAndTheThreadGoesOn) {
  ScopedLogCapture capture;
  RealClock clock;
  std::promise<void> after;
  clock.Schedule(0.0, [] { throw std::runtime_error("real timer broke"); });
  clock.Schedule(0.01, [&] { after.set_value(); });
  ASSERT_EQ(after.get_future().wait_for(kGenerous), std::future_status::ready);
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"real timer broke"});
}

TEST(RealClock, RunDueTimersLeavesTheTimersToTheClocksThread) {
  RealClock clock;
  std::promise<std::thread::id> fired;
  clock.Schedule(0.0, [&] { fired.set_value(std::this_thread::get_id()); });
  // The timer is due at once, yet this call must not run it on the test's thread.
  clock.RunDueTimers();
  auto future = fired.get_future();
  ASSERT_EQ(future.wait_for(kGenerous), std::future_status::ready);
  EXPECT_NE(future.get(), std::this_thread::get_id());
}

#else

TEST(RealClock, WithoutThreadsDueTimersFireOnTheCallerInDueOrderWhenAsked) {
  ScopedLogCapture capture;
  RealClock clock;
  std::vector<std::string> fired;
  clock.Schedule(3600.0, [&] { fired.push_back("an hour on"); });
  clock.Schedule(0.0, [&] {
    fired.push_back("first");
    clock.Schedule(0.0, [&] { fired.push_back("scheduled by the first"); });
  });
  const TimerId cancelled = clock.Schedule(0.0, [&] { fired.push_back("cancelled"); });
  clock.Schedule(0.0, [] { throw std::runtime_error("real timer broke"); });
  // A negative delay does not put the timer ahead of those scheduled before it: it fires after
  // "first", as one due at once would.
  clock.Schedule(-1.0, [&] { fired.push_back("last"); });
  EXPECT_TRUE(clock.Cancel(cancelled));
  EXPECT_TRUE(fired.empty()) << "no thread fires them";
  // The timer added by "first" waits for the next call, even with a zero delay, and the exception
  // in between does not keep "last" from firing.
  clock.RunDueTimers();
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "last"}));
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"real timer broke"});
  clock.RunDueTimers();
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "last", "scheduled by the first"}));
  // The hour-long timer is the one left; the bound of 3000 gives wide room below 3600.
  EXPECT_GT(*clock.NextTimerDue(), 3000.0);
}

#endif

TEST(RealClock, WaitUntilReturnsNoEarlierThanAsked) {
  RealClock clock;
  const double target = clock.Now() + 0.01;
  clock.WaitUntil(target);
  EXPECT_GE(clock.Now(), target);
}

TEST(RealClock, DestroyingWithPendingTimersJoinsCleanly) {
  // Declared outside the block so that it outlives the clock and can be read after the clock is
  // gone.
  std::atomic<bool> fired = false;
  {
    RealClock clock;
    // Due in an hour: leaving the block must neither wait for it nor run it.
    clock.Schedule(3600.0, [&] { fired = true; });
  }
  EXPECT_FALSE(fired);
}

}  // namespace
}  // namespace engine
