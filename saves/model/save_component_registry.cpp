/*
 * Keeps the registered entries in a vector and finds one by linear search, by name or by type. The
 * constructor refuses a repeat of either, so a lookup can match at most one entry.
 */
#include "saves/model/save_component_registry.h"

#include <stdexcept>

namespace saves {

SaveComponentRegistry::SaveComponentRegistry(std::vector<SaveComponentEntry> entries) : entries(std::move(entries)) {
  // Each entry is compared only with those before it, so a pair is checked once: the third against
  // the first and second.
  for (auto entry = this->entries.begin(); entry != this->entries.end(); ++entry)
    for (auto other = this->entries.begin(); other != entry; ++other)
      if (other->name == entry->name || other->type == entry->type)
        throw std::invalid_argument("Save component \"" + std::string(entry->name) + "\" is registered twice");
}

// The result points into this registry's vector, so it must not outlive the registry; null means
// an unknown name.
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
