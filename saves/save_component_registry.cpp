/*
 * Keeps the list of save component entries and finds one by its saved name or by its C++ type, in
 * both cases with a linear scan. The constructor refuses a repeated name or type, so a lookup has
 * at most one match.
 */
#include "saves/save_component_registry.h"

#include <stdexcept>

#include "saves/game_save_components.h"
#include "saves/save_component_entry.h"

namespace saves {

SaveComponentRegistry::SaveComponentRegistry(std::vector<SaveComponentEntry> entries) : entries(std::move(entries)) {
  // Each entry is compared with those before it, so three entries give the pairs (2,1), (3,1) and
  // (3,2).
  for (auto entry = this->entries.begin(); entry != this->entries.end(); ++entry)
    for (auto other = this->entries.begin(); other != entry; ++other)
      if (other->name == entry->name || other->type == entry->type)
        throw std::invalid_argument("Save component \"" + std::string(entry->name) + "\" is registered twice");
}

// Built on the first call, once even if threads race for it; a duplicate throws from here.
const SaveComponentRegistry& SaveComponentRegistry::Game() {
  static const SaveComponentRegistry registry([] {
    std::vector<SaveComponentEntry> entries;
    ForEachGameSaveComponent([&]<class T>() { entries.push_back(SaveComponentEntryOf<T>()); });
    return entries;
  }());
  return registry;
}

const SaveComponentEntry* SaveComponentRegistry::FindByName(std::string_view name) const {
  for (const auto& entry : entries)
    if (entry.name == name) return &entry;
  return nullptr;
}

const SaveComponentEntry* SaveComponentRegistry::FindByType(std::type_index type) const {
  for (const auto& entry : entries)
    if (entry.type == type) return &entry;
  return nullptr;
}

}  // namespace saves
