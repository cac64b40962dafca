#pragma once

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace engine {

class Scene;
class World;

// Visits a world's objects that are active in the hierarchy, in scene and tree order (the loaded
// scenes, then the persistent one), skipping inactive subtrees whole. Keeps the scenes' roots and
// its stack between walks, so walking a steady world allocates nothing.
class ActiveObjectWalk {
 public:
  // Calls visit(GameObject&) for each; a visit that returns false ends the walk.
  template <class Visit>
  void Run(World& world, Visit&& visit);

 private:
  struct SceneRoots {
    const Scene* scene;
    int rootCount;
  };

  // Whether the roots kept from the last walk are still exactly the scenes' roots: the same
  // scenes with the same counts, and each kept root alive, parentless and in its scene.
  bool RootsCurrent(World& world) const;
  void RefreshRoots(World& world);

  std::vector<SceneRoots> scenes;
  std::vector<Ref<GameObject>> roots;
  std::vector<const Scene*> rootScenes;  // each root's scene
  std::vector<Transform*> stack;
};

template <class Visit>
void ActiveObjectWalk::Run(World& world, Visit&& visit) {
  if (!RootsCurrent(world)) RefreshRoots(world);
  for (const Ref<GameObject>& root : roots) {
    stack.clear();
    stack.push_back(&root->transform());
    while (!stack.empty()) {
      Transform* next = stack.back();
      stack.pop_back();
      GameObject& object = next->gameObject();
      if (!object.activeInHierarchy()) continue;
      if (!visit(object)) return;
      const std::vector<Transform*>& children = next->Children();
      for (auto child = children.rbegin(); child != children.rend(); ++child) stack.push_back(*child);
    }
  }
}

}  // namespace engine
