/*
 * Offers the quality levels in a dropdown and applies the chosen one to the world's quality
 * service. The index of the level last in force is kept between choices, so that the log can name
 * both the old and the new.
 */
#include "debug/quality_settings_dropdown_selector.h"

#include <algorithm>
#include <string>

#include <fmt/core.h>

#include "engine/log/log.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/world.h"

namespace debug {

void QualitySettingsDropdownSelector::Awake() {
  currentQualityIndex = world().service<engine::QualitySettings>().GetQualityLevel();
  if (!dropdownList) return;
  dropdownList->SetOptions(engine::QualitySettings::Names());
  // Done before the listener is added, so showing the present level is not handled as a choice.
  dropdownList->SetValue(currentQualityIndex);
  listening = dropdownList->onValueChanged().Add([self = engine::Ref<QualitySettingsDropdownSelector>(this)](int index) {
    if (self) self->OnDropdownItemSelected(index);
  });
}

void QualitySettingsDropdownSelector::OnDestroy() {
  if (dropdownList && listening != engine::ListenerId{}) dropdownList->onValueChanged().Remove(listening);
}

void QualitySettingsDropdownSelector::OnDropdownItemSelected(int newQualitySettingsIndex) {
  auto& quality = world().service<engine::QualitySettings>();
  const auto& levels = engine::QualitySettings::Levels();
  quality.SetQualityLevel(newQualitySettingsIndex);
  // Read back instead of using the argument, so the log and the kept index follow the level the
  // service reports.
  const int chosen = quality.GetQualityLevel();
  // Held to the list it indexes: with three levels, -1 becomes 0 and 5 becomes 2.
  const int last = std::clamp(currentQualityIndex, 0, static_cast<int>(levels.size()) - 1);
  const auto& from = levels[static_cast<size_t>(last)];
  engine::Log::Info("<color=green>Changing quality settings: </color>" +
                    fmt::format("from: \"{0}\"({1}) ", from.name, last) +
                    fmt::format("to: \"{0}\"({1})", levels[static_cast<size_t>(chosen)].name, chosen));
  currentQualityIndex = chosen;
}

}  // namespace debug
