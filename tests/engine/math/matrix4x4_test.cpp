/*
 * Checks 4x4 matrices as transforms, inverses, storage and projections. A shared table of
 * placements supplies the matrices for the product, inverse, determinant and transpose tests, and
 * other tests build a matrix whose results can be worked out by hand. Results that pass through
 * rotation or inversion are compared within a tolerance; stored or copied entries are compared
 * with Equals.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/matrix4x4.h"
#include "math_matchers.h"

namespace engine {
namespace {

struct Placement {
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
  Matrix4x4 Matrix() const { return Matrix4x4::TRS(position, Quaternion::Euler(euler), scale); }
};

// Tests pick entries by index, so reordering them breaks expected values: the determinant test
// relies on the scales of entries 2 and 3. Append new placements at the end.
const std::vector<Placement> kPlacements = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}},
    {{-5, 0.5f, 12}, {30, -45, 60}, {1, 3, 0.5f}},
    {{100, -20, 7}, {-80, 170, 10}, {-1, 1, 2}},  // a mirrored axis
};

TEST(Matrix4x4Transform, TrsScalesThenRotatesThenTranslates) {
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // Forward scaled to (0, 0, 2), turned to (2, 0, 0), moved by (1, 2, 3).
  EXPECT_THAT(m.MultiplyPoint3x4(Vector3::Forward()), IsNear(Vector3(3, 2, 3), 1e-5f));
  // This form divides by w, which is 1 for a TRS matrix, so both point forms agree here. They
  // differ for a perspective projection.
  EXPECT_THAT(m.MultiplyPoint(Vector3::Forward()), IsNear(Vector3(3, 2, 3), 1e-5f));
  // A direction is scaled and turned but not moved.
  EXPECT_THAT(m.MultiplyVector(Vector3::Forward()), IsNear(Vector3(2, 0, 0), 1e-5f));
  EXPECT_TRUE(m.GetPosition().Equals({1, 2, 3}));
  // With w = 1 the translation applies: (0, 1, 0) doubles to (0, 2, 0), the turn about y leaves it
  // alone, and adding (1, 2, 3) gives (1, 4, 3).
  EXPECT_THAT(m * Vector4(0, 1, 0, 1), IsNear(Vector4(1, 4, 3, 1), 1e-5f));
}

TEST(Matrix4x4Transform, ProductAppliesTheRightOperandFirst) {
  const Matrix4x4 parent = kPlacements[2].Matrix(), child = kPlacements[1].Matrix();
  const Vector3 p(0.5f, -1, 2);
  // A child's point goes through the child matrix first and then the parent's, so parent * child
  // maps child space to the space the parent sits in.
  EXPECT_THAT((parent * child).MultiplyPoint3x4(p),
              IsNear(parent.MultiplyPoint3x4(child.MultiplyPoint3x4(p)), 1e-4f));
}

TEST(Matrix4x4Transform, DefaultIsIdentity) {
  EXPECT_TRUE(Matrix4x4().Equals(Matrix4x4::Identity()));
  EXPECT_TRUE(Matrix4x4::Identity().MultiplyPoint({4, 5, 6}).Equals({4, 5, 6}));
}

TEST(Matrix4x4Inverse, UndoesEveryPlacement) {
  const Vector3 p(0.5f, -1, 2);
  for (const auto& placement : kPlacements) {
    const Matrix4x4 m = placement.Matrix();
    const Matrix4x4 inverse = m.Inverse();
    EXPECT_THAT(inverse * m, MatrixNear(Matrix4x4::Identity(), 1e-5f))
        << testing::PrintToString(placement.euler);
    EXPECT_THAT(m * inverse, MatrixNear(Matrix4x4::Identity(), 1e-4f));
    EXPECT_THAT(inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), IsNear(p, 1e-4f));
  }
}

TEST(Matrix4x4Inverse, InvertsAProjection) {
  // A perspective matrix takes w from the depth, so its last row is not (0, 0, 0, 1) and an
  // inverse that assumed so would fail here.
  const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
  EXPECT_THAT(projection.Inverse() * projection, MatrixNear(Matrix4x4::Identity(), 1e-4f));
}

TEST(Matrix4x4Inverse, SingularMatrixGivesZero) {
  // Scaling y by 0 loses the height for good, so no inverse exists; the result is the zero matrix,
  // which callers can test for.
  const Matrix4x4 flattened = Matrix4x4::TRS({1, 2, 3}, Quaternion::Identity(), {1, 0, 1});
  EXPECT_FLOAT_EQ(flattened.Determinant(), 0);
  EXPECT_TRUE(flattened.Inverse().Equals(Matrix4x4::Zero()));
}

TEST(Matrix4x4Inverse, DeterminantOfTrsIsTheScaleVolume) {
  // Rotation and translation do not change volume: 1 * 3 * 0.5 = 1.5. Below, -1 * 1 * 2 = -2,
  // where the negative sign shows the mirroring.
  EXPECT_NEAR(kPlacements[2].Matrix().Determinant(), 1.5f, 1e-5f);
  EXPECT_NEAR(kPlacements[3].Matrix().Determinant(), -2, 1e-5f);
}

TEST(Matrix4x4Layout, StoredColumnByColumn) {
  Matrix4x4 m = Matrix4x4::Zero();
  m(1, 3) = 7;  // row 1, column 3: the y of the translation
  // Index = column * 4 + row = 3 * 4 + 1 = 13.
  EXPECT_EQ(m.Data()[13], 7);
  EXPECT_TRUE(m.GetColumn(3).Equals({0, 7, 0, 0}));
  EXPECT_TRUE(m.GetRow(1).Equals({0, 0, 0, 7}));
}

TEST(Matrix4x4Layout, TransposeSwapsRowsAndColumns) {
  const Matrix4x4 a = kPlacements[2].Matrix(), b = kPlacements[3].Matrix();
  const Matrix4x4 t = a.Transpose();
  for (int row = 0; row < 4; ++row) EXPECT_TRUE(t.GetColumn(row).Equals(a.GetRow(row)));
  EXPECT_TRUE(t.Transpose().Equals(a));
  // Transposing a product reverses the order of its factors.
  EXPECT_THAT((a * b).Transpose(), MatrixNear(b.Transpose() * a.Transpose(), 1e-4f));
}

TEST(Matrix4x4Projection, PerspectiveMapsTheFrustumToClipSpace) {
  // 90 degrees vertically, twice as wide as high, planes at 1 and 101 metres.
  const Matrix4x4 projection = Matrix4x4::Perspective(90, 2, 1, 101);
  // The near plane lands on z = -1 and the far plane on z = 1, with depth growing away from the
  // viewer.
  EXPECT_THAT(projection.MultiplyPoint({0, 0, 1}), IsNear(Vector3(0, 0, -1), 1e-5f));
  EXPECT_THAT(projection.MultiplyPoint({0, 0, 101}), IsNear(Vector3(0, 0, 1), 1e-5f));
  // At 90 degrees the half height equals the depth and the half width is twice that, so (2, 1) is
  // a corner at depth 1 and (-20, 10) one at depth 10.
  EXPECT_THAT(projection.MultiplyPoint({2, 1, 1}), IsNear(Vector3(1, 1, -1), 1e-5f));
  EXPECT_THAT(projection.MultiplyPoint({-20, 10, 10}).XY(), IsNear(Vector2(-1, 1), 1e-5f));
  EXPECT_FLOAT_EQ((projection * Vector4(0, 0, 5, 1)).w, 5);  // w is the depth in front
}

TEST(Matrix4x4Projection, OrthoMapsTheBoxToClipSpace) {
  const Matrix4x4 projection = Matrix4x4::Ortho(-2, 2, -1, 1, 0, 10);
  EXPECT_THAT(projection.MultiplyPoint({2, 1, 10}), IsNear(Vector3(1, 1, 1), 1e-6f));
  EXPECT_THAT(projection.MultiplyPoint({-2, -1, 0}), IsNear(Vector3(-1, -1, -1), 1e-6f));
  // x = 1 is halfway from the centre to the right edge at 2, and depth 5 is the middle of 0..10,
  // which maps to 0.
  EXPECT_THAT(projection.MultiplyPoint({1, 0, 5}), IsNear(Vector3(0.5f, 0, 0), 1e-6f));
}

}  // namespace
}  // namespace engine
