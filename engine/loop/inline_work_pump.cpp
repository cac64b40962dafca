#include "engine/loop/inline_work_pump.h"

#include "engine/loop/clock.h"
#include "engine/loop/thread_pool.h"

namespace engine {

InlineWorkPump::InlineWorkPump(Loop& loop, ThreadPool& pool, RealClock& wallClock)
    : loop(loop),
      // Timers first: the work a timer hands to the pool is done in the same gap between frames.
      frameEnd(loop.AddPhaseHandler(FramePhase::EndOfFrame,
                                    [&pool, &wallClock] {
                                      wallClock.RunDueTimers();
                                      pool.RunPending();
                                    })),
      busyProbe(loop.AddBusyProbe([&pool] { return pool.HasPending(); })) {}

InlineWorkPump::~InlineWorkPump() {
  loop.RemovePhaseHandler(frameEnd);
  loop.RemoveBusyProbe(busyProbe);
}

}  // namespace engine
