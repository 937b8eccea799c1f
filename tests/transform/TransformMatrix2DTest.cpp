/*
 * Tests the planar transform in both directions, the matrix helpers beneath it, and the fitting of
 * its parameters to two point pairs. Parameters travel as five numbers: shift in x and y, angle in
 * radians, then scale in x and y. Fitted parameters are fed back into a transform and judged by
 * where the points land, and failing calls must leave their outputs as they were.
 */
#include "karvel/transform/TransformMatrix2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using KTQ::Transform::CTransformMatrix2D;
using KTQ::Transform::SPoint2D;

namespace {

// Suits coordinates of ordinary size. The fit tests use 1e-6 instead, as one of their cases has
// coordinates in the millions.
constexpr double tolerance = 1e-12;

void ExpectPoint(const SPoint2D& actual, double x, double y) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

TEST(TransformMatrix2D, NullParametersGiveTheIdentity) {
    CTransformMatrix2D transform(nullptr);
    ExpectPoint(transform.Transform({3.5, -2.0}), 3.5, -2.0);
    ExpectPoint(transform.InverseTransform({3.5, -2.0}), 3.5, -2.0);
    // Moves the transform away from the identity first, so the null call below has something to
    // reset.
    transform.SetParams(1.0, 2.0, 0.5, 2.0, 3.0);
    transform.SetParams(nullptr);
    ExpectPoint(transform.Transform({3.5, -2.0}), 3.5, -2.0);
    ExpectPoint(transform.InverseTransform({3.5, -2.0}), 3.5, -2.0);
}

TEST(TransformMatrix2D, TranslatesThenRotatesThenScales) {
    const double quarter = std::numbers::pi / 2.0;
    // The last case fixes the order of steps. The origin shifts to (1, 2), a quarter turn makes
    // that (-2, 1), and the scales 2 and 3 give (-4, 3). Any other order would end elsewhere.
    const struct {
        double parameters[5];
        SPoint2D in;
        SPoint2D out;
    } cases[] = {
        {{5.0, -7.0, 0.0, 1.0, 1.0}, {1.0, 2.0}, {6.0, -5.0}},
        {{0.0, 0.0, quarter, 1.0, 1.0}, {1.0, 0.0}, {0.0, 1.0}},
        {{0.0, 0.0, 0.0, 2.0, 3.0}, {1.0, 1.0}, {2.0, 3.0}},
        {{1.0, 2.0, quarter, 2.0, 3.0}, {0.0, 0.0}, {-4.0, 3.0}},
    };
    for (const auto& c : cases) {
        const CTransformMatrix2D transform(c.parameters);
        ExpectPoint(transform.Transform(c.in), c.out.x, c.out.y);
        ExpectPoint(transform.InverseTransform(c.out), c.in.x, c.in.y);
    }
}

// A zero scale has no inverse. The decomposition's fault is printed but does not leave SetParams.
// The forward matrix is replaced while the earlier inverse stays.
TEST(TransformMatrix2D, ZeroScaleKeepsThePreviousInverse) {
    CTransformMatrix2D transform(10.0, 20.0, 0.3, 2.0, 2.0);
    const SPoint2D before = transform.InverseTransform({1.0, 1.0});
    testing::internal::CaptureStdout();
    transform.SetParams(0.0, 0.0, 0.0, 0.0, 1.0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Singular matrix in LUdcmp"), std::string::npos);
    const SPoint2D after = transform.InverseTransform({1.0, 1.0});
    // Compared exactly, because the stored inverse must be the same one and not a recalculated
    // one.
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    // The new scales 0 and 1 are in force here, which takes (4, 5) to (0, 5).
    ExpectPoint(transform.Transform({4.0, 5.0}), 0.0, 5.0);
}

TEST(TransformMatrix2D, ZeroScaleFromTheStartInvertsAsIdentity) {
    testing::internal::CaptureStdout();
    // There is no earlier inverse to keep when construction meets a zero scale, so the inverse is
    // the identity and the shift does not show in it.
    const CTransformMatrix2D transform(1.0, 1.0, 0.0, 1.0, 0.0);
    testing::internal::GetCapturedStdout();
    ExpectPoint(transform.InverseTransform({4.0, 5.0}), 4.0, 5.0);
}

TEST(TransformMatrix2D, MultiplyChecksSizesAndAllowsAliasing) {
    DMatrix a(2, 3, 1.0);
    DMatrix out(1, 1, 42.0);
    // The left matrix has three columns but the right one two rows, so the product is refused and
    // out keeps its size and value.
    EXPECT_FALSE(CTransformMatrix2D::Multiply(out, a, a));
    EXPECT_EQ(out.Rows(), 1);
    EXPECT_EQ(out[0][0], 42.0);

    DMatrix m(2, 2);
    m[0][0] = 1.0;
    m[0][1] = 2.0;
    m[1][0] = 3.0;
    m[1][1] = 4.0;
    // The output is also both factors. Writing results straight into m would spoil entries still
    // needed, such as the first 1 in 3 x 1 + 4 x 3 = 15.
    ASSERT_TRUE(CTransformMatrix2D::Multiply(m, m, m));
    EXPECT_EQ(m[0][0], 7.0);
    EXPECT_EQ(m[0][1], 10.0);
    EXPECT_EQ(m[1][0], 15.0);
    EXPECT_EQ(m[1][1], 22.0);
    // A 2 x 3 matrix times a 3 x 4 one resizes out to 2 x 4, where an entry sums three products of
    // 1 and 2 to give 6.
    ASSERT_TRUE(CTransformMatrix2D::Multiply(out, a, DMatrix(3, 4, 2.0)));
    EXPECT_EQ(out.Rows(), 2);
    EXPECT_EQ(out.Columns(), 4);
    EXPECT_EQ(out[1][3], 6.0);
}

TEST(TransformMatrix2D, NormalisingMatrixCarriesThePairOntoTheUnitSegment) {
    DMatrix out;
    const SPoint2D a{3.0, -1.0};
    const SPoint2D b{-1.0, 2.0};
    // The return value is the distance between the points: offsets of -4 and 3 give 5.
    EXPECT_DOUBLE_EQ(CTransformMatrix2D::NormalisingMatrix(out, a, b), 5.0);
    // Applies the first two rows as a linear part with the shift in the third column.
    auto apply = [&](const SPoint2D& p) {
        return SPoint2D{out[0][0] * p.x + out[0][1] * p.y + out[0][2],
                        out[1][0] * p.x + out[1][1] * p.y + out[1][2]};
    };
    ExpectPoint(apply(a), 0.0, 0.0);
    ExpectPoint(apply(b), 1.0, 0.0);

    DMatrix untouched(1, 1, 7.0);
    // Points this close count as coincident. The result is 0 and the matrix is not written, so
    // callers have to test the return value first.
    EXPECT_EQ(CTransformMatrix2D::NormalisingMatrix(untouched, {0.0, 0.0}, {0.0, 1e-20}), 0.0);
    EXPECT_EQ(untouched.Rows(), 1);
    EXPECT_EQ(untouched[0][0], 7.0);
}

struct STwoPointCase {
    const char* what;
    SPoint2D from1, to1, from2, to2;
};

// The last case sits right at the smallest accepted distance between targets, 1e-7. The failing
// test below uses 5e-8.
TEST(DefineFromTwoPoints, CarriesBothPointsOntoTheirTargets) {
    const STwoPointCase cases[] = {
        {"same points", {1.0, 2.0}, {1.0, 2.0}, {4.0, 6.0}, {4.0, 6.0}},
        {"twice as far", {0.0, 0.0}, {0.0, 0.0}, {1.0, 0.0}, {2.0, 0.0}},
        {"world to local", {612345.2, 4761234.8}, {0.0, 0.0}, {612395.7, 4761264.1}, {0.0, 58.4}},
        {"to-points at the bound", {0.0, 0.0}, {0.0, 0.0}, {1.0, 1.0}, {1e-7, 0.0}},
    };
    for (const STwoPointCase& c : cases) {
        SCOPED_TRACE(c.what);
        double parameters[5] = {};
        ASSERT_TRUE(CTransformMatrix2D::DefineFromTwoPoints(parameters, c.from1, c.to1, c.from2, c.to2));
        // Two point pairs determine a shift, an angle and one scale, so both scale parameters
        // receive the same value.
        EXPECT_DOUBLE_EQ(parameters[3], parameters[4]);
        const CTransformMatrix2D transform(parameters);
        const SPoint2D p1 = transform.Transform(c.from1);
        const SPoint2D p2 = transform.Transform(c.from2);
        EXPECT_NEAR(p1.x, c.to1.x, 1e-6);
        EXPECT_NEAR(p1.y, c.to1.y, 1e-6);
        EXPECT_NEAR(p2.x, c.to2.x, 1e-6);
        EXPECT_NEAR(p2.y, c.to2.y, 1e-6);
    }
}

TEST(DefineFromTwoPoints, GivesTheExpectedParameters) {
    double parameters[5] = {};
    ASSERT_TRUE(
        CTransformMatrix2D::DefineFromTwoPoints(parameters, {1.0, 2.0}, {1.0, 2.0}, {4.0, 6.0}, {4.0, 6.0}));
    const double identity[5] = {0.0, 0.0, 0.0, 1.0, 1.0};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(parameters[i], identity[i], tolerance) << i;
    // Doubling (1, 1) to (2, 2) keeps the direction, so the scale is 2 and the angle 0.
    ASSERT_TRUE(
        CTransformMatrix2D::DefineFromTwoPoints(parameters, {0.0, 0.0}, {0.0, 0.0}, {1.0, 1.0}, {2.0, 2.0}));
    EXPECT_NEAR(parameters[3], 2.0, tolerance);
    EXPECT_NEAR(parameters[4], 2.0, tolerance);
    EXPECT_NEAR(parameters[2], 0.0, tolerance);
}

TEST(DefineFromTwoPoints, FailsForPointsTooCloseWithoutTouchingTheParameters) {
    // The limits differ by side: source points fail here at 1e-20 apart, while targets already
    // fail at 5e-8.
    const STwoPointCase cases[] = {
        {"from-points 1e-20 apart", {0.0, 0.0}, {0.0, 0.0}, {1e-20, 0.0}, {5.0, 5.0}},
        {"from-points equal", {1.0, 1.0}, {0.0, 0.0}, {1.0, 1.0}, {5.0, 5.0}},
        {"to-points 5e-8 apart", {0.0, 0.0}, {0.0, 0.0}, {1.0, 1.0}, {5e-8, 0.0}},
    };
    for (const STwoPointCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Distinct values that no fit here would produce, so a partial write would show up in the
        // checks.
        double parameters[5] = {9.0, 8.0, 7.0, 6.0, 5.0};
        EXPECT_FALSE(CTransformMatrix2D::DefineFromTwoPoints(parameters, c.from1, c.to1, c.from2, c.to2));
        EXPECT_EQ(parameters[0], 9.0);
        EXPECT_EQ(parameters[2], 7.0);
        EXPECT_EQ(parameters[4], 5.0);
    }
}

} // namespace
