/*
 * Maps a finger's horizontal position on the rect to a value between two bounds. Press and drag
 * share SetFromScreenPoint(), which checks interactability; SetValue() does not, so code can still
 * move a disabled slider.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Slider::SetMinValue(float value) {
  low = value;
  // Fits the current value to the new bound, raising the event if it moves.
  SetValue(current);
}

void Slider::SetMaxValue(float value) {
  high = value;
  SetValue(current);
}

void Slider::SetWholeNumbers(bool value) {
  whole = value;
  SetValue(current);
}

void Slider::SetValue(float value) {
  // NaN would pass the clamp and differ from every value.
  if (std::isnan(value)) return;
  // std::clamp needs ordered bounds; low may exceed high for a reversed slider.
  float fitted = std::clamp(value, std::min(low, high), std::max(low, high));
  if (whole) fitted = std::round(fitted);
  if (fitted == current) return;
  current = fitted;
  changed.Raise(current);
}

float Slider::normalizedValue() const { return Mathf::InverseLerp(low, high, current); }

void Slider::OnPointerDown(const PointerEventData& eventData) { SetFromScreenPoint(eventData.position); }

void Slider::OnDrag(const PointerEventData& eventData) { SetFromScreenPoint(eventData.position); }

void Slider::SetFromScreenPoint(Vector2 screenPx) {
  const auto* place = GetComponent<RectTransform>();
  if (!IsInteractable() || !place) return;
  const Rect track = place->ScreenRect();
  if (!(track.width > 0)) return;
  // On a track from 100, 200 wide, a finger at 160 gives 0.3, so 3 on 0..10.
  SetValue(Mathf::Lerp(low, high, (screenPx.x - track.x) / track.width));
}

}  // namespace engine::ui
