#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/loop/frame_phase.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/loop/routine_scheduler.h"
#include "engine/loop/time.h"

namespace engine {

class Clock;

// The frame loop. One frame, in order: advance time → fixed steps (FixedUpdate, physics step,
// contacts, then routines waiting for a physics step, once per step) → input → pending Starts →
// Update → routines → main-thread queue → tweens → LateUpdate → camera blending → render →
// end of frame, frame count + 1. Subsystems plug into the stages with AddPhaseHandler.
// Main thread only; the loop binds its main-thread queue to the thread that creates it.
class Loop {
 public:
  using HandlerId = std::uint64_t;

  explicit Loop(Clock& clock);
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  Time& time() { return frameTime; }
  const Time& time() const { return frameTime; }
  Clock& clock() { return frameClock; }
  RoutineScheduler& routines() { return scheduler; }
  MainThreadQueue& mainThreadQueue() { return queue; }

  // Handlers of a stage run in the order added. One added while its stage runs first runs the
  // next time; one removed never runs again.
  HandlerId AddPhaseHandler(FramePhase phase, std::function<void()> handler);
  void RemovePhaseHandler(HandlerId id);

  // Runs one frame at the clock's current time.
  void RunFrame();
  // Waits for the next frame's time on the clock, then runs it, unless the application is
  // paused and may not run in the background. Returns whether a frame ran.
  bool Tick();
  // Ticks until Quit() or until `maxFrames` frames have run (negative: no limit); then tells the
  // quit listeners. Returns the number of frames run.
  int Run(int maxFrames = -1);

  // For a loop on the manual clock that must not spin while it waits on the outside world: before
  // a frame with no frame work, Tick calls `wait` with the longest the frame may take (the
  // maximum frame delta, so game time keeps pace with the clock). A wait that moved the clock on
  // returns true; the frame then runs at the clock's new time, or at its usual time if that is
  // later, so a brief wait never shortens a frame.
  void SetIdleWait(std::function<bool(double maxSeconds)> wait) { idleWait = std::move(wait); }
  // A subsystem's answer to "is there work for the next frame?"; any true answer keeps Tick
  // from waiting idle. One added while the probes are asked answers from the next question; one
  // removed is never asked again.
  HandlerId AddBusyProbe(std::function<bool()> busy);
  void RemoveBusyProbe(HandlerId id);
  // Work posted to the main thread, a routine needing the coming frames, or a busy probe's.
  bool HasFrameWork();

  int targetFrameRate() const { return targetFps; }
  void SetTargetFrameRate(int framesPerSecond) { targetFps = framesPerSecond; }  // <= 0: 60
  bool runInBackground() const { return background; }
  void SetRunInBackground(bool value) { background = value; }

  bool paused() const { return isPaused; }
  void SetPaused(bool value);  // tells the pause listeners when the state changes
  void AddPauseListener(std::function<void(bool paused)> listener);

  void Quit() { quitting = true; }  // the loop stops after the current frame
  bool quitRequested() const { return quitting; }
  void AddQuitListener(std::function<void()> listener);
  // Tells the quit listeners, once. Run does it as it stops; a driver that ticks the loop itself
  // calls it when it is done with the loop.
  void NotifyQuit();

 private:
  struct Handler {
    HandlerId id;
    std::function<void()> run;
  };
  struct BusyProbe {
    HandlerId id;
    std::function<bool()> busy;
  };

  void RunPhase(FramePhase phase);
  void AdvanceTime();
  void RunFixedSteps();
  double FrameInterval() const;

  Clock& frameClock;
  Time frameTime;
  RoutineScheduler scheduler;
  MainThreadQueue queue;
  std::array<std::vector<Handler>, kFramePhaseCount> handlers;
  HandlerId nextHandlerId = 1;
  double lastFrameClock = 0;
  double nextFrameDue = 0;
  int targetFps = 60;
  bool background = false;
  bool isPaused = false;
  bool quitting = false;
  bool quitNotified = false;
  std::vector<std::function<void(bool)>> pauseListeners;
  std::vector<std::function<void()>> quitListeners;
  std::function<bool(double)> idleWait;
  std::vector<BusyProbe> busyProbes;
  bool askingProbes = false;  // removed probes stay in the list, emptied, while it is walked
};

}  // namespace engine
