#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/async_operation.h"
#include "engine/scene/scene.h"

namespace engine {

class World;

enum class LoadSceneMode { Single, Additive };

// Scenes are built in code by builders registered by name. Loads and unloads are asynchronous:
// each returns an operation that completes at the end of a later frame, once the configured
// load time has passed on the clock, in the order they were asked for.
class SceneManager {
 public:
  using Builder = std::function<void(Scene& scene, World& world)>;

  explicit SceneManager(World& world);
  ~SceneManager();

  void RegisterScene(std::string name, Builder builder);
  bool IsRegistered(std::string_view name) const;

  // An unknown name is a programming fault (std::invalid_argument naming it).
  AsyncOperationPtr LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);
  // Unloading a scene that is not loaded is a programming fault (std::invalid_argument).
  AsyncOperationPtr UnloadSceneAsync(std::string_view name);
  // An empty scene, loaded at once; it becomes the active scene when there is none.
  Scene& CreateScene(std::string name);

  int sceneCount() const { return static_cast<int>(loaded.size()); }
  Scene& GetSceneAt(int index) const { return *loaded.at(index); }
  Scene* GetSceneByName(std::string_view name) const;  // the first loaded one of that name
  Scene* activeScene() const { return active; }
  void SetActiveScene(Scene& scene);  // a scene that is not loaded is std::invalid_argument
  // Where objects made without a parent go: the scene being built, if any, else the active one.
  Scene* targetScene() const { return building ? building : active; }

  double loadDuration() const { return loadSeconds; }
  void SetLoadDuration(double seconds) { loadSeconds = seconds; }  // clock seconds per load or unload

  bool HasPendingOperations() const { return !pending.empty(); }
  // Completes the operations that are due; called by the World at the end of each frame.
  void ProcessPending();

 private:
  struct Pending {
    enum class Kind { Load, Unload } kind;
    std::string name;
    LoadSceneMode mode;
    int requestedFrame;
    double readyAt;  // clock seconds
    AsyncOperationPtr operation;
  };

  void Load(const Pending& request);
  void Unload(Scene& scene);
  AsyncOperationPtr Enqueue(Pending::Kind kind, std::string_view name, LoadSceneMode mode);

  World& world;
  std::map<std::string, Builder, std::less<>> builders;
  std::vector<Pending> pending;
  std::vector<Scene*> loaded;
  std::vector<std::unique_ptr<Scene>> scenes;  // every scene ever made, so handles stay valid
  Scene* active = nullptr;
  Scene* building = nullptr;
  double loadSeconds = 0;
};

}  // namespace engine
