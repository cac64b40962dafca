/*
 * Maps between a save model and its JSON document, which has a header member and one member per
 * component. Writing finds the registry entry by the component's type and leaves out components
 * that have none; reading finds it by member name and skips unknown names. Read errors gain one
 * path step at each level they pass on their way out.
 */
#include "saves/save_parser.h"

#include <algorithm>
#include <typeindex>
#include <utility>

#include "engine/loop/clock.h"
#include "saves/save_json.h"

namespace saves {
namespace {

using save_json::Json;

constexpr const char* kHeader = "header";
constexpr const char* kSaveDate = "saveDate";
constexpr const char* kVersion = "serializationVersion";

Json WriteHeader(const SerializationHeader& header) {
  return Json{{kSaveDate, save_json::Write(header.SaveTimestamp)}, {kVersion, header.Version}};
}

// A header without its version cannot be converted to this build's, so the save is unreadable.
SerializationHeader ReadHeader(const Json& json) {
  if (!json.is_object()) save_json::ThrowWrongKind("object", json);
  const auto version = json.find(kVersion);
  if (version == json.end() || version->is_null()) throw SaveReadError(kVersion, "missing");
  // A missing or null save date is accepted and leaves the Unix epoch given here, unlike the
  // version, which is required.
  SerializationHeader header{SaveTime{}};
  try {
    save_json::Read(*version, header.Version);
  } catch (const SaveReadError& error) {
    throw error.Within(kVersion);
  }
  if (const auto saveDate = json.find(kSaveDate); saveDate != json.end() && !saveDate->is_null()) {
    try {
      save_json::Read(*saveDate, header.SaveTimestamp);
    } catch (const SaveReadError& error) {
      throw error.Within(kSaveDate);
    }
  }
  return header;
}

}  // namespace

Json SaveModelConverter::Write(const SaveModel& model, const SaveComponentRegistry& registry) {
  Json document = Json::object();
  document[kHeader] = WriteHeader(model.Header);
  // typeid of the dereferenced pointer gives the component's run-time class rather than
  // ISaveComponent, and the entries are matched on that class.
  for (const auto& component : model.Components)
    if (const auto* entry = registry.FindByType(std::type_index(typeid(*component))))
      document[std::string(entry->name)] = entry->toJson(*component);
  return document;
}

SaveModel SaveModelConverter::Read(const Json& document, const SaveComponentRegistry& registry, SaveTime now) {
  if (!document.is_object()) save_json::ThrowWrongKind("object", document);
  std::optional<SerializationHeader> header;
  std::vector<std::pair<std::type_index, std::shared_ptr<ISaveComponent>>> stored;
  for (auto member = document.begin(); member != document.end(); ++member) {
    try {
      if (member.key() == kHeader) {
        header = ReadHeader(*member);
      } else if (const auto* entry = registry.FindByName(member.key())) {
        auto component = entry->fromJson(*member);
        // A later component of the same type takes the earlier one's place, so the model holds at
        // most one per type, in the order of first appearance.
        auto same = std::find_if(stored.begin(), stored.end(), [&](const auto& kept) { return kept.first == entry->type; });
        if (same != stored.end())
          same->second = std::move(component);
        else
          stored.emplace_back(entry->type, std::move(component));
      }
    } catch (const SaveReadError& error) {
      // Adds the outermost step: a bad version leaves ReadHeader with the path
      // "serializationVersion" and ends as "header.serializationVersion".
      throw error.Within(member.key());
    }
  }
  // A document with no header at all is still read and gets a fresh header stamped with `now`; an
  // empty object gives a model without components.
  SaveModel model{header.value_or(SerializationHeader(now)), {}};
  for (auto& [type, component] : stored) model.Components.push_back(std::move(component));
  return model;
}

SaveParser::SaveParser(const engine::Clock& clock, const SaveComponentRegistry& registry)
    : clock(clock), registry(registry) {}

std::optional<SaveModel> SaveParser::FromJson(const std::optional<Json>& json) const {
  // Absent or null JSON means there is no model and is not an error; other non-object values throw
  // in Read.
  if (!json || json->is_null()) return std::nullopt;
  return SaveModelConverter::Read(*json, registry, SaveTimeOf(clock.UtcNow()));
}

Json SaveParser::ToJson(const SaveModel& saveModel) const { return SaveModelConverter::Write(saveModel, registry); }

}  // namespace saves
