#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A set of root objects loaded and unloaded together. Objects of a scene that is still being
// built are not active in the hierarchy; they wake up together when the scene is loaded.
class Scene {
 public:
  explicit Scene(std::string name) : sceneName(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return sceneName; }
  bool isLoaded() const { return loaded; }
  int rootCount() const { return static_cast<int>(roots.size()); }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class SceneManager;
  friend class Transform;
  friend class World;

  std::string sceneName;
  std::vector<Transform*> roots;
  bool loaded = false;
  bool awake = false;  // its objects can be active in the hierarchy
};

}  // namespace engine
