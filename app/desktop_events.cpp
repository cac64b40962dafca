/*
 * Drains SDL's queue once per pump, offering each event to the pointer, then to text entry, and
 * passing on only what neither takes. Arrow keys merely record their state, and the steering acts
 * on it once the queue is empty. Resizes and new insets both go through Screen, which keeps the
 * platform's screen and the pointer's scale in step.
 */
#include "app/desktop_events.h"

#include <string>

#include <SDL_events.h>

#include "app/desktop_screen.h"
#include "app/text_entry.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_gl_window.h"

namespace vorpelquist {
namespace {

bool IsArrow(const SDL_KeyboardEvent& key) {
  return key.keysym.scancode == SDL_SCANCODE_LEFT || key.keysym.scancode == SDL_SCANCODE_RIGHT;
}

}  // namespace

DesktopEvents::DesktopEvents(engine::SdlGlWindow& window, engine::Platform& platform, engine::TouchInput& input,
                             engine::World& world, SafeAreaInsets insets, Surface kind)
    : window(window), platform(platform), world(world), insets(insets), kind(kind), pointer(input, platform),
      arrows(input, platform) {
  Screen();
}

void DesktopEvents::Pump(float frameSeconds, const std::function<float()>& bandCentreY) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // A key the text entry takes stops here, so it neither steers nor quits.
    if (pointer.Translate(event) || EnterText(world, event)) continue;
    switch (event.type) {
      case SDL_QUIT: platform.NotifyQuit(); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (kind == Surface::OwnWindow || IsArrow(event.key)) Key(event.key);
        break;
      case SDL_WINDOWEVENT: Window(event.window); break;
      default: break;
    }
  }
  // Runs even in a frame without events, so a held arrow goes on steering.
  arrows.Frame(frameSeconds, arrows.Steering() ? bandCentreY() : 0.0f);
}

void DesktopEvents::SetSafeArea(SafeAreaInsets newInsets) {
  // A page sends its insets every frame; equal ones must not set the screen again.
  if (newInsets.topPx == insets.topPx && newInsets.bottomPx == insets.bottomPx) return;
  insets = newInsets;
  Screen();
}

void DesktopEvents::Screen() {
  ApplyWindowScreen(platform, window, insets);
  // A 540-unit window with 1080 drawable pixels gives 2 pixels per unit. At zero width the pointer
  // keeps its last scale, which avoids a division by zero.
  if (window.WindowWidth() > 0)
    pointer.SetPixelsPerWindowUnit(static_cast<float>(window.DrawableWidth()) / static_cast<float>(window.WindowWidth()));
}

void DesktopEvents::Key(const SDL_KeyboardEvent& key) {
  const bool down = key.type == SDL_KEYDOWN;
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_LEFT: arrows.SetLeft(down); break;
    case SDL_SCANCODE_RIGHT: arrows.SetRight(down); break;
    case SDL_SCANCODE_ESCAPE:
      if (down) platform.NotifyQuit();
      break;
    case SDL_SCANCODE_F11:
      // A held key repeats its down event, which would flip fullscreen back and forth.
      if (down && key.repeat == 0) {
        std::string whyNot;
        if (!window.SetFullscreen(!window.IsFullscreen(), whyNot))
          engine::Log::Warning("Cannot switch fullscreen: {0}", whyNot);
      }
      break;
    default: break;
  }
}

void DesktopEvents::Window(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: Screen(); break;
    // A minimised game is in the background, as a phone's app behind another.
    case SDL_WINDOWEVENT_MINIMIZED: platform.NotifyPause(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: platform.NotifyPause(false); break;
    case SDL_WINDOWEVENT_CLOSE: platform.NotifyQuit(); break;
    default: break;
  }
}

}  // namespace vorpelquist
