#pragma once

#include <filesystem>
#include <memory>

#include "core/di/context.h"
#include "engine/input/finger_source.h"
#include "engine/input/touch_input.h"
#include "engine/loop/clock.h"
#include "engine/platform/platform.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "tests/presentation/window_fakes.h"

namespace engine::bench {

// The game scene's canvas as the race shows it: the real HUD (progress bar, timer, start graphic)
// under the level-completed window made by the UI builder from its template (with its coins
// counter), on a phone screen of `widthPx` x `heightPx`, the world on a manual clock and a finger
// source for the touch input. The data folder is a scratch one, removed at the end.
struct GameUiScene {
  GameUiScene(const char* folderName, int widthPx, int heightPx);

  struct ScratchFolder {
    std::filesystem::path path;
    ~ScratchFolder() { std::filesystem::remove_all(path); }
  };

  ScratchFolder folder;
  Platform platform;
  std::shared_ptr<Resources> resources;
  ManualClock clock;
  World world;
  TouchInput input;
  FingerSource finger;
  std::shared_ptr<presentation::testing_support::RoadsOnly> roads;  // the progress bar follows it
  di::Context context;
};

}  // namespace engine::bench
