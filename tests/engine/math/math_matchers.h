#pragma once

#include <cmath>
#include <initializer_list>
#include <ostream>

#include <gmock/gmock.h>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

// Failure messages print values through these (found by argument-dependent lookup).
inline void PrintTo(const Vector2& v, std::ostream* out) {
  *out << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* out) {
  *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* out) {
  *out << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* out) {
  const Vector3 euler = q.EulerAngles();
  *out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ") euler ";
  PrintTo(euler, out);
}
inline void PrintTo(const Color& c, std::ostream* out) {
  *out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline void PrintTo(const Rect& r, std::ostream* out) {
  *out << "Rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
inline void PrintTo(const Matrix4x4& m, std::ostream* out) {
  for (int row = 0; row < 4; ++row) {
    *out << (row == 0 ? "[" : " ");
    PrintTo(m.GetRow(row), out);
  }
  *out << "]";
}

// A vector within `tolerance` (distance) of the expected one.
MATCHER_P2(IsNear, expected, tolerance, "") { return (arg - expected).Magnitude() <= tolerance; }

// A rotation that turns the three axes where `expected` turns them, to 1e-5. Unlike
// Quaternion's operator==, q and -q match, and the tolerance is far below a degree.
MATCHER_P(TurnsLike, expected, "") {
  for (const Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()})
    if ((arg * axis - expected * axis).Magnitude() > 1e-5f) return false;
  return true;
}

// Euler angles that name the same angles as `expected`, to 1e-3 degrees, each in 0..360.
MATCHER_P(AnglesNear, expected, "") {
  for (const float angle : {arg.x, arg.y, arg.z})
    if (angle < 0.0f || angle >= 360.0f) return false;
  return std::abs(Mathf::DeltaAngle(arg.x, expected.x)) < 1e-3f &&
         std::abs(Mathf::DeltaAngle(arg.y, expected.y)) < 1e-3f &&
         std::abs(Mathf::DeltaAngle(arg.z, expected.z)) < 1e-3f;
}

// Every entry within `tolerance` of the expected matrix's.
MATCHER_P2(MatrixNear, expected, tolerance, "") {
  for (int i = 0; i < 16; ++i)
    if (std::abs(arg.m[i] - expected.m[i]) > tolerance) return false;
  return true;
}

}  // namespace engine
