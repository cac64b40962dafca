#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

constexpr int kLayerCount = 32;

// The 32 named layers of the project; physics reads its collision matrix by the same numbers.
class LayerNames {
 public:
  LayerNames();  // the built-in layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"

  int NameToLayer(std::string_view name) const;  // -1 when no layer has that name
  const std::string& LayerToName(int layer) const;  // "" for an unnamed layer or one out of range
  void SetName(int layer, std::string name);  // 0..31; anything else is std::out_of_range
  int GetMask(std::initializer_list<std::string_view> names) const;  // bits of the named layers

 private:
  std::array<std::string, kLayerCount> names;
};

}  // namespace engine
