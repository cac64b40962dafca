#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace saves {

// Reads JSON text into a tree in time linear in its size, by the same rules as DecodeBson: a
// repeated member name keeps its first place and its last value; SaveLimitError for nesting
// deeper than kMaxSaveDepth or more than kMaxSaveValues values; text that is not one JSON value
// throws std::runtime_error saying where it goes wrong.
nlohmann::ordered_json DecodeJsonText(std::string_view text);

}  // namespace saves
