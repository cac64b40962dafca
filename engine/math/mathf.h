#pragma once

#include <limits>
#include <type_traits>

// Scalar helpers with the meaning common 3D engines give them. Angles are in degrees.
namespace engine::Mathf {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// The smallest positive float, as common engines define it; compare with Approximately instead.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// The type comes from value alone, so Clamp(speed, 0, 1) clamps a float without casts.
template <class T>
  requires std::is_arithmetic_v<T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
  return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// Where value lies from a (0) to b (1), clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Steps current towards target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
// Smooth Hermite interpolation from `from` to `to`; t is clamped to 0..1.
float SmoothStep(float from, float to, float t);
// Critically damped spring towards target, reaching it in about smoothTime seconds.
// velocity (units per second) is carried between calls; deltaTime in seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);

// t wrapped into 0..length (length > 0): Repeat(370, 360) == 10, Repeat(-10, 360) == 350.
float Repeat(float t, float length);
// t bounced back and forth between 0 and length.
float PingPong(float t, float length);
// degrees wrapped into 0 <= result < 360.
float WrapAngle360(float degrees);
// The shortest signed turn from current to target, degrees in -180..180.
float DeltaAngle(float current, float target);
// Lerp along the shortest turn; the result is not wrapped (LerpAngle(350, 10, 0.5) == 360).
float LerpAngle(float a, float b, float t);
// MoveTowards along the shortest turn, degrees.
float MoveTowardsAngle(float current, float target, float maxDelta);

// Equal within a millionth of the larger magnitude: the tolerance for float round-off.
bool Approximately(float a, float b);
// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

}  // namespace engine::Mathf
