/*
 * Holds a root's parents and makes backgrounds from its template. The parents are kept as
 * references to their objects, so one destroyed later reads as nullptr instead of dangling.
 */
#include "ui/ui_root.h"

#include <stdexcept>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "ui/ui_background.h"

namespace ui {
namespace {

engine::Transform* PlaceOf(const engine::Ref<engine::GameObject>& object) {
  return object ? &object->transform() : nullptr;
}

}  // namespace

engine::Transform* UiRoot::windowsParent() const { return PlaceOf(windows); }
engine::Transform* UiRoot::popUpsParent() const { return PlaceOf(popUps); }
// Passing nullptr clears the parent.
void UiRoot::SetWindowsParent(engine::Transform* parent) { windows = parent ? &parent->gameObject() : nullptr; }
void UiRoot::SetPopUpsParent(engine::Transform* parent) { popUps = parent ? &parent->gameObject() : nullptr; }

UiBackground& UiRoot::SpawnBackground(engine::Transform& parent) const {
  if (!backTemplate) throw std::logic_error("UiRoot '" + gameObject().name() + "' has no background template");
  auto& copy = backTemplate->Instantiate(world(), &parent);
  auto* background = copy.GetComponent<UiBackground>();
  if (!background) {
    // The copy is destroyed before the throw, so a template without the component leaves no stray
    // object in the scene.
    world().Destroy(copy);
    throw std::logic_error("The background template '" + backTemplate->name() + "' of UiRoot '" +
                           gameObject().name() + "' makes no UiBackground");
  }
  return *background;
}

}  // namespace ui
