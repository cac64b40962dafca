/*
 * Checks how a wait for the remote values ends: by the fetch, by its failure or by a time-out,
 * whichever comes first. A test passes WaitFor a delay it can end by hand and finishes the
 * service's fetch separately, so it chooses the order of the two. Once a time-out is declared, a
 * later answer must be dropped and the defaults stand; once the fetch is handled, the delay's end
 * must change nothing if the values are loaded. The last test lets both ends race on two threads
 * many times over.
 */
#include <atomic>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "configs/fetching/config_fetcher.h"
#include "engine/log/capture.h"
#include "engine/loop/awaiters.h"
#include "engine/loop/clock.h"
#include "engine/loop/thread_pool.h"
#include "tests/configs/fetching/fake_config_service.h"

namespace configs {
namespace {

using engine::LogLevel;
using testing::FakeConfigService;
using testing::SetWhenFinished;
using testing::Signal;
using testing::TaskGate;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using Texts = std::vector<std::string>;

const std::string kTimeOut = "Configs fetching timeout reached.";

// Wraps the awaitable delay in a task, the form WaitFor takes. The clock is held by reference and
// must outlive the task.
engine::Task<void> RealDelay(engine::Clock& clock, double seconds) {
  co_await engine::Delay(clock, seconds, nullptr);
}

// Every test here begins with the fetch started and unanswered. Only speed has a remote value, so
// names shows what a default looks like after each outcome.
class ConfigFetcherWaitTest : public ::testing::Test {
 protected:
  ConfigFetcherWaitTest() {
    fetcher.SetDefault({{"speed", "local speed"}, {"names", "local names"}});
    fetcher.StartFetching();
  }

  engine::ScopedLogCapture capture;
  std::shared_ptr<FakeConfigService> service =
      std::make_shared<FakeConfigService>(ConfigPairs{{"Speed", "remote speed"}});
  ConfigFetcher fetcher{service};
  TaskGate delay;
};

TEST_F(ConfigFetcherWaitTest, AFetchInTimeEndsTheWaitAndTheDelayEndingLaterChangesNothing) {
  auto wait = fetcher.WaitFor(delay.Task());
  EXPECT_FALSE(wait.IsDone());
  service->fetch.Finish();
  EXPECT_TRUE(wait.IsDone());
  delay.Finish();
  EXPECT_THAT(capture->Texts(LogLevel::Warning), IsEmpty());
  EXPECT_EQ(fetcher.GetConfigOf("speed"), "remote speed");
}

TEST_F(ConfigFetcherWaitTest, AnAnswerAfterTheWaitIsIgnoredAndTheDefaultsAreRead) {
  engine::RealClock clock;
  auto waited = std::make_shared<Signal>();
  auto watcher = SetWhenFinished(fetcher.WaitFor(RealDelay(clock, 0.2)), waited);
  ASSERT_TRUE(waited->WaitFor());  // ended on the clock's timer thread

  EXPECT_EQ(capture->Texts(LogLevel::Warning), Texts{kTimeOut});
  // Not loaded yet, since the fetch itself is still out, but the time-out has already opened the
  // defaults to reads.
  EXPECT_FALSE(fetcher.IsLoaded());
  EXPECT_EQ(fetcher.GetConfigOf("speed"), "local speed");

  // The late answer is reported as an error with timedOut set, and handling it is what turns
  // IsLoaded to true.
  service->fetch.Finish();
  EXPECT_EQ(capture->Texts(LogLevel::Error),
            Texts{"Remote config loading error: canceled = False, faulted = False, timedOut = True"});
  EXPECT_THAT(service->Calls(), IsEmpty());  // neither activated nor read
  EXPECT_TRUE(fetcher.IsLoaded());           // with its defaults
  EXPECT_EQ(fetcher.GetAllConfigPairs(), (ConfigPairs{{"speed", "local speed"}, {"names", "local names"}}));
  EXPECT_EQ(capture->Texts(LogLevel::Warning), Texts{kTimeOut});
}

// Reading a large answer takes a while: the time-out must still end the wait while it is read.
TEST_F(ConfigFetcherWaitTest, ATimeOutWhileTheAnswerIsReadEndsTheWaitThenAndTheAnswerIsDropped) {
  auto waited = std::make_shared<Signal>();
  auto watcher = SetWhenFinished(fetcher.WaitFor(delay.Task()), waited);
  std::thread timeOut;
  bool endedDuringRead = false;
  // Runs on the thread that finishes the fetch, in the middle of reading the answer. Blocking here
  // holds the read open while another thread ends the delay. If the time-out had to wait for the
  // read, the signal would not come within the five seconds and endedDuringRead would stay false.
  service->onRead = [&] {
    // Once the thread has been started it is joinable, so further reads pass straight through and
    // the delay is ended only once.
    if (timeOut.joinable()) return;
    timeOut = std::thread([this] { delay.Finish(); });
    endedDuringRead = waited->WaitFor(std::chrono::seconds(5));
  };
  service->fetch.Finish();
  // Joined before the checks, and needed in any case: destroying a thread that is still joinable
  // ends the program.
  timeOut.join();

  EXPECT_TRUE(endedDuringRead);
  EXPECT_THAT(capture->Texts(LogLevel::Warning), ::testing::ElementsAre(kTimeOut));
  EXPECT_TRUE(fetcher.IsLoaded());
  EXPECT_EQ(fetcher.GetConfigOf("speed"), "local speed");
}

TEST_F(ConfigFetcherWaitTest, AfterAFetchThatFailedAtOnceTheWaitDoesNotWait) {
  service->fetch.Finish(std::make_exception_ptr(std::runtime_error("no network")));
  // The failure was handled inside Finish, and the defaults count as loaded, so the wait that
  // follows has nothing to wait for.
  ASSERT_TRUE(fetcher.IsLoaded());
  auto wait = fetcher.WaitFor(delay.Task());
  EXPECT_TRUE(wait.IsDone());
  EXPECT_THAT(capture->Texts(LogLevel::Info), Contains("Configs are already loaded, not waiting."));
  EXPECT_EQ(fetcher.GetConfigOf("Speed"), "local speed");
  delay.Finish();
  EXPECT_THAT(capture->Texts(LogLevel::Warning), IsEmpty());
}

// With no defaults, a failed fetch ends the wait but leaves the table closed. The delay is still
// watched after that: when it ends, the table opens with nothing in it, and the same read now
// fails because the key is missing.
TEST(ConfigFetcherWithoutDefaults, AFailedFetchEndsTheWaitAndTheTimeOutStillMakesTheTableReadable) {
  engine::ScopedLogCapture capture;
  auto service = std::make_shared<FakeConfigService>();
  ConfigFetcher fetcher(service);
  fetcher.StartFetching();
  service->fetch.Finish(std::make_exception_ptr(std::runtime_error("no network")));

  TaskGate delay;
  auto wait = fetcher.WaitFor(delay.Task());
  EXPECT_TRUE(wait.IsDone());
  EXPECT_THAT(capture->Texts(LogLevel::Info), Not(Contains("Configs are already loaded, not waiting.")));
  EXPECT_THROW(fetcher.GetConfigOf("speed"), std::logic_error);

  delay.Finish();
  EXPECT_EQ(capture->Texts(LogLevel::Warning), Texts{kTimeOut});
  EXPECT_THROW(fetcher.GetConfigOf("speed"), ConfigKeyNotFound);
}

// The values are read before the thread is joined, so Wait alone must guarantee that they are
// stored. The fetch may finish before or after Wait is entered, and both must work.
TEST_F(ConfigFetcherWaitTest, WaitReturnsOnceAFetchFinishedOnAnotherThreadHasStoredItsValues) {
  std::thread answer([this] { service->fetch.Finish(); });
  fetcher.Wait();
  EXPECT_TRUE(fetcher.IsLoaded());
  EXPECT_EQ(fetcher.GetConfigOf("speed"), "remote speed");
  answer.join();
}

// Counts the time-out's warnings the moment they are logged, while it is listening.
class TimeOutWatch : public engine::LogSink {
 public:
  TimeOutWatch() = default;
  TimeOutWatch(const TimeOutWatch&) = delete;
  TimeOutWatch& operator=(const TimeOutWatch&) = delete;

  void Write(const engine::LogEntry& entry) override {
    if (entry.level == LogLevel::Warning && entry.text == kTimeOut) timeOuts.fetch_add(1);
  }
  // Atomic because the warning is logged on whichever thread ends the delay, while the test reads
  // and resets the count on its own.
  std::atomic<int> timeOuts{0};
};

// Ties the sink's registration to a scope, so it is removed again even when a failed assertion
// leaves the test early.
class ListeningTimeOutWatch {
 public:
  ListeningTimeOutWatch() { engine::Log::AddSink(watch); }
  ~ListeningTimeOutWatch() { engine::Log::RemoveSink(watch); }
  TimeOutWatch* operator->() const { return watch.get(); }

 private:
  std::shared_ptr<TimeOutWatch> watch = std::make_shared<TimeOutWatch>();
};

// The late answer and the time-out race on two pool threads. Whichever wins, the service is never
// read once the time-out has been declared, and every read sees one whole table: all the remote
// values if the answer won, all the defaults if the time-out did.
TEST(ConfigFetcherRace, TheAnswerAndTheTimeOutDecideOnceAndReadersSeeOneWholeTable) {
  // Both keys differ between the two tables, so a read that mixed them would match neither
  // expected list.
  const ConfigPairs defaults = {{"speed", "local speed"}, {"names", "local names"}};
  const ConfigPairs answer = {{"speed", "remote speed"}, {"names", "remote names"}};
  const Texts localValues = {"local speed", "local names"};
  const Texts remoteValues = {"remote speed", "remote names"};
  ListeningTimeOutWatch watch;
  // Two threads are required: each job blocks at the latch until the other arrives, and with a
  // single thread the first would wait forever.
  engine::ThreadPool pool(2);
  int timedOut = 0;

  for (int round = 0; round < 2000; ++round) {
    SCOPED_TRACE(round);
    // The watch serves all rounds. Both jobs of the previous round have signalled their end by
    // now, so no warning of theirs can arrive after this reset.
    watch->timeOuts = 0;
    auto service = std::make_shared<FakeConfigService>(answer);
    ConfigFetcher fetcher(service);
    fetcher.SetDefault(defaults);
    fetcher.StartFetching();
    // Shared with the jobs, as are the service, latch and signals, because a failed assertion can
    // leave the round while a job is still using them.
    auto delay = std::make_shared<TaskGate>();
    auto waited = std::make_shared<Signal>();
    auto watcher = SetWhenFinished(fetcher.WaitFor(delay->Task()), waited);

    auto go = std::make_shared<std::latch>(2);
    auto answered = std::make_shared<Signal>();
    auto delayEnded = std::make_shared<Signal>();
    pool.Submit([go, answered, service] {
      go->arrive_and_wait();
      service->fetch.Finish();
      answered->Set();
    });
    pool.Submit([go, delayEnded, delay] {
      go->arrive_and_wait();
      delay->Finish();
      delayEnded->Set();
    });

    ASSERT_TRUE(waited->WaitFor());
    // Read at once, as the start-up does, while the losing side may still be running.
    const Texts seen = {fetcher.GetConfigOf("speed"), fetcher.GetConfigOf("names")};
    // The winner is judged only after both jobs are done. By then the warning, if there was one,
    // has been counted, and the loser has had its chance to change the table.
    ASSERT_TRUE(answered->WaitFor());
    ASSERT_TRUE(delayEnded->WaitFor());
    fetcher.Wait();
    const Texts settled = {fetcher.GetConfigOf("speed"), fetcher.GetConfigOf("names")};

    ASSERT_LE(watch->timeOuts.load(), 1);
    const bool wasTimedOut = watch->timeOuts.load() == 1;
    // Counted for the record only. The scheduler decides how the rounds split, so no share is
    // asserted.
    timedOut += wasTimedOut;
    ASSERT_EQ(seen, wasTimedOut ? localValues : remoteValues);
    // Reading again after the loser has finished shows that it did not alter values already handed
    // out.
    ASSERT_EQ(settled, seen);
    ASSERT_TRUE(fetcher.IsLoaded());
  }
  ::testing::Test::RecordProperty("timedOutRounds", timedOut);
}

}  // namespace
}  // namespace configs
