/*
 * Decides whether the roots kept from an earlier walk still hold, and gathers them again if not.
 * Run asks RootsCurrent first and calls RefreshRoots only when that fails. Both go through the
 * scenes in the same index order, so entry i of the kept list is compared with the scene now at
 * place i.
 */
#include "engine/render/gl/active_object_walk.h"

#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

int SceneCount(World& world) { return world.scenes().sceneCount() + 1; }

// The index just past the loaded scenes means the persistent one: with 2 loaded scenes, 0 and 1
// are loaded and 2 is persistent.
Scene& SceneAt(World& world, int index) {
  return index < world.scenes().sceneCount() ? world.scenes().GetSceneAt(index) : world.persistentScene();
}

}  // namespace

bool ActiveObjectWalk::RootsCurrent(World& world) const {
  if (static_cast<int>(scenes.size()) != SceneCount(world)) return false;
  for (int i = 0; i < SceneCount(world); ++i) {
    const Scene& scene = SceneAt(world, i);
    if (scenes[i].scene != &scene || scenes[i].rootCount != scene.rootCount()) return false;
  }
  // As many kept roots as the scenes have, each still one of theirs: the same set.
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const GameObject* root = roots[i].Get();
    if (!root || root->transform().parent() || &root->scene() != rootScenes[i]) return false;
  }
  return true;
}

void ActiveObjectWalk::RefreshRoots(World& world) {
  scenes.clear();
  roots.clear();
  rootScenes.clear();
  for (int i = 0; i < SceneCount(world); ++i) {
    const Scene& scene = SceneAt(world, i);
    // The count is kept so that an added root shows up later as a mismatch.
    scenes.push_back({&scene, scene.rootCount()});
    for (GameObject* root : scene.GetRootGameObjects()) {
      roots.emplace_back(root);
      rootScenes.push_back(&scene);
    }
  }
}

}  // namespace engine
