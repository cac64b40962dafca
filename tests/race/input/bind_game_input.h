/*
 * Binds what the input tests need into a binder: the engine objects the caller passes in and the
 * three game input services that work on them.
 */
#pragma once

#include "core/di/injection_binder.h"
#include "engine/input/touch_input.h"
#include "engine/platform/platform.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "race/input/game_input.h"
#include "race/input/screen_input_settings.h"
#include "race/input/swipe_screen_input.h"

namespace race::testing_support {

// The game's input services over the engine's, as single instances.
inline void BindGameInput(di::InjectionBinder& binder, engine::World& world, engine::TouchInput& input,
                          engine::Platform& platform, engine::Resources& resources) {
  // ToValue binds the caller's own objects, so the services listen to the same touch input that a
  // test feeds, and later lookups of a service yield one shared instance.
  binder.Bind<engine::World>().ToValue(world);
  binder.Bind<engine::TouchInput>().ToValue(input);
  binder.Bind<engine::Platform>().ToValue(platform);
  binder.Bind<engine::Resources>().ToValue(resources);
  binder.Bind<GameInput>().ToSingleton();
  binder.Bind<ScreenInputSettings>().ToSingleton();
  binder.Bind<SwipeScreenInput>().ToSingleton();
}

}  // namespace race::testing_support
