#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct GradientColorKey {
  Color color;  // alpha ignored: alpha has keys of its own
  float time;   // 0..1 along the gradient

  friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
  float alpha;  // 0..1
  float time;   // 0..1 along the gradient

  friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

// A colour along 0..1 made of colour keys and alpha keys, each blended linearly between the
// neighbouring keys and held flat before the first key and after the last. Keys stay in the
// order given, so a key is found again by its index after its time moved past another's; key
// times are clamped to 0..1. With no colour keys the colour is white, with no alpha keys opaque.
class Gradient {
 public:
  Gradient();  // white and opaque from 0 to 1
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

  const std::vector<GradientColorKey>& colorKeys() const { return colors; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas; }
  void SetColorKeys(std::vector<GradientColorKey> keys);
  void SetAlphaKeys(std::vector<GradientAlphaKey> keys);
  // Moves one alpha key in time (clamped to 0..1), without allocating; an index past the keys
  // changes nothing.
  void SetAlphaKeyTime(std::size_t index, float time);

  Color Evaluate(float time) const;  // time clamped to 0..1

  friend bool operator==(const Gradient& a, const Gradient& b) {
    return a.colors == b.colors && a.alphas == b.alphas;
  }

 private:
  std::vector<GradientColorKey> colors, colorsByTime;
  std::vector<GradientAlphaKey> alphas, alphasByTime;
};

}  // namespace engine
