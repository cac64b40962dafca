/*
 * Turns a config's text into a typed value in two steps, text to JSON and then JSON to the value
 * `type` reads, and turns either step's failure into a ConfigValueError that names the key.
 */
#include "configs/filling/parser.h"

#include <stdexcept>

#include <fmt/core.h>

#include "configs/filling/config_json_text.h"
#include "configs/filling/json_reading.h"

namespace configs {

std::any Parser::ParseJson(std::string_view key, std::string_view text, const ConfigValueType& type) const {
  Json json;
  try {
    json = ParseConfigJsonText(text);
  } catch (const std::invalid_argument& error) {
    throw ConfigValueError(fmt::format("Config \"{0}\" is not JSON: {1}", key, error.what()));
  }
  try {
    return type.Read(json);
  } catch (const JsonReadError& error) {
    throw ConfigValueError(fmt::format("Config \"{0}\": {1}", key, error.what()));
  }
}

}  // namespace configs
