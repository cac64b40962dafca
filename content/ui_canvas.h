#pragma once

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace content {

// The game scene's UI: a portrait canvas whose safe-area panel (the screen less its notch and
// rounded corners) holds the HUD, then the windows' and the pop-ups' parents, so windows draw over
// the HUD and pop-ups over windows; the local UI root names both parents and the windows'
// background. The safe area is the screen's when the scene is built.
void BuildUiCanvas(engine::World& world, engine::Scene& scene);

}  // namespace content
