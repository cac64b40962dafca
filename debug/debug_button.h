#pragma once

#include <memory>

#include "core/di/view.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"

namespace debug {

// The small button that opens the debug panel. In the release build, or in a world without the
// application's context, it destroys its own object as soon as it is made, so no panel can open.
class DebugButton : public di::View {
 public:
  static constexpr const char* kPanelPath = "Debug Panel";

  void Awake() override;
  // Opens the panel on the canvas above the button, in front of everything else on it; nothing
  // while one is open. Logs an error when the template "Debug Panel" is missing.
  void ShowDebugPanel();
  bool panelOpen() const { return static_cast<bool>(panel); }

  // The first debug button of `world` opens its panel; false when there is none.
  static bool ShowIn(engine::World& world);

 private:
  di::Inject<engine::Resources> resources{this};
  bool removed = false;  // by Awake: its object goes at the end of the frame
  const engine::Template* prefab = nullptr;
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::ui::Canvas> parentCanvas;
};

}  // namespace debug
