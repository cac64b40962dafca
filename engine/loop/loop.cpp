/*
 * Drives the game frame by frame: Run repeats Tick until it is told to quit or the frame limit is
 * reached, Tick paces against the clock, and RunFrame advances time, catches up the fixed steps
 * and goes through the phases in order. Time must advance first, since the fixed steps chase the
 * game time it sets. Handlers and probes can be removed while their list is being walked, so
 * removal then only blanks the entry and the walk erases it at its end.
 */
#include "engine/loop/loop.h"

#include <algorithm>
#include <utility>

#include "engine/loop/clock.h"
#include "engine/loop/task.h"

namespace engine {
namespace {

// Fixed steps catch game time up to within this much, so float steps of 1/60 s do not lose a
// step to rounding.
constexpr double kFixedStepTolerance = 1e-7;

}  // namespace

// Starting from the clock's present reading keeps time that passed before the loop existed out of
// the first frame's delta.
Loop::Loop(Clock& clock)
    : frameClock(clock), scheduler(frameTime, clock), lastFrameClock(clock.Now()),
      nextFrameDue(lastFrameClock) {
  queue.BindToCurrentThread();
  frameTime.realSeconds = lastFrameClock;
}

Loop::HandlerId Loop::AddPhaseHandler(FramePhase phase, std::function<void()> handler) {
  const HandlerId id = nextHandlerId++;
  handlers[static_cast<int>(phase)].push_back({id, std::move(handler)});
  return id;
}

// Blanks the entry without erasing it, since RunPhase may be walking the list by index; a handler
// removed earlier in the same pass is skipped.
void Loop::RemovePhaseHandler(HandlerId id) {
  for (auto& list : handlers)
    for (auto& handler : list)
      if (handler.id == id) handler.run = nullptr;
}

void Loop::RunPhase(FramePhase phase) {
  auto& list = handlers[static_cast<int>(phase)];
  // Handlers added during the pass lie beyond this count and wait for the phase's next run.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i)
    if (list[i].run) {
      auto run = list[i].run;  // the handler may add to the list, moving its elements
      run();
    }
  std::erase_if(list, [](const Handler& handler) { return !handler.run; });
}

void Loop::AdvanceTime() {
  const double now = frameClock.Now();
  // With a maximum of 0.25, a stall of 3 s adds 0.25 s and the rest is dropped, as lastFrameClock
  // still moves to `now`.
  const double elapsed = std::clamp(now - lastFrameClock, 0.0,
                                    static_cast<double>(frameTime.maximumDelta));
  lastFrameClock = now;
  frameTime.realSeconds = now;
  frameTime.unscaledDelta = static_cast<float>(elapsed);
  frameTime.unscaledSeconds += elapsed;
  const double scaled = elapsed * frameTime.scale;
  frameTime.frameDelta = static_cast<float>(scaled);
  frameTime.gameSeconds += scaled;
}

void Loop::RunFixedSteps() {
  const double step = frameTime.fixedDelta;
  // A zero step would never catch up with game time, and the loop below would not end.
  if (step <= 0) return;
  frameTime.inFixedStep = true;
  // With a step of 0.02, fixed time 0 and game time 0.05, two steps run; the remaining 0.01
  // carries over to a later frame.
  while (frameTime.fixedSeconds + step <= frameTime.gameSeconds + kFixedStepTolerance) {
    frameTime.fixedSeconds += step;
    RunPhase(FramePhase::FixedUpdate);
    RunPhase(FramePhase::PhysicsStep);
    RunPhase(FramePhase::Contacts);
    scheduler.NotePhysicsStep();
    scheduler.ResumePhysicsStepWaits();
  }
  frameTime.inFixedStep = false;
}

void Loop::RunFrame() {
  frameTime.inFrame = true;
  AdvanceTime();
  RunFixedSteps();
  RunPhase(FramePhase::Input);
  RunPhase(FramePhase::Start);
  RunPhase(FramePhase::Update);
  scheduler.ResumeFrameWaits();
  queue.Drain();
  RunPhase(FramePhase::Tweens);
  RunPhase(FramePhase::LateUpdate);
  RunPhase(FramePhase::CameraBlend);
  RunPhase(FramePhase::Render);
  RunPhase(FramePhase::EndOfFrame);
  ReportUnobservedTaskFailures();
  ++frameTime.frames;
  frameTime.inFrame = false;
}

double Loop::FrameInterval() const { return 1.0 / (targetFps > 0 ? targetFps : 60); }

Loop::HandlerId Loop::AddBusyProbe(std::function<bool()> busy) {
  const HandlerId id = nextHandlerId++;
  busyProbes.push_back({id, std::move(busy)});
  return id;
}

void Loop::RemoveBusyProbe(HandlerId id) {
  for (auto& probe : busyProbes)
    if (probe.id == id) probe.busy = nullptr;
  if (!askingProbes) std::erase_if(busyProbes, [](const BusyProbe& probe) { return !probe.busy; });
}

bool Loop::HasFrameWork() {
  if (queue.HasWork() || scheduler.HasRoutinesNeedingFrames()) return true;
  // A probe may itself end up here, so only the outermost call erases blanked probes.
  const bool outerAsking = std::exchange(askingProbes, true);
  bool busy = false;
  const size_t count = busyProbes.size();  // a probe may add another, moving the elements
  for (size_t i = 0; i < count && !busy; ++i)
    if (auto probe = busyProbes[i].busy) busy = probe();
  askingProbes = outerAsking;
  if (!askingProbes) std::erase_if(busyProbes, [](const BusyProbe& probe) { return !probe.busy; });
  return busy;
}

bool Loop::Tick() {
  const double interval = FrameInterval();
  // Counted from the previous due time, so one slightly late frame does not delay those after it.
  nextFrameDue += interval;
  // After a stall, pace from now instead of running a burst of frames to catch up.
  if (nextFrameDue < frameClock.Now() - interval) nextFrameDue = frameClock.Now();
  // An idle wait only ever makes a frame longer: a brief one leaves the simulation's steps as
  // they were.
  if (idleWait && !HasFrameWork() && idleWait(frameTime.maximumDelta))
    nextFrameDue = std::max(nextFrameDue, frameClock.Now());
  frameClock.WaitUntil(nextFrameDue);
  // Tested after the wait, so a paused loop keeps its pace instead of spinning.
  if (isPaused && !background) return false;
  RunFrame();
  return true;
}

int Loop::Run(int maxFrames) {
  int frames = 0;
  // Ticks skipped by a pause do not count towards maxFrames.
  while (!quitting && (maxFrames < 0 || frames < maxFrames))
    if (Tick()) ++frames;
  NotifyQuit();
  return frames;
}

void Loop::SetPaused(bool value) {
  if (value == isPaused) return;
  isPaused = value;
  for (const auto& listener : pauseListeners) listener(value);
}

void Loop::AddPauseListener(std::function<void(bool)> listener) {
  pauseListeners.push_back(std::move(listener));
}

void Loop::AddQuitListener(std::function<void()> listener) {
  quitListeners.push_back(std::move(listener));
}

void Loop::NotifyQuit() {
  if (quitNotified) return;
  // Set before the listeners run, so one that leads back here does not notify them twice.
  quitNotified = true;
  for (const auto& listener : quitListeners) listener();
}

}  // namespace engine
