#pragma once

#include <compare>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace di {

// The readable name of a type, as "levels::LevelProvider".
std::string DemangledName(const std::type_info& type);
// The name without namespaces or template arguments' namespaces trimmed: "LevelProvider".
std::string ShortName(std::string_view demangled);

// Identifies a type at run time without RTTI lookups on the hot path.
struct TypeKey {
  const void* id;
  const std::type_info* info;

  std::string Name() const { return DemangledName(*info); }
  bool operator==(const TypeKey& other) const { return id == other.id; }
  // std::less orders any two pointers; std::compare_three_way, which would too, is missing from
  // older libc++.
  std::strong_ordering operator<=>(const TypeKey& other) const {
    if (id == other.id) return std::strong_ordering::equal;
    return std::less<>()(id, other.id) ? std::strong_ordering::less : std::strong_ordering::greater;
  }
};

template <class T>
TypeKey KeyOf() {
  static const char tag = 0;
  return {&tag, &typeid(T)};
}

template <class T>
std::string TypeName() {
  return DemangledName(typeid(T));
}

}  // namespace di
