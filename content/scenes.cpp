#include "content/scenes.h"

#include "content/physics_layers.h"
#include "engine/scene/world.h"
#include "flow/game_scene_checker.h"
#include "flow/initial_splash.h"
#include "flow/scenes.h"
#include "flow/splash.h"
#include "levels/prefab_level_parent.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes, core::AppSetup setup) {
  scenes.RegisterScene(flow::Scenes::Splash, [](engine::Scene& scene, engine::World& world) {
    world.CreateInScene("Splash", scene).AddComponent<flow::SimpleSplash>();
    world.CreateInScene("InitialSplash", scene).AddComponent<flow::InitialSplash>();
  });
  scenes.RegisterScene(flow::Scenes::Loader,
                       [setup = std::move(setup)](engine::Scene& scene, engine::World& world) {
                         world.CreateInScene("AppRoot", scene).AddComponent<core::AppRoot>(setup);
                       });
  scenes.RegisterScene(flow::Scenes::Game, [](engine::Scene& scene, engine::World& world) {
    ApplyPhysicsLayers(world);
    world.CreateInScene("StartSceneLoader", scene).AddComponent<flow::StartSceneLoader>();
    world.CreateInScene("GameSceneChecker", scene).AddComponent<flow::GameSceneChecker>();
    world.CreateInScene("Level", scene).AddComponent<levels::PrefabLevelParent>();
  });
}

}  // namespace content
