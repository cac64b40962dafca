/*
 * Reaches the game object and its world through `owner`, which GameObject::Attach sets only after
 * construction, so a component's constructor must call none of these members.
 */
#include "engine/scene/component.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

Transform& Component::transform() const { return owner->transform(); }
World& Component::world() const { return owner->world(); }
const Time& Component::time() const { return owner->world().time(); }

void Component::SetEnabled(bool value) { owner->world().SetEnabled(*this, value); }

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!owner->activeInHierarchy()) {
    Log::Error("Routine could not be started because the game object '{0}' is inactive", owner->name());
    return {};
  }
  // The component is passed as the routine's owner, the same key StopAllCoroutines gives to end
  // its routines together.
  return owner->world().loop().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { owner->world().loop().routines().Stop(handle); }

void Component::StopAllCoroutines() { owner->world().loop().routines().StopAll(this); }

}  // namespace engine
