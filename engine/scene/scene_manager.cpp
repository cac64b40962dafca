/*
 * Creates scenes at once or loads and unloads them through a queue. The asynchronous calls check
 * the name immediately and queue a request; ProcessPending later carries out the due ones and
 * completes their operations. `loaded` lists the current scenes, while `scenes` owns the Scene
 * objects and only grows, so a pointer to an unloaded scene still points at a valid, empty one.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/loop/clock.h"
#include "engine/scene/world.h"

namespace engine {

SceneManager::SceneManager(World& world) : world(world) {}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(std::string name, Builder builder) {
  builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const { return builders.contains(name); }

AsyncOperationPtr SceneManager::Enqueue(Pending::Kind kind, std::string_view name, LoadSceneMode mode) {
  auto operation = std::make_shared<AsyncOperation>();
  // The ready time is fixed here: two loads requested at 10 s with a duration of 2 s are both
  // ready at 12 s, and a later SetLoadDuration does not move them.
  pending.push_back({kind, std::string(name), mode, world.time().currentFrame(),
                     world.loop().clock().Now() + loadSeconds, operation});
  return operation;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  if (!IsRegistered(name))
    throw std::invalid_argument("Scene '" + std::string(name) + "' is not registered");
  return Enqueue(Pending::Kind::Load, name, mode);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view name) {
  // A scene whose load is still queued is not found here, so it cannot be unloaded until that load
  // has run.
  if (!GetSceneByName(name))
    throw std::invalid_argument("Scene '" + std::string(name) + "' is not loaded");
  return Enqueue(Pending::Kind::Unload, name, LoadSceneMode::Additive);
}

Scene& SceneManager::CreateScene(std::string name) {
  scenes.push_back(std::make_unique<Scene>(std::move(name)));
  Scene& scene = *scenes.back();
  scene.loaded = true;
  loaded.push_back(&scene);
  if (!active) active = &scene;
  world.AwakenScene(scene);
  return scene;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  const auto found =
      std::find_if(loaded.begin(), loaded.end(), [&](Scene* scene) { return scene->name() == name; });
  return found == loaded.end() ? nullptr : *found;
}

void SceneManager::SetActiveScene(Scene& scene) {
  if (!scene.isLoaded() || &scene == &world.persistentScene())
    throw std::invalid_argument("Scene '" + scene.name() + "' is not loaded and cannot be made active");
  active = &scene;
}

void SceneManager::ProcessPending() {
  // In the order asked for: an operation that is not due holds back the ones after it.
  const int frame = world.time().frameCount();
  const double now = world.loop().clock().Now();
  size_t done = 0;
  // Even with a load time of 0 a request waits for a later frame: one stamped with frame 7 can run
  // from frame 8 on.
  while (done < pending.size() && pending[done].requestedFrame < frame && pending[done].readyAt <= now) {
    // Copied because a builder run below may queue another request, and the growing vector would
    // invalidate a reference.
    const Pending request = pending[done++];
    // An unload looks its scene up again, since an earlier request may have removed it; the
    // operation completes either way.
    if (request.kind == Pending::Kind::Load) {
      Load(request);
    } else if (Scene* scene = GetSceneByName(request.name)) {
      Unload(*scene);
    }
    request.operation->Complete();
  }
  // Erased in one go after the loop, so `done` stays a correct index while new requests are
  // appended.
  pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(done));
}

void SceneManager::Load(const Pending& request) {
  if (request.mode == LoadSceneMode::Single)
    while (!loaded.empty()) Unload(*loaded.back());
  scenes.push_back(std::make_unique<Scene>(request.name));
  Scene& scene = *scenes.back();
  building = &scene;
  // A failing builder is reported and its scene keeps what was built, so the load still completes
  // once: left pending, the same scene would be built again on every later frame.
  try {
    // The lookup cannot miss: LoadSceneAsync checked the name, and builders are replaced but not
    // removed.
    builders.find(request.name)->second(scene, world);
  } catch (...) {
    Log::Error("Building the scene '{0}' failed; it keeps what was built", request.name);
    Log::Exception(std::current_exception());
  }
  // Reached after a failed build too, so targetScene goes back to the active scene in both cases.
  building = nullptr;
  scene.loaded = true;
  loaded.push_back(&scene);
  if (!active || request.mode == LoadSceneMode::Single) active = &scene;
  world.AwakenScene(scene);
}

// The loop ends only because DestroyImmediate takes the destroyed root out of `roots`.
void SceneManager::Unload(Scene& scene) {
  while (!scene.roots.empty()) world.DestroyImmediate(scene.roots.back()->gameObject());
  scene.loaded = false;
  scene.awake = false;
  std::erase(loaded, &scene);
  // Comes after the erase, so the replacement is the scene loaded longest among those left.
  if (active == &scene) active = loaded.empty() ? nullptr : loaded.front();
}

}  // namespace engine
