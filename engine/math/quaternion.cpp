#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/vector_algorithms.h"

namespace engine {
namespace {

Quaternion AboutAxis(float radians, const Vector3& unitAxis) {
  const float half = radians * 0.5f;
  const float sine = std::sin(half);
  return {unitAxis.x * sine, unitAxis.y * sine, unitAxis.z * sine, std::cos(half)};
}

// wa * a + wb * b, not normalised.
Quaternion Blend(const Quaternion& a, float wa, const Quaternion& b, float wb) {
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// b or -b, whichever lies on a's side: the same rotation, reached along the shorter arc.
Quaternion NearestSign(const Quaternion& a, const Quaternion& b) {
  if (Quaternion::Dot(a, b) >= 0.0f) return b;
  return {-b.x, -b.y, -b.z, -b.w};
}

// The rotation whose matrix has the orthonormal columns right, up, forward.
Quaternion FromAxes(const Vector3& right, const Vector3& up, const Vector3& forward) {
  const float m00 = right.x, m10 = right.y, m20 = right.z;
  const float m01 = up.x, m11 = up.y, m21 = up.z;
  const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
  // Divide by the largest of the four candidates for 4 * component^2, for precision.
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  return AboutAxis(y * Mathf::Deg2Rad, Vector3::Up()) *
         AboutAxis(x * Mathf::Deg2Rad, Vector3::Right()) *
         AboutAxis(z * Mathf::Deg2Rad, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 unitAxis = axis.Normalized();
  if (unitAxis == Vector3::Zero()) return Identity();
  return AboutAxis(degrees * Mathf::Deg2Rad, unitAxis);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  const Vector3 right = Vector3::Cross(up, f).Normalized();
  if (right == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
  return FromAxes(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
  const float cosine = Vector3::Dot(a, b);
  if (cosine < -0.999999f) return AboutAxis(Mathf::Pi, detail::AnyPerpendicular(a));
  // (a x b, 1 + a.b) is the half-angle quaternion scaled by 2 cos(angle / 2).
  const Vector3 axis = Vector3::Cross(a, b);
  return Quaternion(axis.x, axis.y, axis.z, 1.0f + cosine).Normalized();
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const Quaternion end = NearestSign(a, b);
  const float cosine = std::min(Dot(a, end), 1.0f);
  // Nearly equal rotations: the sine below would vanish, and nlerp is as exact there.
  if (cosine > 0.9995f) return Blend(a, 1.0f - t, end, t).Normalized();
  const float angle = std::acos(cosine);  // radians, half the turn between a and b
  const float sine = std::sin(angle);
  return Blend(a, std::sin((1.0f - t) * angle) / sine, end, std::sin(t * angle) / sine)
      .Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  return Blend(a, 1.0f - t, NearestSign(a, b), t).Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  const float cosine = std::min(std::abs(Dot(a, b)), 1.0f);
  return cosine > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(cosine) * Mathf::Rad2Deg;
}

Vector3 Quaternion::EulerAngles() const {
  // Normalised and worked in double: near x = 90 degrees the y and z angles come from entries of
  // size cos x, and a float-sized error in the quaternion's length would swamp them.
  const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y +
                                  static_cast<double>(z) * z + static_cast<double>(w) * w);
  if (length == 0.0) return Vector3::Zero();
  const double qx = x / length, qy = y / length, qz = z / length, qw = w / length;
  // The matrix of rotation Ry * Rx * Rz, entry mRC for row R, column C:
  //   m02 = sy cx, m22 = cy cx, m12 = -sx, m10 = cx sz, m11 = cx cz.
  const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m10 = 2.0 * (qx * qy + qw * qz);
  const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double m20 = 2.0 * (qx * qz - qw * qy);
  const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  const double cosX = std::hypot(m10, m11);
  const double ex = std::atan2(-m12, cosX);
  double ey, ez;
  if (cosX > 2e-6) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // x is +-90 degrees: y and z turn about the same axis and only their difference (or sum)
    // is defined, so all of it goes into y. Euler(90, y, z) built in float lands within about
    // 3e-7 of cos x = 0, well inside this bound.
    ey = std::atan2(-m20, m00);
    ez = 0.0;
  }
  constexpr double kDegrees = 180.0 / 3.14159265358979323846;
  return {Mathf::WrapAngle360(static_cast<float>(ex * kDegrees)),
          Mathf::WrapAngle360(static_cast<float>(ey * kDegrees)),
          Mathf::WrapAngle360(static_cast<float>(ez * kDegrees))};
}

Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  if (length < Mathf::Epsilon) return Identity();
  return {x / length, y / length, z / length, w / length};
}

}  // namespace engine
