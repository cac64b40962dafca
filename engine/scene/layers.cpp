/*
 * Keeps a fixed table of layer names, searched from layer 0 upwards, and turns names into layer
 * numbers and bit masks.
 */
#include "engine/scene/layers.h"

#include <stdexcept>

namespace engine {

LayerNames::LayerNames() {
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
}

int LayerNames::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
  // layer 3 at start.
  if (name.empty()) return -1;
  for (int layer = 0; layer < kLayerCount; ++layer)
    if (names[layer] == name) return layer;
  return -1;
}

const std::string& LayerNames::LayerToName(int layer) const {
  static const std::string kNone;
  return layer >= 0 && layer < kLayerCount ? names[layer] : kNone;
}

void LayerNames::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount)
    throw std::out_of_range("Layer " + std::to_string(layer) + " is outside 0..31");
  names[layer] = std::move(name);
}

int LayerNames::GetMask(std::initializer_list<std::string_view> layerNames) const {
  int mask = 0;
  // Unknown names add no bit; with the built-in names, "Default" and "UI" give 1 | 32 = 33.
  for (auto name : layerNames)
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
  return mask;
}

}  // namespace engine
