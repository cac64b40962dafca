#pragma once

#include <optional>

#include "app/desktop_events.h"
#include "app/game_session.h"
#include "app/headless_run.h"
#include "app/window_options.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_gl_window.h"

namespace vorpelquist {

// The game session in a window: the window's events are pumped at the start of each frame's
// Input stage, so the UI and the steering see them in that frame. Drawing is attached to the
// session's Render stage apart (FrameOutput). The window and the platform must outlive it.
class DesktopGame {
 public:
  // `hooks` are the session's; the event pump is this game's own.
  DesktopGame(const RunOptions& options, engine::Platform& platform, engine::SdlGlWindow& window,
              SafeAreaInsets safeArea, SessionHooks hooks = {},
              DesktopEvents::Surface kind = DesktopEvents::Surface::OwnWindow);
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;

  GameSession& session() { return game; }
  // A new notch and home bar (a page's insets change as the phone turns); the screen follows.
  void SetSafeArea(SafeAreaInsets insets);

 private:
  void Pump();
  float SteeringBandCentre() const;

  engine::Platform& platform;
  GameSession game;
  std::optional<DesktopEvents> events;  // made once the session's input exists
};

}  // namespace vorpelquist
