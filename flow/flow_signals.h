#pragma once

#include "core/di/signal.h"

namespace flow {

struct GameSceneLoaded : di::Signal<> {};  // the game scene is running
struct GameStarted : di::Signal<> {};
struct ReloadGameCompletely : di::Signal<> {};
struct GameIsReloading : di::Signal<> {};

}  // namespace flow
