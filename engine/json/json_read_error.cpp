/*
 * Words the errors raised while reading JSON and grows their path from the inside out. An error
 * starts with an empty path at the value that failed, and each enclosing level puts its own step
 * in front through Within.
 */
#include "engine/json/json_read_error.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

std::string PathAndProblem(const std::string& path, const std::string& problem) {
  return path.empty() ? problem : path + ": " + problem;
}

}  // namespace

JsonReadError::JsonReadError(std::string path, std::string problem)
    : std::runtime_error(PathAndProblem(path, problem)), at(std::move(path)), problemText(std::move(problem)) {}

JsonReadError JsonReadError::Within(std::string_view step) const {
  // A dot goes only before a member name: "accounts" around "[0].amount" gives
  // "accounts[0].amount".
  const bool joinsDirectly = at.empty() || at.starts_with('[');
  return JsonReadError(std::string(step) + (joinsDirectly ? "" : ".") + at, problemText);
}

std::string WrongKind(std::string_view expected, const nlohmann::ordered_json& found) {
  // Null and containers are named by kind alone: null's text would only repeat it, and a
  // container's could be very long.
  const bool scalar = !found.is_structured() && !found.is_null();
  if (!scalar) return fmt::format("expected {0}, found {1}", expected, found.type_name());
  return fmt::format("expected {0}, found {1} {2}", expected, found.type_name(), found.dump());
}

void ThrowWrongKind(std::string_view expected, const nlohmann::ordered_json& found) {
  throw JsonReadError({}, WrongKind(expected, found));
}

}  // namespace engine
