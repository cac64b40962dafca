#pragma once

namespace engine {
class GameObject;
class TemplateRegistry;
}  // namespace engine

namespace content {

// Registers the debug panel, "Debug Panel", and its sections in the folder "DebugPanel": the
// coins' row, the level picker with the win and lose buttons, the quality level, the save reset
// and the rider's figure. The panel fills the canvas it opens on, its sections inside the safe
// area under a title bar with the close button.
void RegisterDebugTemplates(engine::TemplateRegistry& registry);

// The button that opens the debug panel, in the top right corner of `parent` below the HUD's
// timer and the home window's settings toggles (it removes itself in the release build).
void AddDebugButton(engine::GameObject& parent);

}  // namespace content
