#include "app/icon_art.h"

#include <algorithm>
#include <cmath>

namespace vorpelquist {
namespace {

struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

constexpr Rgb kSkyTop{0.20f, 0.45f, 0.85f};
constexpr Rgb kSkyHorizon{0.75f, 0.88f, 0.98f};
constexpr Rgb kGrass{0.30f, 0.62f, 0.28f};
constexpr Rgb kRoad{0.30f, 0.31f, 0.34f};
constexpr Rgb kStripe{0.96f, 0.96f, 0.92f};
constexpr Rgb kHelmet{0.98f, 0.52f, 0.10f};
constexpr float kHorizon = 0.42f;  // of the height, from the top
constexpr float kCorner = 0.18f;   // the rounded corners' radius, of the size

// The colour at (u, v), both 0..1 from the top left.
Rgb Shade(float u, float v) {
  if (v < kHorizon) return Mix(kSkyTop, kSkyHorizon, v / kHorizon);
  // The road narrows towards the horizon, in perspective.
  const float depth = (v - kHorizon) / (1 - kHorizon);  // 0 at the horizon, 1 at the bottom
  const float halfWidth = 0.04f + 0.42f * depth;
  const float across = std::abs(u - 0.5f);
  if (across > halfWidth) return kGrass;
  if (across > halfWidth * 0.86f) return kStripe;
  // The helmet: a dome low on the road.
  const float dx = (u - 0.5f) / 0.13f, dy = (v - 0.78f) / 0.11f;
  if (dx * dx + dy * dy < 1 && v < 0.80f) return kHelmet;
  return kRoad;
}

// How much of the pixel lies inside the rounded square, 0..1 (a one-pixel soft edge).
float Coverage(float x, float y, float size) {
  const float radius = kCorner * size;
  const float cx = std::clamp(x, radius, size - radius), cy = std::clamp(y, radius, size - radius);
  const float outside = std::hypot(x - cx, y - cy) - radius;
  return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

}  // namespace

std::vector<std::uint8_t> DrawIcon(int sizePx) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(std::max(sizePx, 0)) * std::max(sizePx, 0) * 4);
  const float size = static_cast<float>(sizePx);
  for (int y = 0; y < sizePx; ++y)
    for (int x = 0; x < sizePx; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const Rgb colour = Shade(px / size, py / size);
      std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * sizePx + x) * 4];
      pixel[0] = Byte(colour.r);
      pixel[1] = Byte(colour.g);
      pixel[2] = Byte(colour.b);
      pixel[3] = Byte(Coverage(px, py, size));
    }
  return rgba;
}

}  // namespace vorpelquist
