#pragma once

// The rules every config value is read by:
// - a record (a type with JsonMembers(), see engine/json/json_members.h) is a JSON object whose
//   members match the declared names without regard to case; members the JSON leaves out or sets
//   to null keep the freshly made record's defaults; members the record does not declare are
//   ignored;
// - "$type" may name the declared record type (its C++ name, "levels::LevelSettings") or, where
//   the record is held by std::shared_ptr, a subclass registered with RegisterJsonSubtype; any
//   other name is an error;
// - the JSON null as a whole value makes a pointer, optional, list, map or text empty;
// - enumerations are read by their names (EnumNames), without regard to case;
// - a value of the wrong JSON kind is an error naming where it is ("Tracks[2].Laps").
// This brings in all of nlohmann/json: include it only in .cpp files.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "configs/filling/config_value_type.h"
#include "core/di/type_key.h"
#include "engine/json/json_collections.h"
#include "engine/json/json_members.h"
#include "engine/json/json_read_error.h"
#include "engine/json/json_scalars.h"
#include "engine/json/json_shape.h"

namespace configs {

using engine::JsonReadError;

namespace json_reading {

using engine::ReadWithin;
using engine::ThrowWrongKind;
using engine::WrongKind;
using engine::json_shape::IsOptional;
using engine::json_shape::IsSharedPtr;
using engine::json_shape::IsTextMap;
using engine::json_shape::IsVector;
using engine::json_shape::NamedEnum;
using engine::json_shape::Record;

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// The object's "$type" text, or nullptr when it has none.
const std::string* TypeNameIn(const Json& object);

// The name "$type" gives T: its C++ name.
template <class T>
const std::string& TypeNameOf() {
  static const std::string name = di::TypeName<T>();
  return name;
}

template <class T>
void Read(const Json& json, T& value);

// The subclasses of Base that "$type" may name where a std::shared_ptr<Base> is read.
template <class Base>
class Subtypes {
 public:
  using Reader = std::shared_ptr<Base> (*)(const Json& json);

  static void Add(const std::string& name, Reader read) {
    for (const auto& [known, reader] : Entries())
      if (known == name) return;
    Entries().emplace_back(name, read);
  }
  static Reader Find(std::string_view name) {
    for (const auto& [known, reader] : Entries())
      if (known == name) return reader;
    return nullptr;
  }

 private:
  static std::vector<std::pair<std::string, Reader>>& Entries() {
    static std::vector<std::pair<std::string, Reader>> entries;
    return entries;
  }
};

template <class T, class C, class M>
bool ReadIfNamed(const engine::JsonMember<C, M>& declared, std::string_view name, const Json& json, T& record) {
  if (!EqualsIgnoringCase(declared.name, name)) return false;
  ReadWithin(declared.name, [&] { Read(json, record.*declared.pointer); });
  return true;
}

template <Record T>
void ReadRecord(const Json& json, T& record) {
  if (!json.is_object()) ThrowWrongKind("object", json);
  if (const std::string* typeName = TypeNameIn(json); typeName && *typeName != TypeNameOf<T>())
    throw JsonReadError("$type", fmt::format("\"{0}\" is not {1}", *typeName, TypeNameOf<T>()));
  for (auto member = json.begin(); member != json.end(); ++member) {
    if (member->is_null() || member.key() == "$type") continue;
    std::apply([&](const auto&... declared) { (ReadIfNamed(declared, member.key(), *member, record) || ...); },
               T::JsonMembers());
  }
}

template <class T>
std::shared_ptr<T> ReadShared(const Json& json) {
  if constexpr (Record<T>) {
    if (json.is_object())
      if (const std::string* typeName = TypeNameIn(json); typeName && *typeName != TypeNameOf<T>()) {
        if (const auto read = Subtypes<T>::Find(*typeName)) return read(json);
        throw JsonReadError("$type", fmt::format("\"{0}\" is not {1} or a registered subclass of it", *typeName,
                                                 TypeNameOf<T>()));
      }
  }
  auto made = std::make_shared<T>();
  Read(json, *made);
  return made;
}

template <class T>
void ReadEnum(const Json& json, T& value) {
  if (!json.is_string()) ThrowWrongKind("string", json);
  const auto& text = json.get_ref<const std::string&>();
  for (const auto& named : EnumNames(T{}))
    if (EqualsIgnoringCase(named.name, text)) {
      value = named.value;
      return;
    }
  throw JsonReadError({}, fmt::format("\"{0}\" is not a name of {1}", text, TypeNameOf<T>()));
}

template <class T>
void ReadElements(const Json& json, std::vector<T>& list) {
  if (!json.is_array()) ThrowWrongKind("array", json);
  engine::ReadArray(json, list, [](const Json& element, T& value) { Read(element, value); });
}

template <class T>
void ReadEntries(const Json& json, std::map<std::string, T>& map) {
  if (!json.is_object()) ThrowWrongKind("object", json);
  engine::ReadObject(
      json, map, [](const Json& member, T& value) { Read(member, value); }, [](const std::string&) { return false; });
}

template <class T>
void Read(const Json& json, T& value) {
  if constexpr (std::is_arithmetic_v<T>) {
    engine::ReadScalar(json, value);
  } else if constexpr (NamedEnum<T>) {
    ReadEnum(json, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (json.is_null())
      value.clear();
    else if (!json.is_string())
      ThrowWrongKind("string", json);
    else
      value = json.get<std::string>();
  } else if constexpr (IsSharedPtr<T>::value) {
    value = json.is_null() ? nullptr : ReadShared<typename T::element_type>(json);
  } else if constexpr (IsOptional<T>::value) {
    engine::ReadOptional(json, value, [](const Json& present, typename T::value_type& read) { Read(present, read); });
  } else if constexpr (IsVector<T>::value) {
    if (json.is_null())
      value.clear();
    else
      ReadElements(json, value);
  } else if constexpr (IsTextMap<T>::value) {
    if (json.is_null())
      value.clear();
    else
      ReadEntries(json, value);
  } else if constexpr (Record<T>) {
    ReadRecord(json, value);
  } else {
    static_assert(Record<T>, "config JSON cannot be read into this type: declare JsonMembers() or EnumNames()");
  }
}

template <class T>
class TypedValue final : public ConfigValueType {
 public:
  std::any Read(const Json& json) const override {
    T value{};
    json_reading::Read(json, value);
    return std::any(std::move(value));
  }
};

}  // namespace json_reading

// The ConfigValueType that reads a T.
template <class T>
const ConfigValueType& ConfigValueTypeOf() {
  static const json_reading::TypedValue<T> type;
  return type;
}

// Lets "$type" name Derived where a std::shared_ptr<Base> is read. Register before configs are
// read (at start-up); registering again changes nothing.
template <class Base, class Derived>
void RegisterJsonSubtype() {
  static_assert(std::is_base_of_v<Base, Derived> && !std::is_same_v<Base, Derived>,
                "RegisterJsonSubtype<Base, Derived>: Derived must be a subclass of Base");
  json_reading::Subtypes<Base>::Add(json_reading::TypeNameOf<Derived>(), [](const Json& json) -> std::shared_ptr<Base> {
    auto made = std::make_shared<Derived>();
    json_reading::ReadRecord(json, *made);
    return made;
  });
}

}  // namespace configs
