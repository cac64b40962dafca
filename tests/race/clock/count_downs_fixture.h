#pragma once

#include "core/async/async_tools.h"
#include "engine/loop/thread_pool.h"
#include "tests/race/clock/race_clock_fixture.h"

namespace race::testing {

// The clock test's world with a loaded scene and AsyncTools initialised on it, as the game has
// them once its first scene is in: the start lights wait on its real-time delay awaiter.
class CountDownsTest : public RaceClockTest {
 protected:
  CountDownsTest() {
    world.scenes().CreateScene("Game");
    core::AsyncTools::Initialize(world, pool);
  }
  ~CountDownsTest() override { core::AsyncTools::Shutdown(); }

  engine::ThreadPool pool{1};  // declared last: its leftover work runs while the world lives
};

}  // namespace race::testing
