/*
 * Renders a save document as JSON text indented by two spaces. A recursive copy replaces each date
 * object with its ISO text and leaves the source document as it was.
 */
#include "saves/save_json_text.h"

#include <nlohmann/json.hpp>

#include "saves/utc_time.h"

namespace saves {
namespace {

// The date must be the only member: {"$date": 0} becomes "1970-01-01T00:00:00Z", while an object
// with further members is copied member by member.
bool IsDate(const nlohmann::ordered_json& value) {
  return value.is_object() && value.size() == 1 && value.contains("$date") && value["$date"].is_number_integer();
}

nlohmann::ordered_json WithTextDates(const nlohmann::ordered_json& value) {
  if (IsDate(value)) return ToIsoUtc(value["$date"].get<std::int64_t>());
  if (!value.is_structured()) return value;
  nlohmann::ordered_json copy = value.is_object() ? nlohmann::ordered_json::object() : nlohmann::ordered_json::array();
  if (value.is_object())
    for (const auto& [key, member] : value.items()) copy[key] = WithTextDates(member);
  else
    for (const auto& element : value) copy.push_back(WithTextDates(element));
  return copy;
}

}  // namespace

std::string ToJsonText(const nlohmann::ordered_json& document) { return WithTextDates(document).dump(2); }

}  // namespace saves
