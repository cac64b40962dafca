/*
 * Turns a config text into an ordered JSON value through the engine's reader, with both too deep
 * nesting and malformed text reported as std::invalid_argument.
 */
#include "configs/filling/config_json_text.h"

#include <stdexcept>
#include <string>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/json/ordered_json_reader.h"
#include "engine/resources/json_position.h"

namespace configs {

Json ParseConfigJsonText(std::string_view text) {
  engine::OrderedJsonLimits limits;  // no cap on the number of values: the text's size bounds it
  limits.maxOpenContainers = kMaxConfigJsonDepth;
  limits.tooDeep = [] { throw std::invalid_argument(fmt::format("it nests deeper than {} levels", kMaxConfigJsonDepth)); };
  // The reader hands over only a byte count and a message, so the text is captured to describe
  // where it went wrong.
  limits.notJson = [text](std::size_t bytesRead, const std::string& message) {
    throw std::invalid_argument(engine::DescribeJsonParseError(text, bytesRead, message));
  };
  return engine::ReadOrderedJson(text, limits);
}

}  // namespace configs
