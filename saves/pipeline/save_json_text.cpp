/*
 * Copies the document, rewrites the date objects in the copy and prints it with two-space
 * indentation, so the caller's tree keeps its numeric dates.
 */
#include "saves/pipeline/save_json_text.h"

#include <nlohmann/json.hpp>

#include "saves/format/utc_time.h"

namespace saves {
namespace {

// Exactly one member is required, so {"$date": 0, "x": 1} is walked as an ordinary object.
bool IsDate(const nlohmann::ordered_json& value) {
  return value.is_object() && value.size() == 1 && value.contains("$date") && value["$date"].is_number_integer();
}

// In place, so a document of many members takes linear time.
void UseTextDates(nlohmann::ordered_json& value) {
  if (IsDate(value)) {
    if (auto text = ToIsoUtc(value["$date"].get<std::int64_t>())) value = std::move(*text);
    return;
  }
  if (value.is_structured())
    for (auto& member : value) UseTextDates(member);
}

}  // namespace

std::string ToJsonText(const nlohmann::ordered_json& document) {
  nlohmann::ordered_json text = document;
  UseTextDates(text);
  return text.dump(2);
}

}  // namespace saves
