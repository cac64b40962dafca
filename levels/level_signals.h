#pragma once

#include "core/di/signal.h"
#include "levels/level.h"

namespace levels {

// The level flow's signals; each list the level module binds to them runs in sequence.
struct PrepareLevel : di::Signal<Level> {};        // put this level into the scene
struct LevelReadyToStart : di::Signal<Level> {};   // its area is in and the loading delay is over
struct LevelStarting : di::Signal<> {};            // bound, but nothing in this game sends it
struct LevelStarted : di::Signal<> {};             // the race begins: play tapped, or straight after a result
struct LevelCompleting : di::Signal<> {};          // the player's rider won
struct LevelCompleted : di::Signal<> {};           // the completed-level window begins to close
struct LevelFailing : di::Signal<> {};             // the player's rider failed
struct LevelFailed : di::Signal<> {};              // the failed-level window begins to close
struct LevelEnded : di::Signal<> {};               // the race is over, won, lost or abandoned
struct LevelRestarting : di::Signal<> {};          // the level number was moved by hand: race it now

}  // namespace levels
