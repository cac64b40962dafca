/*
 * Holds a numeric setting within its bounds; a new value is clamped, announced to the callback,
 * then stored.
 */
#include "debug/runtime_option.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/prefs/preferences.h"

namespace debug {

RuntimeOption::RuntimeOption(std::string name, float min, float max, float defaultValue,
                             std::function<void(float)> onValueChanged)
    : name(std::move(name)), min(min), max(max), defaultValue(defaultValue), value(defaultValue),
      onValueChanged(std::move(onValueChanged)) {
  // Written as a negation so that a NaN bound throws too. The message reads the member because the
  // parameter has been moved from.
  if (!(min <= max))
    throw std::invalid_argument("RuntimeOption \"" + this->name + "\": its minimum is above its maximum");
}

void RuntimeOption::UpdateWith(float v) {
  // NaN is swapped out first, since std::clamp would let it through. The default is clamped as
  // well: 5 in 0..1 gives 1.
  value = std::clamp(std::isnan(v) ? defaultValue : v, min, max);
  if (onValueChanged) onValueChanged(value);
  if (preferences) preferences->SetFloat(name, value);
}

void RuntimeOption::Init(engine::Preferences& store) {
  // Set before the update, so the clamped value is written back to the store at once.
  preferences = &store;
  // A key of another kind reads as the default too.
  UpdateWith(store.GetFloat(name, defaultValue));
}

}  // namespace debug
