/*
 * Builds the errors that describe config JSON of the wrong shape, with the comparison and lookup
 * helpers that go with them. An error starts with the path nearest the faulty value, and each
 * Within call returns a copy with one more step in front.
 */
#include "configs/json_reading.h"

#include <algorithm>

namespace configs {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string PathAndProblem(const std::string& path, const std::string& problem) {
  return path.empty() ? problem : path + ": " + problem;
}

}  // namespace

JsonReadError::JsonReadError(std::string path, std::string problem)
    : std::runtime_error(PathAndProblem(path, problem)), at(std::move(path)), problemText(std::move(problem)) {}

JsonReadError JsonReadError::Within(std::string_view step) const {
  // An index follows its step without a dot: "[2]" within "items" becomes "items[2]", but "name"
  // within "items" becomes "items.name".
  const bool joinsDirectly = at.empty() || at.starts_with('[');
  return JsonReadError(std::string(step) + (joinsDirectly ? "" : ".") + at, problemText);
}

namespace json_reading {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string WrongKind(std::string_view expected, const Json& found) {
  // Only scalars show their value, which keeps whole objects and arrays out of the message.
  const bool scalar = !found.is_structured() && !found.is_null();
  return fmt::format("expected {0}, found {1}{2}", expected, found.type_name(), scalar ? " " + found.dump() : "");
}

void ThrowWrongKind(std::string_view expected, const Json& found) {
  throw JsonReadError({}, WrongKind(expected, found));
}

const std::string* TypeNameIn(const Json& object) {
  const auto typeName = object.find("$type");
  if (typeName == object.end()) return nullptr;
  if (!typeName->is_string()) throw JsonReadError("$type", WrongKind("string", *typeName));
  // Points into `object`, so it is valid only while that JSON lives unchanged.
  return &typeName->get_ref<const std::string&>();
}

}  // namespace json_reading
}  // namespace configs
