#pragma once

#include <string_view>
#include <vector>

#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/scene/game_object.h"

namespace core {

// The T on `object`, added first when it has none.
template <class T>
T& AddOrGetComponent(engine::GameObject& object) {
  if (T* found = object.GetComponent<T>()) return *found;
  return object.AddComponent<T>();
}

// The T on `owner`'s object, or nullptr after a warning that `who` there has no `what`: content
// put together wrong, which leaves the owner doing nothing rather than stopping the game.
template <class T>
T* RequiredComponent(const engine::Component& owner, std::string_view who, std::string_view what) {
  T* found = owner.GetComponent<T>();
  if (!found) engine::Log::Warning("{0} on {1} has no {2}", who, owner.gameObject().name(), what);
  return found;
}

// An element of `list` drawn uniformly with `random` (the world's generator, so a seeded run
// repeats its picks); nullptr when the list is empty.
template <class T>
const T* RandomElement(const std::vector<T>& list, engine::Random& random) {
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}

}  // namespace core
