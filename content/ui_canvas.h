#pragma once

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace content {

// The game scene's UI: a portrait canvas whose safe-area panel (the screen less its notch, fitted
// by SafeAreaScaler when the scene is built) holds the HUD, then the windows' and the pop-ups'
// parents, so windows draw over the HUD and pop-ups over windows, and last the banner ad's place
// at its bottom (a FakeBannerPanel); the local UI root names both parents and the windows'
// background.
void BuildUiCanvas(engine::World& world, engine::Scene& scene);

}  // namespace content
