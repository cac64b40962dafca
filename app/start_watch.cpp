/*
 * Watches the start of the game through signals and quits the loop as soon as the start has
 * failed.
 */
#include "app/start_watch.h"

#include <fmt/core.h>

#include "app/exit_signals.h"
#include "core/modules/app_context.h"
#include "core/modules/start_app.h"
#include "engine/loop/loop.h"

namespace vorpelquist {

void StartWatch::Attach(core::AppContext& context) {
  if (!context.modulesInstalled()) {
    Fail("the modules failed their checks, so nothing was installed and the game cannot start");
    return;
  }
  auto& binder = context.injectionBinder();
  // The listener captures the shared cell, not this: the destructor sets the cell to null, and a
  // late signal then finds no watch.
  ListenOnce("GameSceneLoaded", binder, [self = self] {
    if (auto* watch = *self) watch->started = true;
  });
  if (binder.HasBinding<core::StartAppStopped>())
    binder.GetInstance<core::StartAppStopped>()->AddOnce([self = self](const std::string& command) {
      if (auto* watch = *self) watch->Fail(fmt::format("the start stopped at {}", command));
    });
}

void StartWatch::GameQuit() {
  if (!started) Fail("the game quit before it had started");
}

void StartWatch::Fail(std::string reason) {
  // The first reason stays, so the quit it causes cannot replace it.
  if (!why) why = std::move(reason);
  loop.Quit();
}

}  // namespace vorpelquist
