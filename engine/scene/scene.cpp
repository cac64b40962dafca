/*
 * Copies a scene's root objects into a new vector, which later changes to `roots` do not alter.
 */
#include "engine/scene/scene.h"

#include "engine/scene/transform.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> objects;
  objects.reserve(roots.size());
  for (auto* root : roots) objects.push_back(&root->gameObject());
  return objects;
}

}  // namespace engine
