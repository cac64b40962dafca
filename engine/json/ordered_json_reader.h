#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// What ReadOrderedJson accepts from a text that comes from outside, and how it refuses. Each
// handler must throw; the reader stops there.
struct OrderedJsonLimits {
  std::size_t maxOpenContainers = 0;  // objects and arrays open at once, the top one included
  std::function<void()> tooDeep;
  // nlohmann's parse_error: how many bytes it had read, and its message.
  std::function<void(std::size_t bytesRead, const std::string& message)> notJson;
  std::size_t maxValues = std::numeric_limits<std::size_t>::max();  // every value below the top one
  std::function<void()> tooManyValues;                              // needed with a maxValues
};

// Reads JSON text into a tree, members in document order, in time linear in the text; a member
// given twice keeps its first place and takes its last value (nlohmann's own parse into ordered
// objects scans for every member it inserts, which is quadratic).
nlohmann::ordered_json ReadOrderedJson(std::string_view text, const OrderedJsonLimits& limits);

}  // namespace engine
