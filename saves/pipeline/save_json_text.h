#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace saves {

// A save document as indented JSON text, its date-times ({"$date": milliseconds} in the tree)
// written as ISO 8601 UTC text ("2026-12-01T10:00:00Z"), the form the text reader takes back;
// a date beyond the years that form holds stays {"$date": milliseconds}.
std::string ToJsonText(const nlohmann::ordered_json& document);

}  // namespace saves
