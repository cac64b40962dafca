#pragma once

#include <algorithm>

#include <gtest/gtest.h>

#include "core/async/coroutiner_context_view.h"
#include "core/di/context.h"
#include "core/di/injection_binder.h"
#include "engine/loop/clock.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "levels/level_signals.h"
#include "race/clock/player_statistic.h"
#include "race/clock/timer.h"

namespace race::testing {

// The race's clock services bound as the game binds them, over a world on a manual clock, with
// the level signals they listen to and the main-loop service on a persistent object. The context
// is attached to the world, so the clock's views are injected from it.
class RaceClockTest : public ::testing::Test {
 protected:
  RaceClockTest() {
    context.AttachTo(world);
    auto& root = world.CreateInScene("Root", world.persistentScene());
    binder.Bind<core::ICoroutineProvider>().ToValue(root.AddComponent<core::CoroutinerContextView>());
    binder.Bind<engine::World>().ToValue(world);
    binder.Bind<engine::Clock>().ToValue(clock);
    binder.Bind<levels::LevelStarted>().ToSingleton();
    binder.Bind<levels::LevelEnded>().ToSingleton();
    binder.Bind<ITimer>().To<Timer>().ToSingleton();
    binder.Bind<IPlayerStatistic>().To<PlayerStatistic>().ToSingleton();
  }

  // Runs frames until `seconds` more have passed on the clock, at most 0.1 s a frame.
  void Pass(double seconds) {
    constexpr double kFrameSeconds = 0.1;
    while (seconds > 1e-9) {
      const double step = std::min(seconds, kFrameSeconds);
      clock.Advance(step);
      world.loop().RunFrame();
      seconds -= step;
    }
  }
  void LevelStarted() { binder.GetInstance<levels::LevelStarted>()->Dispatch(); }
  void LevelEnded() { binder.GetInstance<levels::LevelEnded>()->Dispatch(); }

  engine::ManualClock clock;
  engine::World world{clock};
  di::Context context;
  di::InjectionBinder& binder = context.injectionBinder();
};

}  // namespace race::testing
