/*
 * Passes the engine's pause and quit callbacks on to two signals shared by the whole program.
 */
#include "ads/pause_tracker.h"

#include "engine/log/log.h"

namespace ads {

di::Signal<bool>& PauseTracker::ApplicationPause() {
  // Made on first use, so listeners can subscribe before a tracker exists.
  static di::Signal<bool> signal;
  return signal;
}

di::Signal<>& PauseTracker::ApplicationQuitting() {
  static di::Signal<> signal;
  return signal;
}

void PauseTracker::OnApplicationPause(bool paused) {
  engine::Log::Info("Application paused <color=blue>{0}</color>", paused ? "True" : "False");
  ApplicationPause().Dispatch(paused);
}

void PauseTracker::OnApplicationQuit() { ApplicationQuitting().Dispatch(); }

}  // namespace ads
