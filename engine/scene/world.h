#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/loop/loop.h"
#include "engine/math/random.h"
#include "engine/scene/call_list.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/scene/world_service.h"

namespace engine {

class Clock;

// Owns every game object, the scenes, the frame loop and the engine-wide tables (layers, the
// random generator), and runs the components' lifecycle inside the loop's
// stages. Changes asked for during a frame (Destroy, scene loads) are applied at its end.
// Main thread only.
class World {
 public:
  explicit World(Clock& clock, std::uint64_t seed = 0);
  ~World();  // destroys every object, calling OnDisable and OnDestroy
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Loop& loop() { return frameLoop; }
  Time& time() { return frameLoop.time(); }
  const Time& time() const { return frameLoop.time(); }
  SceneManager& scenes() { return sceneManager; }
  LayerNames& layers() { return layerNames; }
  Random& random() { return generator; }

  // A new active object with no components, under `parent` or else a root of the target scene.
  // With no scene loaded that is a programming fault (std::logic_error).
  GameObject& Create(std::string name, Transform* parent = nullptr);
  GameObject& CreateInScene(std::string name, Scene& scene);

  // Destroys at the end of the frame (objects with their children).
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Destroys now. Do not touch the object afterwards, even from inside its own callbacks.
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);

  // Keeps a root object (and its children) across every scene load and unload.
  void DontDestroyOnLoad(GameObject& object);
  Scene& persistentScene() { return persistent; }
  void MoveToScene(GameObject& root, Scene& scene);

  // Components of type T on objects active in the hierarchy (or all), in scene and tree order.
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  int objectCount() const { return static_cast<int>(objects.size()); }
  // Goes up whenever an object's layer changes: what caches things by layer compare.
  std::uint64_t layerChanges() const { return layerChangeCount; }
  // Whether the next frame has work: components that take part in the frame, Starts, scene
  // loads and unloads, or destruction under way.
  bool HasFrameWork() const;

  // The world's T, a WorldService constructible from World&, made on first use.
  template <class T> T& service();
  template <class T> T* FindService() const;  // nullptr until made

 private:
  friend class Component;
  friend class GameObject;
  friend class SceneManager;
  friend class Template;
  friend class Transform;

  // Objects in scene order, then tree order: the loaded scenes, then the persistent one.
  std::vector<GameObject*> ObjectsInOrder(bool includeInactive) const;
  std::vector<Ref<Component>> LiveComponents() const;  // active and enabled, in that order

  void Attach(Component& component);
  void SetEnabled(Component& component, bool enabled);
  void AssignScene(GameObject& object, Scene& scene);
  void RefreshActive(GameObject& object);
  void SetHierarchyActive(GameObject& object, bool active);
  void Wake(Component& component);
  void Sleep(Component& component, bool stopRoutines);
  void Enlist(Component& component);
  void Delist(Component& component);
  void RunStarts();
  void CallPhase(CallList& list, void (Component::*call)());
  void EndFrame();
  void ProcessDestroyQueues();
  void CompactLists();
  void Release(GameObject& object);
  void NotifyPause(bool paused);
  void NotifyQuit();
  void AwakenScene(Scene& scene);
  GameObject& staging();

  Loop frameLoop;
  SceneManager sceneManager;
  LayerNames layerNames;
  Random generator;
  Scene persistent{"DontDestroyOnLoad"};
  std::vector<std::unique_ptr<GameObject>> objects;
  Ref<GameObject> stagingRoot;
  CallList pendingStarts, fixedUpdates, updates, lateUpdates;
  std::vector<Ref<GameObject>> objectsToDestroy;
  std::vector<Ref<Component>> componentsToDestroy;
  std::vector<std::pair<const void*, std::unique_ptr<WorldService>>> services;
  std::uint64_t layerChangeCount = 0;
};

template <class T>
T* World::FindService() const {
  for (const auto& [key, made] : services)
    if (key == &detail::kServiceKey<T>) return static_cast<T*>(made.get());
  return nullptr;
}

template <class T>
T& World::service() {
  static_assert(std::is_base_of_v<WorldService, T>, "World::service makes WorldService types");
  if (T* found = FindService<T>()) return *found;
  auto made = std::make_unique<T>(*this);
  T& result = *made;
  services.emplace_back(&detail::kServiceKey<T>, std::move(made));
  return result;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (GameObject* object : ObjectsInOrder(includeInactive))
    for (T* match : object->GetComponents<T>()) found.push_back(match);
  return found;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (GameObject* object : ObjectsInOrder(includeInactive))
    if (T* match = object->GetComponent<T>()) return match;
  return nullptr;
}

}  // namespace engine
