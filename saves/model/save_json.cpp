/*
 * Converts a save time to its JSON object form and back, also accepting date text on reading.
 */
#include "saves/model/save_json.h"

#include "saves/format/utc_time.h"

namespace saves::save_json {

Json WriteTime(SaveTime time) { return Json{{"$date", time.time_since_epoch().count()}}; }

SaveTime ReadTime(const Json& json) {
  if (json.is_string()) {
    if (const auto milliseconds = FromIsoUtc(json.get_ref<const std::string&>()))
      return SaveTime(std::chrono::milliseconds(*milliseconds));
    throw SaveReadError({}, fmt::format("{0} is not an ISO 8601 UTC date-time", json.dump()));
  }
  // The object must hold "$date" alone, as an integer: {"$date": 1.5} or an extra member ends in
  // the wrong-kind error.
  if (json.is_object() && json.size() == 1 && json.contains("$date") && json["$date"].is_number_integer())
    return SaveTime(std::chrono::milliseconds(json["$date"].get<std::int64_t>()));
  ThrowWrongKind("date-time", json);
}

}  // namespace saves::save_json
