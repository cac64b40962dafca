#pragma once

namespace engine {

// What a tween does at the end of each loop but the last.
enum class LoopType {
  Restart,  // jumps back to the start value and plays again
  Yoyo,     // plays back towards the start value, then forwards again, and so on
};

// Which time a tween follows.
enum class UpdateMode {
  GameTime,      // scaled by the time scale: stops while the game is paused by time scale 0
  UnscaledTime,  // the frame's real duration, whatever the time scale
};

}  // namespace engine
