#pragma once

#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "saves/model/save_component.h"

namespace saves {

// How one component class is named in the document, made fresh, written and read.
struct SaveComponentEntry {
  std::string_view name;
  std::type_index type;
  std::shared_ptr<ISaveComponent> (*makeDefault)();
  nlohmann::ordered_json (*toJson)(const ISaveComponent& component);  // the component must be of `type`
  std::shared_ptr<ISaveComponent> (*fromJson)(const nlohmann::ordered_json& json);  // throws SaveReadError
};

// Maps component names to classes, from the list of the classes the modules registered
// (saves/model/save_component_entry.h makes the entries).
class SaveComponentRegistry {
 public:
  explicit SaveComponentRegistry(std::vector<SaveComponentEntry> entries);

  const SaveComponentEntry* FindByName(std::string_view name) const;
  const SaveComponentEntry* FindByType(std::type_index type) const;

 private:
  std::vector<SaveComponentEntry> entries;
};

}  // namespace saves
