#pragma once

#include "core/modules/app_root.h"
#include "engine/scene/scene_manager.h"

namespace content {

// Registers the game's scenes: "Splash" (the splash and the loader of "Loader"), "Loader" (the
// application's root object, made with `setup`) and "Game" (the game scene: its checker, the level
// parent, the cameras and the HUD). With `setup`'s resources it also registers the code-built
// templates there, and it binds the race's dressing of level areas beside `setup`'s services.
void RegisterScenes(engine::SceneManager& scenes, core::AppSetup setup);

}  // namespace content
