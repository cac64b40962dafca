#pragma once

namespace engine {
class TemplateRegistry;
}

namespace content {

// Registers the game's window templates under "UI/" + class name: "UI/HomeWindow",
// "UI/GameWindow", "UI/LevelCompletedWindow", "UI/LevelFailedWindow", "UI/FakeAdWindow". Each
// window fills the windows' parent (the safe area of the screen held upright) and keeps its buttons in the thumb's
// reach at the bottom, below where the steering finger rests.
void RegisterWindowTemplates(engine::TemplateRegistry& registry);

}  // namespace content
