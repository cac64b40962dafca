/*
 * Builds the registry entry for component class T from its type alone, with captureless lambdas
 * that convert to the plain function pointers an entry stores.
 */
#pragma once

// Brings in all of nlohmann/json: include it only in .cpp files.

#include <memory>
#include <typeindex>

#include "saves/model/save_component_registry.h"
#include "saves/model/save_json.h"

namespace saves {

// The cast in toJson is unchecked, so the caller must pick the entry by the component's dynamic
// type, as SaveModelConverter::Write does.
template <class T>
SaveComponentEntry SaveComponentEntryOf() {
  static_assert(std::is_base_of_v<ISaveComponent, T>, "a save component derives from ISaveComponent");
  return {
      T::kSaveName,
      std::type_index(typeid(T)),
      []() -> std::shared_ptr<ISaveComponent> { return std::make_shared<T>(); },
      [](const ISaveComponent& component) { return save_json::Write(static_cast<const T&>(component)); },
      [](const nlohmann::ordered_json& json) -> std::shared_ptr<ISaveComponent> {
        auto component = std::make_shared<T>();
        // Reads over a default-made object, so members absent from the JSON keep T's defaults.
        save_json::Read(json, *component);
        return component;
      },
  };
}

}  // namespace saves
