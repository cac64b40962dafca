/*
 * Parses a config's text as JSON and lets `type` read the value from it. Both failures become a
 * ConfigValueError with the key; for a syntax error the text and the error's byte offset go into
 * the description.
 */
#include "configs/parser.h"

#include <fmt/core.h>

#include "configs/json_reading.h"
#include "engine/resources/json_position.h"

namespace configs {

std::any Parser::ParseJson(std::string_view key, std::string_view text, const ConfigValueType& type) const {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::parse_error& error) {
    throw ConfigValueError(fmt::format("Config \"{0}\" is not JSON: {1}", key,
                                       engine::DescribeJsonParseError(text, error.byte, error.what())));
  }
  try {
    return type.Read(json);
  } catch (const JsonReadError& error) {
    throw ConfigValueError(fmt::format("Config \"{0}\": {1}", key, error.what()));
  }
}

}  // namespace configs
