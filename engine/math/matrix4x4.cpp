/*
 * Builds transforms and projections, applies them to points and directions, and inverts them.
 * Products are made of columns: a matrix times a vector is a weighted sum of columns, and a matrix
 * product applies that to each column of the right-hand side. The point and vector methods go
 * through the same product and differ in the w they supply. Inverse and Determinant share the 2x2
 * minors held in Minors.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>

namespace engine {
namespace {

// The 2x2 minors of the top two and the bottom two rows, from which both the determinant and
// the inverse follow (Laplace expansion by complementary minors).
struct Minors {
  // Indices 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23, in s and c alike; the
  // formulas below depend on this order.
  float s0, s1, s2, s3, s4, s5;  // rows 0 and 1
  float c0, c1, c2, c3, c4, c5;  // rows 2 and 3

  explicit Minors(const Matrix4x4& a)
      : s0(a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1)),
        s1(a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2)),
        s2(a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3)),
        s3(a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2)),
        s4(a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3)),
        s5(a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3)),
        c0(a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1)),
        c1(a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2)),
        c2(a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3)),
        c3(a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2)),
        c4(a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3)),
        c5(a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3)) {}

  // Each s is multiplied by the c of the two columns it leaves out, so the indices add up to 5: s1
  // covers columns 0 and 2, c4 columns 1 and 3. For the identity only s0 * c5 = 1 remains.
  float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
  // The columns are the turned, scaled axes and the position: the unit quaternion's rotation
  // matrix written out, which the transform tree builds for every object that moved.
  const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
  const float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z, wx = w * x,
              wy = w * y, wz = w * z;
  Matrix4x4 result;
  // Each row of this list is one column of the matrix, with one scale factor throughout. A quarter
  // turn about z has zz = wz = 0.5, so the first column becomes (0, scale.x, 0).
  result.m = {(1 - 2 * (yy + zz)) * scale.x, 2 * (xy + wz) * scale.x, 2 * (xz - wy) * scale.x, 0,
              2 * (xy - wz) * scale.y, (1 - 2 * (xx + zz)) * scale.y, 2 * (yz + wx) * scale.y, 0,
              2 * (xz + wy) * scale.z, 2 * (yz - wx) * scale.z, (1 - 2 * (xx + yy)) * scale.z, 0,
              position.x, position.y, position.z, 1};
  return result;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
  // Half the vertical angle sets the zoom: 90 degrees gives 1 / tan(45) = 1, which puts a point
  // with y equal to z on the top edge.
  const float focal = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  const float depth = farPlane - nearPlane;
  // Starts from zero, not the identity, because w must come from z alone and so (3, 3) has to stay
  // 0.
  Matrix4x4 result = Zero();
  result(0, 0) = focal / aspect;
  result(1, 1) = focal;
  // These two terms put the planes at -1 and 1 after the divide by w. With planes at 1 and 3 they
  // are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
  result(2, 2) = (farPlane + nearPlane) / depth;
  result(2, 3) = -2.0f * farPlane * nearPlane / depth;
  result(3, 2) = 1.0f;  // w = view-space z, the distance in front of the camera
  return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane,
                           float farPlane) {
  // The identity's bottom row is kept, so w stays 1 and the later divide changes nothing.
  Matrix4x4 result;
  result(0, 0) = 2.0f / (right - left);
  result(1, 1) = 2.0f / (top - bottom);
  result(2, 2) = 2.0f / (farPlane - nearPlane);
  // The offset moves the middle of the box to 0: for left 0 and right 10 the scale is 0.2 and the
  // offset -1, so x = 10 lands on 1.
  result(0, 3) = -(right + left) / (right - left);
  result(1, 3) = -(top + bottom) / (top - bottom);
  result(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return result;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
  const Vector4 result = *this * Vector4(point, 1.0f);
  // For a Perspective matrix w is the view-space depth, so this divide is what makes distant
  // things smaller.
  return result.XYZ() / result.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
  // Adding the position column has the same effect on x, y and z as passing w = 1.
  return MultiplyVector(point) + GetPosition();
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const {
  // A w of 0 cancels the translation column.
  return (*this * Vector4(vector, 0.0f)).XYZ();
}

Matrix4x4 Matrix4x4::Inverse() const {
  const Matrix4x4& a = *this;
  const Minors n(a);
  const float determinant = n.Determinant();
  // The test is exact: a determinant that is merely tiny still goes on to the division.
  if (determinant == 0.0f) return Zero();
  const float k = 1.0f / determinant;
  Matrix4x4 b;
  // Each entry is a signed 3x3 cofactor over the determinant, with row and column swapped: b(0, 0)
  // leaves out row 0 and column 0, expanding along row 1 with the minors of rows 2 and 3. Columns
  // 0 and 1 of b therefore use the c minors, columns 2 and 3 the s minors.
  b(0, 0) = (a(1, 1) * n.c5 - a(1, 2) * n.c4 + a(1, 3) * n.c3) * k;
  b(0, 1) = (-a(0, 1) * n.c5 + a(0, 2) * n.c4 - a(0, 3) * n.c3) * k;
  b(0, 2) = (a(3, 1) * n.s5 - a(3, 2) * n.s4 + a(3, 3) * n.s3) * k;
  b(0, 3) = (-a(2, 1) * n.s5 + a(2, 2) * n.s4 - a(2, 3) * n.s3) * k;
  b(1, 0) = (-a(1, 0) * n.c5 + a(1, 2) * n.c2 - a(1, 3) * n.c1) * k;
  b(1, 1) = (a(0, 0) * n.c5 - a(0, 2) * n.c2 + a(0, 3) * n.c1) * k;
  b(1, 2) = (-a(3, 0) * n.s5 + a(3, 2) * n.s2 - a(3, 3) * n.s1) * k;
  b(1, 3) = (a(2, 0) * n.s5 - a(2, 2) * n.s2 + a(2, 3) * n.s1) * k;
  b(2, 0) = (a(1, 0) * n.c4 - a(1, 1) * n.c2 + a(1, 3) * n.c0) * k;
  b(2, 1) = (-a(0, 0) * n.c4 + a(0, 1) * n.c2 - a(0, 3) * n.c0) * k;
  b(2, 2) = (a(3, 0) * n.s4 - a(3, 1) * n.s2 + a(3, 3) * n.s0) * k;
  b(2, 3) = (-a(2, 0) * n.s4 + a(2, 1) * n.s2 - a(2, 3) * n.s0) * k;
  b(3, 0) = (-a(1, 0) * n.c3 + a(1, 1) * n.c1 - a(1, 2) * n.c0) * k;
  b(3, 1) = (a(0, 0) * n.c3 - a(0, 1) * n.c1 + a(0, 2) * n.c0) * k;
  b(3, 2) = (-a(3, 0) * n.s3 + a(3, 1) * n.s1 - a(3, 2) * n.s0) * k;
  b(3, 3) = (a(2, 0) * n.s3 - a(2, 1) * n.s1 + a(2, 2) * n.s0) * k;
  return b;
}

float Matrix4x4::Determinant() const { return Minors(*this).Determinant(); }

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 result;
  // Column i of the product is a applied to column i of b, which is why b acts first on a vector.
  for (int column = 0; column < 4; ++column) result.SetColumn(column, a * b.GetColumn(column));
  return result;
}

Vector4 operator*(const Matrix4x4& matrix, const Vector4& v) {
  return matrix.GetColumn(0) * v.x + matrix.GetColumn(1) * v.y + matrix.GetColumn(2) * v.z +
         matrix.GetColumn(3) * v.w;
}

// Columns are judged one at a time, so round-off in one does not add to that in another.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int column = 0; column < 4; ++column)
    if (a.GetColumn(column) != b.GetColumn(column)) return false;
  return true;
}

}  // namespace engine
