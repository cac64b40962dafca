/*
 * Name matching and "$type" lookup for the JSON reading templates.
 */
#include "configs/filling/json_reading.h"

#include <algorithm>

namespace configs {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

namespace json_reading {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Given both ends, std::equal also compares lengths, so "Lap" does not match "Laps".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return Lower(x) == Lower(y); });
}

const std::string* TypeNameIn(const Json& object) {
  const auto typeName = object.find("$type");
  if (typeName == object.end()) return nullptr;
  if (!typeName->is_string()) throw JsonReadError("$type", WrongKind("string", *typeName));
  // Points into the object itself, so it must not be used after the object is gone.
  return &typeName->get_ref<const std::string&>();
}

}  // namespace json_reading
}  // namespace configs
