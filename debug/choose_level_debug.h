#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/di/view.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/ref.h"
#include "engine/ui/input_field.h"
#include "levels/level_provider.h"
#include "levels/level_signals.h"

namespace debug {

// The level picker: a level number kept in the preferences under "debug_level", and the jump to
// it, which builds and saves that level and races it at once.
class ChooseLevelDebug : public di::View {
 public:
  static constexpr const char* kPreferenceKey = "debug_level";
  // Far beyond any level played, and far enough below the largest int that the levels after it
  // can still be counted.
  static constexpr int kMaxLevel = 1'000'000;

  // An integer text (spaces around it allowed) held to 1..kMaxLevel is taken, stored at once and
  // shown; any other text is refused and the field shows the number again.
  void OnEndEdit(const std::string& text);
  // Moves the level provider to CurrentLevel, dispatches LevelRestarting and closes the panel.
  // A level that cannot be built is logged and changes nothing; once moved, the picker (its panel
  // going at the end of the frame) moves no more.
  void MoveTo();

  engine::Ref<engine::ui::InputField> field;
  int CurrentLevel = 1;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Show();

  di::Inject<levels::LevelRestarting> levelRestarting{this};
  di::Inject<levels::ILevelProvider> levelProvider{this};
  di::Inject<engine::Preferences> preferences{this};
  engine::ListenerId listening{};
  bool moved = false;
};

// The integer `text` spells, spaces around it allowed; none for anything else, or one beyond int.
std::optional<int> ParseLevelNumber(std::string_view text);

}  // namespace debug
