#pragma once

#include <string_view>

#include "core/di/injectable.h"
#include "core/di/scoped_connection.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "levels/level_provider.h"
#include "levels/level_signals.h"
#include "ui/window.h"

namespace presentation {

// The window over the race: it shows the current level's number, rewritten at every race start,
// so a window that outlives a level change shows the new one.
class GameWindow : public ui::Window<> {
 public:
  static constexpr std::string_view kName = "GameWindow";

  engine::Ref<engine::ui::Text> levelNumber;  // set on the template

  // Writes the current level's number.
  void LevelNumber();

 protected:
  void OnStart() override;

 private:
  di::Inject<levels::ILevelProvider> levelProvider{this};
  di::Inject<levels::LevelStarted> levelStarted{this};
  di::ScopedConnection started;
};

}  // namespace presentation
