/*
 * Declares the scene's node type and defines the component templates, including those of
 * Component, which need the complete GameObject. AddComponent derives the phases from the
 * component's type at compile time and passes both to Attach, which stores the component and tells
 * the World. Lookups run over `parts` in order, skip components being destroyed, and follow the
 * transform tree to reach children and parents.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;
class World;

// A named node of the scene: an active flag, a layer, a transform and components. Created and
// destroyed through the World, which owns it.
class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name, Scene& scene);
  ~GameObject() override;

  const std::string& name() const { return objectName; }
  void SetName(std::string name) { objectName = std::move(name); }
  Transform& transform() { return place; }
  const Transform& transform() const { return place; }
  World& world() const { return *owner; }
  Scene& scene() const { return *home; }

  bool activeSelf() const { return selfActive; }
  bool activeInHierarchy() const { return hierarchyActive; }
  void SetActive(bool active);

  int layer() const { return layerIndex; }
  void SetLayer(int layer);  // 0..31; anything else is std::out_of_range

  // Makes a T with `args`, attaches it and, when the object is active, calls Awake and OnEnable.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return parts; }

 private:
  friend class World;

  void Attach(std::unique_ptr<Component> component, std::uint8_t phases);
  template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

  World* owner;
  Scene* home;
  std::string objectName;
  Transform place;
  // Owns the components; when several match, GetComponent returns the first in this order.
  std::vector<std::unique_ptr<Component>> parts;
  int layerIndex = 0;
  bool selfActive = true;
  // SetActive writes only `selfActive` and then calls World::RefreshActive. While this is false,
  // the child and parent lookups pass the object over unless `includeInactive` is set.
  bool hierarchyActive = false;
  bool destroyQueued = false;
  bool destroying = false;
  size_t worldIndex = 0;  // place in the world's object list
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before the move below empties `component`; the component keeps its heap address inside
  // `parts`.
  T& added = *component;
  // The overrides must be read from T here, since `parts` knows the component only as a Component.
  Attach(std::move(component), detail::PhasesOf<T>());
  return added;
}

// The cast tests the component's real type, so T may be a base class or an interface that does not
// derive from Component.
template <class T>
T* GameObject::GetComponent() const {
  for (const auto& part : parts)
    if (auto* match = dynamic_cast<T*>(part.get()); match && !part->destroying) return match;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& part : parts)
    if (auto* match = dynamic_cast<T*>(part.get()); match && !part->destroying) found.push_back(match);
  return found;
}

// Goes depth first, each object before its children: if A has children B and C, and B has child D,
// the order is A, B, D, C.
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
  // Returns before the children are visited, so an inactive object hides its whole subtree.
  if (!includeInactive && !hierarchyActive) return;
  for (const auto& part : parts) {
    if (auto* match = dynamic_cast<T*>(part.get()); match && !part->destroying) {
      found.push_back(match);
      if (firstOnly) return;
    }
  }
  for (auto* child : place.Children()) {
    child->gameObject().CollectInChildren(found, includeInactive, firstOnly);
    // A filled vector is the stop signal that carries the early return up through the recursion.
    if (firstOnly && !found.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, true);
  return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, false);
  return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = &place; t; t = t->parent()) {
    const GameObject& object = t->gameObject();
    // Still moves on to the parent, so the search does not end at an inactive object.
    if (!includeInactive && !object.hierarchyActive) continue;
    if (auto* match = object.GetComponent<T>()) return match;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return owner->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
