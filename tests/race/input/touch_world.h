#pragma once

#include <gtest/gtest.h>

#include "core/di/context.h"
#include "core/di/injection_binder.h"
#include "engine/input/finger_source.h"
#include "engine/input/touch_input.h"
#include "engine/loop/clock.h"
#include "engine/math/rect.h"
#include "engine/platform/platform.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "levels/level_signals.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/race/input/bind_game_input.h"

namespace race::testing_support {

// A world on a manual clock at 60 frames a second with the level's start signal and the game's
// input over real touch input. The screen is 1080x1920 px at 160 dpi, so scaled pixels are
// pixels; swipes count in its lower 60%.
class TouchWorldTest : public ::testing::Test {
 protected:
  TouchWorldTest() {
    platform.SetScreen(1080, 1920, engine::TouchInput::kReferenceDpi, engine::Rect(0, 0, 1080, 1920));
    resourceFolder.Write("Settings/ScreenInputSettingsData.json", R"({"swipeActiveZone": [0, 0.6]})");
    context.AttachTo(world);
    auto& binder = context.injectionBinder();
    binder.Bind<levels::LevelStarted>().ToSingleton();
    BindGameInput(binder, world, input, platform, resources);
  }

  void Frame() {
    clock.Advance(1.0 / 60);
    world.loop().RunFrame();
  }
  void LevelStarted() { context.injectionBinder().GetInstance<levels::LevelStarted>()->Dispatch(); }
  // A finger lands inside the band, then moves `dx` pixels across in the next frame.
  void Drag(float dx) {
    source.Press(1, {500, 300});
    Frame();
    source.Move(1, {500 + dx, 300});
    Frame();
    source.Release(1);
    Frame();
  }

  engine::ManualClock clock;
  engine::World world{clock};
  engine::testing::TempFolder dataFolder;
  engine::testing::TempFolder resourceFolder;
  engine::Platform platform{dataFolder.Path()};
  engine::Resources resources{resourceFolder.Path()};
  engine::TouchInput input{world.loop(), platform};
  engine::FingerSource source{input};
  di::Context context;
};

}  // namespace race::testing_support
