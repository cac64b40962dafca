#include "engine/anim/gradient.h"

#include <cstddef>
#include <utility>

#include "engine/math/mathf.h"

namespace engine {
namespace {

template <class Key>
std::vector<Key> Clamped(std::vector<Key> keys) {
  for (Key& key : keys) key.time = Mathf::Clamp01(key.time);
  return keys;
}

// `sorted` becomes `keys` in time order, equal times in the given order. An insertion sort in
// place: key lists are a handful long, and a key's time moves every frame of a fading trail,
// which must not allocate.
template <class Key>
void SortByTime(const std::vector<Key>& keys, std::vector<Key>& sorted) {
  sorted.assign(keys.begin(), keys.end());
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    const Key key = sorted[i];
    std::size_t j = i;
    for (; j > 0 && key.time < sorted[j - 1].time; --j) sorted[j] = sorted[j - 1];
    sorted[j] = key;
  }
}

// The value at `time` between the time-sorted keys around it; `fallback` without keys.
template <class Key, class Value, class ValueOf>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, ValueOf valueOf) {
  if (keys.empty()) return fallback;
  if (time <= keys.front().time) return valueOf(keys.front());
  for (size_t i = 1; i < keys.size(); ++i)
    if (time <= keys[i].time) {
      const Key& before = keys[i - 1];
      const Key& after = keys[i];
      const float t = Mathf::InverseLerp(before.time, after.time, time);
      return valueOf(before) + (valueOf(after) - valueOf(before)) * t;
    }
  return valueOf(keys.back());
}

}  // namespace

Gradient::Gradient() : Gradient({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {1, 1}}) {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  SetColorKeys(std::move(colorKeys));
  SetAlphaKeys(std::move(alphaKeys));
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
  colors = Clamped(std::move(keys));
  SortByTime(colors, colorsByTime);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
  alphas = Clamped(std::move(keys));
  SortByTime(alphas, alphasByTime);
}

void Gradient::SetAlphaKeyTime(std::size_t index, float time) {
  if (index >= alphas.size()) return;
  alphas[index].time = Mathf::Clamp01(time);
  SortByTime(alphas, alphasByTime);
}

Color Gradient::Evaluate(float time) const {
  const float t = Mathf::Clamp01(time);
  Color color =
      Sample(colorsByTime, t, Color::White(), [](const GradientColorKey& key) { return key.color; });
  color.a = Sample(alphasByTime, t, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; });
  return color;
}

}  // namespace engine
