#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// One stored preference: each key holds exactly one of these kinds.
using PreferenceValue = std::variant<int, float, std::string>;

// Every stored preference by key, in key order; lookups take a std::string_view.
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

}  // namespace engine
