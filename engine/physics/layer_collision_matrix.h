#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/layers.h"

namespace engine {

constexpr int kAllLayers = -1;  // a layer mask with every bit set

// Which pairs of the 32 layers interact (contacts, events); symmetric, every pair by default.
class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix() { rows.fill(~0u); }

  // Layers must be 0..31; Physics checks them before they get here.
  bool Collides(int layer1, int layer2) const { return rows[layer1] >> layer2 & 1u; }
  void SetCollides(int layer1, int layer2, bool collides) {
    Set(layer1, layer2, collides);
    Set(layer2, layer1, collides);
  }

 private:
  void Set(int row, int column, bool on) {
    rows[row] = on ? rows[row] | 1u << column : rows[row] & ~(1u << column);
  }

  std::array<std::uint32_t, kLayerCount> rows;
};

}  // namespace engine
