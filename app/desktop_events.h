#pragma once

#include <functional>

#include "app/keyboard_steering.h"
#include "app/window_options.h"
#include "engine/input/sdl_finger_translator.h"

struct SDL_KeyboardEvent;
struct SDL_WindowEvent;

namespace engine {
class Platform;
class SdlGlWindow;
class TouchInput;
class World;
}  // namespace engine

namespace vorpelquist {

// The window's events, taken once a frame: the mouse and touches become fingers (the UI sees
// them first, in the same Input stage), the arrow keys steer, F11 toggles fullscreen, the close
// button and Escape quit, a resize gives the platform its new screen and minimising and
// restoring the window pause and resume the game. The keyboard types into a focused input field
// (Backspace erases, Return ends the edit).
class DesktopEvents {
 public:
  // A page's canvas is not the game's own window: there Escape and F11 stay the browser's (they
  // leave and enter its fullscreen) and only the arrow keys are the game's.
  enum class Surface { OwnWindow, PageCanvas };

  DesktopEvents(engine::SdlGlWindow& window, engine::Platform& platform, engine::TouchInput& input,
                engine::World& world, SafeAreaInsets insets, Surface kind = Surface::OwnWindow);

  // Takes every event waiting; `frameSeconds` is the frame's real length and `bandCentreY` gives
  // the steering band's middle (pixels from the bottom), asked only while an arrow is held.
  void Pump(float frameSeconds, const std::function<float()>& bandCentreY);
  // The simulated (or, in a page, the real) notch and home bar; the screen is told when they change.
  void SetSafeArea(SafeAreaInsets newInsets);

 private:
  void Screen();
  void Key(const SDL_KeyboardEvent& key);
  void Window(const SDL_WindowEvent& window);

  engine::SdlGlWindow& window;
  engine::Platform& platform;
  engine::World& world;
  SafeAreaInsets insets;
  Surface kind;
  engine::SdlFingerTranslator pointer;
  KeyboardSteering arrows;
};

}  // namespace vorpelquist
