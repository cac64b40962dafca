/*
 * Keeps one settings record per class in a process-wide list, stored without its static type and
 * found again by type_info. Register loads and parses a record before touching the list; the typed
 * Get in the header casts what Find returns back to its class.
 */
#include "wallet/icons.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "wallet/default_icons.h"

namespace wallet {
namespace {

std::vector<std::pair<std::type_index, std::shared_ptr<const void>>>& Registry() {
  static std::vector<std::pair<std::type_index, std::shared_ptr<const void>>> records;
  return records;
}

}  // namespace

void Icons::Register(const std::type_info& type, const engine::Resources& resources, const std::string& path,
                     Reader read) {
  std::shared_ptr<const void> record;
  try {
    const auto json = resources.LoadJson(path);
    if (!json) {
      engine::Log::Error("Error while loading settings from path " + path);
      return;
    }
    // A standard exception from the reader lands in the catch below, with any earlier record of
    // the class still in place.
    record = read(*json);
  } catch (const std::exception& error) {
    engine::Log::Error("Error while loading settings from path " + path + ": " + error.what());
    return;
  }
  auto& records = Registry();
  const auto same = std::find_if(records.begin(), records.end(), [&](const auto& entry) { return entry.first == type; });
  if (same != records.end())
    same->second = std::move(record);
  else
    records.emplace_back(type, std::move(record));
}

std::shared_ptr<const void> Icons::Find(const std::type_info& type) {
  const auto& records = Registry();
  const auto found = std::find_if(records.begin(), records.end(), [&](const auto& entry) { return entry.first == type; });
  // The caller shares ownership, so a record it holds outlives replacement or Clear.
  return found == records.end() ? nullptr : found->second;
}

std::optional<std::string> Icons::NullImage() {
  const auto defaults = Get<DefaultIcons>();
  if (!defaults) return std::nullopt;
  return defaults->nullIcon;
}

void Icons::Clear() { Registry().clear(); }

}  // namespace wallet
