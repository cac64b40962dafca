#pragma once

#include "engine/platform/listener_list.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

// A value between minValue() and maxValue() that a finger sets by pressing and dragging along
// the slider's rect, left = min. With wholeNumbers() the value is rounded to an integer.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  float minValue() const { return low; }
  float maxValue() const { return high; }
  void SetMinValue(float value);  // the value is clamped again
  void SetMaxValue(float value);
  bool wholeNumbers() const { return whole; }
  void SetWholeNumbers(bool value);

  float value() const { return current; }
  // Clamped to the range (rounded with wholeNumbers); raises onValueChanged() on a change. NaN
  // is no value and changes nothing.
  void SetValue(float value);
  float normalizedValue() const;  // 0 at min, 1 at max
  ListenerList<float>& onValueChanged() { return changed.listeners(); }

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;

 private:
  void SetFromScreenPoint(Vector2 screenPx);

  float low = 0;
  float high = 1;
  bool whole = false;
  float current = 0;
  UiEvent<float> changed;
};

}  // namespace engine::ui
