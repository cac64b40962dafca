#pragma once

// What a config value type declares so that config JSON can be read into it, without bringing in
// a JSON library: its members by name, and the names of its enumerations.
//
//   struct LevelSettings {
//     float LevelLoadingDelay = 0;
//     static constexpr auto JsonMembers() {
//       return std::tuple{configs::Member("LevelLoadingDelay", &LevelSettings::LevelLoadingDelay)};
//     }
//   };
//   enum class Surface { Asphalt, Gravel };
//   constexpr std::array<configs::EnumName<Surface>, 2> EnumNames(Surface) {
//     return {{{Surface::Asphalt, "Asphalt"}, {Surface::Gravel, "Gravel"}}};
//   }
//
// configs/json_reading.h holds the rules that read them.

#include <string_view>
#include <tuple>

namespace configs {

template <class C, class T>
struct JsonMember {
  std::string_view name;
  T C::*pointer;
};

template <class C, class T>
constexpr JsonMember<C, T> Member(std::string_view name, T C::*pointer) {
  return {name, pointer};
}

template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

}  // namespace configs
