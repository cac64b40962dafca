#include "flow/initial_splash.h"

#include "core/modules/app_root.h"
#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "flow/scenes.h"

namespace flow {
namespace {

engine::Routine BringInLoader(engine::World& world) {
  co_await engine::NextFrame();
  co_await engine::WaitFor(world.scenes().LoadSceneAsync(Scenes::Loader, engine::LoadSceneMode::Additive));
  world.scenes().UnloadSceneAsync(Scenes::Splash);
}

}  // namespace

void InitialSplash::Start() { StartCoroutine(BringInLoader(world())); }

void StartSceneLoader::Awake() {
  if (core::AppRoot::Inited) return;
  engine::Log::Warning("AppRoot has not initialized yet, loading " + defaultSceneToLoad);
  // The rest of this scene goes with the reload; started now, its views would look for a context
  // that does not exist yet.
  for (auto* root : gameObject().scene().GetRootGameObjects())
    if (root != &gameObject()) root->SetActive(false);
  world().scenes().LoadSceneAsync(defaultSceneToLoad, engine::LoadSceneMode::Single);
}

}  // namespace flow
