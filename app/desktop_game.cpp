/*
 * Ties a game session to its window's events: the session calls back through a hook, and the pump
 * passes on the frame's unscaled length and a way to find the steering band's middle.
 */
#include "app/desktop_game.h"

#include <functional>
#include <utility>

#include "race/input/swipe_screen_input.h"

namespace vorpelquist {
namespace {

// Before the game binds its input there is no band: the shipped band's middle.
constexpr float kDefaultBandCentre = 0.3f;  // of the screen's height, from the bottom

}  // namespace

namespace {

// Replaces any pump the caller had set and keeps the other hooks.
SessionHooks WithPump(SessionHooks hooks, std::function<void()> pump) {
  hooks.pumpEvents = std::move(pump);
  return hooks;
}

}  // namespace

DesktopGame::DesktopGame(const RunOptions& options, engine::Platform& platform, engine::SdlGlWindow& window,
                         SafeAreaInsets safeArea, SessionHooks hooks, DesktopEvents::Surface kind)
    : platform(platform), game(options, platform, WithPump(std::move(hooks), [this] { Pump(); })) {
  // Needs the finished session's input and world; until this line Pump finds `events` empty and
  // does nothing.
  events.emplace(window, platform, game.touchInput(), game.world(), safeArea, kind);
}

void DesktopGame::SetSafeArea(SafeAreaInsets insets) { events->SetSafeArea(insets); }

void DesktopGame::Pump() {
  if (events) events->Pump(game.loop().time().unscaledDeltaTime(), [this] { return SteeringBandCentre(); });
}

float DesktopGame::SteeringBandCentre() const {
  if (di::InjectionBinder* binder = game.binder()) {
    const auto input = binder->GetInstance<race::SwipeScreenInput>();
    return (input->MinScreenYPosition() + input->MaxScreenYPosition()) * 0.5f;
  }
  // On a screen 960 pixels high this gives 288.
  return static_cast<float>(platform.ScreenHeight()) * kDefaultBandCentre;
}

}  // namespace vorpelquist
