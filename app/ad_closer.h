#pragma once

#include <vector>

#include "app/button_tap.h"
#include "engine/input/touch_input.h"
#include "engine/loop/loop.h"

namespace engine {
class World;
namespace ui {
class Canvas;
}
}  // namespace engine

namespace vorpelquist {

// Closes the full-screen ads of an autoplayed run as a person would: once an ad's close button
// has appeared, a finger taps it (put down on one frame, lifted on the next); the overlay's own
// button decides what the tap does.
class AdCloser {
 public:
  // Watches from now until it is destroyed, which must happen before `loop`, `world` and `input` go.
  AdCloser(engine::Loop& loop, engine::World& world, engine::TouchInput& input);
  ~AdCloser();
  AdCloser(const AdCloser&) = delete;
  AdCloser& operator=(const AdCloser&) = delete;

  int taps() const { return tapped; }

 private:
  void Frame();

  engine::Loop& loop;
  engine::World& world;
  ButtonTap tap;
  engine::Loop::HandlerId frameHandler;
  std::vector<engine::ui::Canvas*> canvases;  // scratch of each frame
  int tapped = 0;
};

}  // namespace vorpelquist
