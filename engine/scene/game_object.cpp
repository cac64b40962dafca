/*
 * Changes a game object's own state and then tells the World: activity goes to RefreshActive and
 * new components to World::Attach, while a real layer change only raises a counter there.
 */
#include "engine/scene/game_object.h"

#include <stdexcept>

#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, Scene& scene)
    : owner(&world), home(&scene), objectName(std::move(name)), place(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (selfActive == active) return;
  selfActive = active;
  owner->RefreshActive(*this);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount)
    throw std::out_of_range("Layer " + std::to_string(layer) + " of '" + objectName + "' is outside 0..31");
  if (layer == layerIndex) return;
  layerIndex = layer;
  ++owner->layerChangeCount;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t phases) {
  // Set before World::Attach below, because the component's own callbacks reach its transform and
  // world through `owner`.
  component->owner = this;
  component->phases = phases;
  Component& attached = *component;
  parts.push_back(std::move(component));
  owner->Attach(attached);
}

}  // namespace engine
