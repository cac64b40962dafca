#pragma once

#include "core/di/injectable.h"
#include "core/di/scoped_connection.h"
#include "core/di/signal.h"
#include "engine/input/finger.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "race/input/game_input.h"

namespace race {

// Passes on one finger at a time: the first that lands inside a horizontal band of the screen, and
// not on a UI target that blocks dragging (a button), is captured, and its drags and its release
// go on as top drag and top hold end until it is lifted. A finger that lands outside the band or
// on such a target is never captured, even once it moves off it. The band is fixed when the
// object is made; a variant says where it lies (CalculateActiveZone).
class ScreenInput : public di::Injectable {
 public:
  void PostConstruct() override;

  float MinScreenYPosition() const { return minScreenYPosition; }  // pixels from the bottom
  float MaxScreenYPosition() const { return maxScreenYPosition; }  // pixels from the bottom

  di::Signal<engine::Finger> OnTopDrag;
  di::Signal<engine::Finger> OnTopHold;
  di::Signal<engine::Finger> OnTopHoldEnd;

 protected:
  // Sets StartScreenPercent and EndScreenPercent.
  virtual void CalculateActiveZone() = 0;
  virtual void OnHold(const engine::Finger& finger);
  virtual void OnDrag(const engine::Finger& finger);
  virtual void OnHoldEnd(const engine::Finger& finger);

  di::Inject<GameInput> gameInput{this};
  di::Inject<engine::Platform> platform{this};  // the screen's height
  di::Inject<engine::World> world{this};        // its UI, which may hold a finger for itself
  float StartScreenPercent = 0;  // share of the screen's height, from the bottom, 0..1
  float EndScreenPercent = 0;    // share of the screen's height, from the bottom, 0..1

 private:
  static constexpr int kNoFinger = -1;

  int fingerIndex = kNoFinger;  // the captured finger's index
  float minScreenYPosition = 0;  // pixels
  float maxScreenYPosition = 0;  // pixels
  di::ScopedConnection held, dragged, released;
};

}  // namespace race
