#pragma once

#include <vector>

#include "engine/math/random.h"
#include "engine/scene/game_object.h"

namespace core {

// The T on `object`, added first when it has none.
template <class T>
T& AddOrGetComponent(engine::GameObject& object) {
  if (T* found = object.GetComponent<T>()) return *found;
  return object.AddComponent<T>();
}

// An element of `list` drawn uniformly with `random` (the world's generator, so a seeded run
// repeats its picks); nullptr when the list is empty.
template <class T>
const T* RandomElement(const std::vector<T>& list, engine::Random& random) {
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}

}  // namespace core
