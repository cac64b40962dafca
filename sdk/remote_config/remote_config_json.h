#pragma once

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/remote_config/remote_config_values.h"

// The remote configuration as JSON text: one object whose members are all texts, kept in their
// order, both in the service's answer and in the cache file. Read and written in time linear in
// the text (nlohmann's ordered objects scan for every member they insert).
namespace sdk {

// A read stopped because its abandon flag was set (the game is quitting).
class JsonReadAbandoned : public std::runtime_error {
 public:
  JsonReadAbandoned() : std::runtime_error("the read was abandoned") {}
};

// An object of texts read from JSON text, with the scalars beside it when it is a member.
struct TextsDocument {
  RemoteConfigValues values;
  bool valuesFound = false;  // the object of texts was there
  std::vector<std::pair<std::string, nlohmann::json>> scalars;  // the top object's other members, in order
};

// Reads `text`: when `valuesMember` is empty the whole text is the object of texts; otherwise the
// text is an object whose member `valuesMember` is, and whose other members are scalars. A key
// given twice keeps its first place and takes its last value. Nesting deeper than that is refused
// at its first token, so depth is bounded by the shape. `abandon` is checked every few thousand
// tokens. Throws std::invalid_argument saying what is wrong (bad JSON by line and column, not an
// object, which member is not a text) and JsonReadAbandoned once `abandon` is set.
TextsDocument ReadTextsDocument(std::string_view text, std::string_view valuesMember, const std::atomic<bool>& abandon);

// Appends `values` to `out` as one JSON object, a member per line indented by `indent` spaces.
void AppendValuesJson(std::string& out, const RemoteConfigValues& values, std::size_t indent);

}  // namespace sdk
