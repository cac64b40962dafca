#pragma once

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "saves/model/save_component_registry.h"
#include "saves/model/save_model.h"

namespace engine {
class Clock;
}

namespace saves {

// The save document <-> the model. Trees are ordered_json with date-times as {"$date": ms}
// (saves/format/bson.h); date-times also read from ISO 8601 UTC text.
class ISaveParser {
 public:
  virtual ~ISaveParser() = default;
  // Nothing for a missing (or null) tree; throws SaveReadError for a document that does not fit.
  virtual std::optional<SaveModel> FromJson(const std::optional<nlohmann::ordered_json>& json) const = 0;
  virtual nlohmann::ordered_json ToJson(const SaveModel& saveModel) const = 0;
};

// Writes and reads a whole SaveModel by the save rules (saves/model/save_json.h).
//   Write: "header", then one member per component in list order, named by the registry; a
//   component whose class is not registered is left out.
//   Read: "header" and registered names only (other members are dropped); the tree has kept
//   the last of any repeated member; without a header the model gets one stamped `now`; the
//   components keep document order.
class SaveModelConverter {
 public:
  static nlohmann::ordered_json Write(const SaveModel& model, const SaveComponentRegistry& registry);
  static SaveModel Read(const nlohmann::ordered_json& document, const SaveComponentRegistry& registry, SaveTime now);
};

// Keeps no state between calls, so both calls are safe from a worker thread. The clock and the
// registry must outlive it.
class SaveParser : public ISaveParser {
 public:
  SaveParser(const engine::Clock& clock, const SaveComponentRegistry& registry);

  std::optional<SaveModel> FromJson(const std::optional<nlohmann::ordered_json>& json) const override;
  nlohmann::ordered_json ToJson(const SaveModel& saveModel) const override;

 private:
  const engine::Clock& clock;
  const SaveComponentRegistry& registry;
};

}  // namespace saves
