/*
 * Finds the splash view in Init and forwards later calls to it. The view is held by a weak
 * reference, so LiveView checks it on each call and returns null after logging when it is gone.
 */
#include "flow/splash.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace flow {

void SimpleSplash::Awake() { world().DontDestroyOnLoad(gameObject()); }

void SimpleSplash::Show(std::function<void()> onComplete, float) {
  gameObject().SetActive(true);
  if (onComplete) onComplete();
}

void SimpleSplash::Remove(std::function<void()> onComplete, float) {
  gameObject().SetActive(false);
  // Runs before Remove returns, with the object already inactive.
  if (onComplete) onComplete();
}

void Splash::Init() {
  view = world->FindObjectOfType<SplashView>(true);
  if (auto* found = LiveView("initialise")) found->Init();
}

SplashView* Splash::LiveView(const char* operation) const {
  if (!view) engine::Log::Error("There is no splash view to {0}", operation);
  return view.Get();
}

void Splash::Show(std::function<void()> onComplete, float durationSeconds) {
  if (auto* found = LiveView("show")) found->Show(std::move(onComplete), durationSeconds);
}

void Splash::Remove(std::function<void()> onComplete, float durationSeconds) {
  // Without a view onComplete is dropped, so a command waiting on it stays retained.
  if (auto* found = LiveView("remove")) found->Remove(std::move(onComplete), durationSeconds);
}

}  // namespace flow
