#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/di/injectable.h"
#include "core/di/signal.h"
#include "engine/input/finger.h"
#include "engine/input/touch_input.h"
#include "engine/platform/platform.h"

namespace race {

// The touch input's finger events as the game reads them: a hold when a finger lands, a drag when
// it moves, a hold end when it is lifted. One per context, listening from its post-construct on.
class GameInput : public di::Injectable {
 public:
  // The game listens for as long as it runs; the listeners still go with this object, so a
  // GameInput that dies before the touch input leaves no callback into freed memory, and one
  // that outlives it leaves the gone input alone.
  ~GameInput() override;

  void PostConstruct() override;

  di::Signal<engine::Finger> OnDrag;     // a finger on the screen moved, or was lifted
  di::Signal<engine::Finger> OnHold;     // a finger landed
  di::Signal<engine::Finger> OnHoldEnd;  // a finger was lifted, after its last drag

 private:
  void FingerDown(const engine::Finger& finger);
  void FingerUpdated(const engine::Finger& finger);
  void FingerUp(const engine::Finger& finger);

  di::Inject<engine::TouchInput> touchInput{this};
  di::Inject<engine::Platform> platform{this};  // the screen's size
  std::vector<std::pair<engine::FingerEvent, engine::ListenerId>> listeners;
  std::weak_ptr<const void> touchInputLifetime;
};

}  // namespace race
