#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#if !defined(VQ_THREADS)
#error "VQ_THREADS (1 or 0) comes with engine_loop: link it"
#endif
#if VQ_THREADS
#include <condition_variable>
#include <thread>
#endif

namespace engine {

using TimerId = std::uint64_t;

// Real time for the game: a monotonic "now", UTC, frame pacing and one-shot timers.
// Time is kept in whole nanoseconds so that sums of the same step (0.1 s ten times) land exactly
// on the time a timer asked for; the API speaks seconds.
class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual ~Clock() = default;

  // Seconds since the clock was made; never goes back. Readable from any thread.
  double Now() const;
  // The calendar time now.
  virtual std::chrono::system_clock::time_point UtcNow() const = 0;
  // Frame pacing: returns once Now() >= `seconds`.
  virtual void WaitUntil(double seconds) = 0;

  // Calls `callback` once Now() >= (Now() when scheduled) + `delaySeconds` (<= 0: at the next
  // chance). Timers due at the same time fire in scheduling order. Thread-safe.
  TimerId Schedule(double delaySeconds, std::function<void()> callback);
  // Removes a timer that has not fired yet; true if it was still pending. Thread-safe.
  bool Cancel(TimerId id);
  // When, in Now()'s seconds, the earliest pending timer is due; none when no timer is pending.
  std::optional<double> NextTimerDue() const;

 protected:
  using Ticks = std::chrono::nanoseconds;

  struct DueTimer {
    Ticks due;  // since the clock was made
    std::function<void()> callback;
  };

  // Seconds as ticks: non-positive and NaN give zero; waits beyond about 31 years are capped.
  static Ticks ToTicks(double seconds);
  // Time since the clock was made.
  virtual Ticks Elapsed() const = 0;
  // Told after a timer was added, with no lock held.
  virtual void OnScheduled() {}
  // Removes and returns the earliest timer due at or before `now`, of those scheduled up to the
  // one numbered `newest`.
  std::optional<DueTimer> TakeDue(Ticks now, TimerId newest = std::numeric_limits<TimerId>::max());
  // The number of the timer scheduled last.
  TimerId NewestTimer() const;
  // When the earliest pending timer is due.
  std::optional<Ticks> NextDue() const;
  // Runs a timer's callback; an exception is logged, never passed on.
  static void Fire(const std::function<void()>& callback);

 private:
  using Key = std::pair<Ticks, TimerId>;  // due time, then scheduling order

  mutable std::mutex timerMutex;
  TimerId lastId = 0;
  std::map<Key, std::function<void()>> timers;
  std::map<TimerId, Ticks> dueById;
};

// The wall clock (steady_clock). Timers fire on a timer thread of the clock's own, started at the
// first Schedule; timers still pending when the clock is destroyed never fire. A build without
// threads (VQ_THREADS=0) has no timer thread: due timers fire when RunDueTimers is called.
class RealClock : public Clock {
 public:
  RealClock();
  ~RealClock() override;  // stops and joins the timer thread

  std::chrono::system_clock::time_point UtcNow() const override;
  void WaitUntil(double seconds) override;  // sleeps

  // Without threads: fires, on the calling thread and in due order, the timers due now; those
  // their callbacks schedule wait for the next call, even when due at once. With the timer thread
  // it does nothing.
  void RunDueTimers();

 private:
  Ticks Elapsed() const override;

  const std::chrono::steady_clock::time_point start;
#if VQ_THREADS
  void OnScheduled() override;
  void RunTimers();

  std::mutex threadMutex;
  std::condition_variable wake;
  bool stopping = false;
  std::thread timerThread;
#endif
};

// Time that moves only when told to: tests and headless simulation. Advance from one thread at a
// time; due timers fire on that thread, inside Advance.
class ManualClock : public Clock {
 public:
  ManualClock();  // Now() 0; UTC starts at the system's time now

  // Moves time forward by `seconds` (>= 0, else std::invalid_argument). Timers due by then fire
  // one by one in due order, Now() standing at each one's due time while it runs, so a timer
  // scheduled from a callback fires in the same Advance when it falls due within it.
  void Advance(double seconds);
  // Sets the calendar time now; it moves on with Advance.
  void SetUtc(std::chrono::system_clock::time_point utc);

  std::chrono::system_clock::time_point UtcNow() const override;
  void WaitUntil(double seconds) override;  // advances to `seconds` if that is later

 private:
  Ticks Elapsed() const override;
  void AdvanceTo(Ticks target);

  std::atomic<Ticks> elapsed{Ticks::zero()};
  std::atomic<std::chrono::system_clock::time_point> utcAtStart;  // UtcNow() minus Elapsed()
};

}  // namespace engine
