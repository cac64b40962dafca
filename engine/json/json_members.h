#pragma once

// What a config value type declares so that config JSON can be read into it, without bringing in
// a JSON library: its members by name, and the names of its enumerations.
//
//   struct LevelSettings {
//     float LevelLoadingDelay = 0;
//     static constexpr auto JsonMembers() {
//       return std::tuple{engine::Member("LevelLoadingDelay", &LevelSettings::LevelLoadingDelay)};
//     }
//   };
//   enum class Surface { Asphalt, Gravel };
//   constexpr std::array<engine::EnumName<Surface>, 2> EnumNames(Surface) {
//     return {{{Surface::Asphalt, "Asphalt"}, {Surface::Gravel, "Gravel"}}};
//   }
//
// The configuration and save readers hold the rules that read them.

#include <string_view>
#include <tuple>

namespace engine {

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

}  // namespace engine
