/*
 * Hands the scene manager one builder function for each of three scenes; the objects are made when
 * a builder runs, not here. Before that the setup is prepared: templates are registered if it has
 * resources, and its service binding is wrapped to add the area dresser. The loader's builder then
 * takes the whole setup over, while the game's keeps only the resources pointer, so the resources
 * must outlive the registered scenes.
 */
#include "content/scenes.h"

#include "ads/pause_tracker.h"
#include "content/camera_rig.h"
#include "content/physics_layers.h"
#include "content/race_area_dresser.h"
#include "content/templates.h"
#include "content/ui_canvas.h"
#include "engine/scene/world.h"
#include "flow/game_scene_checker.h"
#include "flow/initial_splash.h"
#include "flow/scenes.h"
#include "flow/splash.h"
#include "levels/prefab_level_parent.h"
#include "sounds/sounds_view.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes, core::AppSetup setup) {
  // Copied out first, because setup is moved into the loader's builder before the game's builder
  // captures this.
  const engine::Resources* resources = setup.resources;
  if (setup.resources != nullptr) RegisterTemplates(*setup.resources);
  // The capture takes the caller's function before the assignment replaces it, so the wrapper
  // calls the earlier one and not itself. That function may be empty, hence the test.
  setup.bindServices = [bind = std::move(setup.bindServices)](di::InjectionBinder& binder) {
    // The levels' areas become race levels as they are put into the scene.
    binder.Bind<levels::IAreaDresser>().To<RaceAreaDresser>().ToSingleton();
    if (bind) bind(binder);
  };
  scenes.RegisterScene(flow::Scenes::Splash, [](engine::Scene& scene, engine::World& world) {
    world.CreateInScene("Splash", scene).AddComponent<flow::SimpleSplash>();
    world.CreateInScene("InitialSplash", scene).AddComponent<flow::InitialSplash>();
  });
  scenes.RegisterScene(flow::Scenes::Loader,
                       [setup = std::move(setup)](engine::Scene& scene, engine::World& world) {
                         // Before the root, so the sound services find it when the modules start.
                         world.CreateInScene("SoundsView", scene).AddComponent<sounds::SoundsView>();
                         // The captured setup is const here, so it can't be moved from and a
                         // further run of this builder passes the same one.
                         world.CreateInScene("AppRoot", scene).AddComponent<core::AppRoot>(setup);
                         // The loader stays for the whole game, so the pause is heard throughout.
                         world.CreateInScene("PauseTracker", scene).AddComponent<ads::PauseTracker>();
                       });
  scenes.RegisterScene(flow::Scenes::Game, [resources](engine::Scene& scene, engine::World& world) {
    ApplyPhysicsLayers(world);
    world.CreateInScene("StartSceneLoader", scene).AddComponent<flow::StartSceneLoader>();
    world.CreateInScene("GameSceneChecker", scene).AddComponent<flow::GameSceneChecker>();
    world.CreateInScene("Level", scene).AddComponent<levels::PrefabLevelParent>();
    auto& mainCamera = world.CreateInScene("MainCamera", scene);
    auto& cameras = world.CreateInScene("Cameras", scene);
    // Inactive until BuildCameraRig returns, so the rig's objects become active together, once all
    // are in place.
    cameras.SetActive(false);
    BuildCameraRig(cameras, mainCamera, resources);
    cameras.SetActive(true);
    BuildUiCanvas(world, scene);
  });
}

}  // namespace content
