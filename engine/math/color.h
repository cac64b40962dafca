#pragma once

#include "engine/math/mathf.h"

namespace engine {

// A linear RGBA colour, each channel nominally 0..1 (values above 1 are allowed for HDR).
struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  // The warm yellow common engines name yellow, so colours picked against it look the same.
  static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color Cyan() { return {0, 1, 1, 1}; }
  static constexpr Color Magenta() { return {1, 0, 1, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t);
  // Channel by channel, alpha included; t is clamped to 0..1.
  static constexpr Color Lerp(const Color& from, const Color& to, float t);
  // Component-by-component exact equality; operator== allows round-off.
  constexpr bool Equals(const Color& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }
};

constexpr Color operator+(const Color& x, const Color& y) {
  return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
  return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Channel by channel: tints a colour.
constexpr Color operator*(const Color& x, const Color& y) {
  return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, const Color& c) { return c * s; }
constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
// Equal when less than 1e-5 apart over the four channels.
constexpr bool operator==(const Color& x, const Color& y) {
  const Color d = x - y;
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

constexpr Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
  return from + (to - from) * t;
}
constexpr Color Color::Lerp(const Color& from, const Color& to, float t) {
  return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

}  // namespace engine
