#pragma once

#include "engine/loop/loop.h"

namespace engine {

class RealClock;
class ThreadPool;

// Gives a build without threads its background: at the end of every frame the wall clock's due
// timers fire and the pool's queued work runs, on the main thread, and queued pool work counts as
// frame work, so a loop on the manual clock never sleeps idle while it waits (nothing else would
// run it). In a threaded build both calls return at once and the probe says no. Unhooks itself
// when it goes; the pool and the clock must outlive it.
class InlineWorkPump {
 public:
  InlineWorkPump(Loop& loop, ThreadPool& pool, RealClock& wallClock);
  InlineWorkPump(const InlineWorkPump&) = delete;
  InlineWorkPump& operator=(const InlineWorkPump&) = delete;
  ~InlineWorkPump();

 private:
  Loop& loop;
  Loop::HandlerId frameEnd;
  Loop::HandlerId busyProbe;
};

}  // namespace engine
