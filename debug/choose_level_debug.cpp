/*
 * Carries a level number between an input field, the preferences and the level provider. OnStart
 * loads it, OnEndEdit replaces it when the text parses, and MoveTo hands it to the provider before
 * it dispatches the restart.
 */
#include "debug/choose_level_debug.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <string>

#include "debug/debug_panel.h"
#include "engine/log/log.h"

namespace debug {

std::optional<int> ParseLevelNumber(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (text.starts_with('+')) text.remove_prefix(1);  // from_chars takes only '-'
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The check of the end refuses "12a", where from_chars stops after 12 and reports no error.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

void ChooseLevelDebug::OnStart() {
  CurrentLevel = std::clamp(preferences->GetInt(kPreferenceKey, 1), 1, kMaxLevel);
  Show();
  if (field)
    listening = field->onEndEdit().Add([self = engine::Ref<ChooseLevelDebug>(this)](const std::string& text) {
      if (self) self->OnEndEdit(text);
    });
}

void ChooseLevelDebug::OnDestroy() {
  if (field && listening != engine::ListenerId{}) field->onEndEdit().Remove(listening);
}

void ChooseLevelDebug::OnEndEdit(const std::string& text) {
  if (const auto number = ParseLevelNumber(text)) {
    CurrentLevel = std::clamp(*number, 1, kMaxLevel);
    preferences->SetInt(kPreferenceKey, CurrentLevel);
  }
  // Runs for refused text too, which puts the kept number back in the field; a typed 0 is taken
  // and shows as 1.
  Show();
}

void ChooseLevelDebug::MoveTo() {
  if (moved) return;
  try {
    levelProvider->MoveTo(CurrentLevel);
  } catch (const std::exception& error) {
    engine::Log::Error("The debug panel cannot move to level {0}: {1}", CurrentLevel, error.what());
    return;
  }
  // Set only once the provider has returned, so after a level that throws the picker can try
  // again.
  moved = true;
  levelRestarting->Dispatch();
  if (auto* panel = GetComponentInParent<DebugPanel>(true)) panel->Close();
}

void ChooseLevelDebug::Show() {
  if (field) field->SetText(std::to_string(CurrentLevel));
}

}  // namespace debug
