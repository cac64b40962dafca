/*
 * Turns a save document into a SaveModel and back. Reading walks the document's members and sends
 * each by name to the header reader or to a registry entry's fromJson; writing finds the entry by
 * the component's class and calls its toJson. SaveParser supplies the registry and the current
 * time to these static conversions.
 */
#include "saves/model/save_parser.h"

#include <algorithm>
#include <typeindex>
#include <utility>

#include "engine/loop/clock.h"
#include "saves/model/save_json.h"
#include "saves/model/serialization_header_json.h"

namespace saves {
namespace {

using save_json::Json;

Json WriteHeader(const SerializationHeader& header) {
  return Json{{kSaveDateMember, save_json::Write(header.SaveTimestamp)}, {kVersionMember, header.Version}};
}

// A header without its version cannot be converted to this build's, so the save is unreadable.
SerializationHeader ReadHeader(const Json& json) {
  // A header whose date is absent or null keeps this zero time, not the current time. The version
  // set by the constructor is replaced on the next line.
  SerializationHeader header{SaveTime{}};
  header.Version = ReadSerializationVersion(json);
  if (const auto saveDate = json.find(kSaveDateMember); saveDate != json.end() && !saveDate->is_null())
    save_json::ReadWithin(kSaveDateMember, [&] { save_json::Read(*saveDate, header.SaveTimestamp); });
  return header;
}

}  // namespace

Json SaveModelConverter::Write(const SaveModel& model, const SaveComponentRegistry& registry) {
  Json document = Json::object();
  document[kHeaderMember] = WriteHeader(model.Header);
  // typeid of the dereferenced pointer gives the object's dynamic class, which is what toJson's
  // cast relies on; the list must hold no null pointers. Components of one class share a name, so
  // a later one overwrites the earlier one's member.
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
      if (member.key() == kHeaderMember) {
        header = ReadHeader(*member);
      } else if (const auto* entry = registry.FindByName(member.key())) {
        auto component = entry->fromJson(*member);
        // The model gets one component per class: a later one of the same type takes over the
        // earlier one's position.
        auto same = std::find_if(stored.begin(), stored.end(), [&](const auto& kept) { return kept.first == entry->type; });
        if (same != stored.end())
          same->second = std::move(component);
        else
          stored.emplace_back(entry->type, std::move(component));
      }
    } catch (const SaveReadError& error) {
      // Nested readers know only the path below this member, so its name is put in front here: a
      // bad "serializationVersion" is reported under "header".
      throw error.Within(member.key());
    }
  }
  // The fallback header also takes this build's serialization version, so a document without a
  // header does not count as coming from a newer build.
  SaveModel model{header.value_or(SerializationHeader(now)), {}};
  for (auto& [type, component] : stored) model.Components.push_back(std::move(component));
  return model;
}

SaveParser::SaveParser(const engine::Clock& clock, const SaveComponentRegistry& registry)
    : clock(clock), registry(registry) {}

std::optional<SaveModel> SaveParser::FromJson(const std::optional<Json>& json) const {
  if (!json || json->is_null()) return std::nullopt;
  return SaveModelConverter::Read(*json, registry, SaveTimeOf(clock.UtcNow()));
}

Json SaveParser::ToJson(const SaveModel& saveModel) const { return SaveModelConverter::Write(saveModel, registry); }

}  // namespace saves
