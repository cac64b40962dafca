#pragma once

#include "engine/math/vector2.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine::ui {

// What a pointer handler hears. Positions are screen pixels, origin bottom left.
struct PointerEventData {
  int fingerIndex = 0;
  Vector2 position;       // now
  Vector2 pressPosition;  // where the finger landed
  Vector2 delta;          // since the last frame
  Ref<GameObject> pressed;  // the raycast target the finger landed on
};

// Components implement these by multiple inheritance; the UiSystem finds them on the hit object
// or up its parent chain.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

// Tells whether a finger that landed on this component's object (or below it) belongs to the UI
// rather than to the game's own drag (the steering).
class IDragBlocker {
 public:
  virtual ~IDragBlocker() = default;
  virtual bool IsBlockingDrag() const = 0;
};

}  // namespace engine::ui
