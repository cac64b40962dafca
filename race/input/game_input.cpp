#include "race/input/game_input.h"

namespace race {

GameInput::~GameInput() {
  if (touchInputLifetime.expired()) return;  // never injected, or the input went first
  for (const auto& [event, id] : listeners) touchInput->RemoveListener(event, id);
}

void GameInput::PostConstruct() {
  touchInputLifetime = touchInput->lifetime();
  const auto listen = [this](engine::FingerEvent event, void (GameInput::*handler)(const engine::Finger&)) {
    listeners.emplace_back(event, touchInput->AddListener(event, [this, handler](const engine::Finger& finger) {
                             (this->*handler)(finger);
                           }));
  };
  listen(engine::FingerEvent::Down, &GameInput::FingerDown);
  listen(engine::FingerEvent::Update, &GameInput::FingerUpdated);
  listen(engine::FingerEvent::Up, &GameInput::FingerUp);
}

void GameInput::FingerDown(const engine::Finger& finger) { OnHold.Dispatch(finger); }

// Every finger on the screen is updated every frame, still or not: only movement of a finger that
// landed on the screen is a drag.
void GameInput::FingerUpdated(const engine::Finger& finger) {
  constexpr float kStillSqrPx = 1e-10f;  // squared pixels
  const engine::Vector2 start = finger.startScreenPosition;
  const bool startedOnScreen = 0 < start.x && start.x < static_cast<float>(platform->ScreenWidth()) &&
                               start.y < static_cast<float>(platform->ScreenHeight());
  if (!startedOnScreen || finger.screenDelta().SqrMagnitude() < kStillSqrPx) return;
  OnDrag.Dispatch(finger);
}

// The last movement counts, whatever it is, before the hold ends.
void GameInput::FingerUp(const engine::Finger& finger) {
  OnDrag.Dispatch(finger);
  OnHoldEnd.Dispatch(finger);
}

}  // namespace race
