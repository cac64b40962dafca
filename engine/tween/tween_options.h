#pragma once

namespace engine {

// What a tween does at the end of each loop but the last.
enum class LoopType {
  Restart,  // jumps back to the start value and plays again
  Yoyo,     // plays back towards the start value, then forwards again, and so on
};

// Which time a tween follows. In a frame in which its time does not pass, a tween does nothing:
// it does not start, move, report OnUpdate or complete, so OnUpdate always means it moved.
enum class UpdateMode {
  GameTime,      // scaled by the time scale: the default; holds while the game is paused (scale 0)
  UnscaledTime,  // the frame's real duration, whatever the time scale: windows and pop-ups that
                 // play while the game is paused
};

}  // namespace engine
