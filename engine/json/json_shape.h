#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine::json_shape {

// What a C++ type looks like as JSON, for readers and writers that walk a value's type.
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsTextMap : std::false_type {};
template <class T>
struct IsTextMap<std::map<std::string, T>> : std::true_type {};

// A record declares its members with a static JsonMembers(); an enumeration its names with
// EnumNames(value), found by argument lookup.
template <class T>
concept Record = requires { T::JsonMembers(); };
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) { EnumNames(value); };

}  // namespace engine::json_shape
