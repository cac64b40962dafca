#pragma once

#include <cstddef>
#include <string_view>

#include "configs/filling/config_value_type.h"

namespace configs {

// How deep a config value may nest (objects and arrays); the game's values nest a few levels.
inline constexpr std::size_t kMaxConfigJsonDepth = 32;

// The JSON value of a config text, members in document order; a member given twice keeps its
// first place and takes its last value. Built in time linear in the text (nlohmann's ordered
// objects scan for every member they insert). Throws std::invalid_argument naming the line and
// column of bad JSON, or saying that the value nests deeper than kMaxConfigJsonDepth.
Json ParseConfigJsonText(std::string_view text);

}  // namespace configs
