/*
 * Exercises the LU decomposition through its results: products with the original matrix must give
 * back the identity or the right-hand side. Faults are provoked on purpose and recognised by the
 * thrown int together with the printed message. The last test covers the storage behaviour of the
 * matrix class that the decomposition works on.
 */
#include "karvel/transform/nr3/LUdcmp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fills row by row. The list must hold at least rows x columns values, since the iterator is not
// checked against its end.
DMatrix Make(int rows, int columns, std::initializer_list<double> values) {
    DMatrix m(rows, columns);
    auto it = values.begin();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            m[i][j] = *it++;
    return m;
}

// Runs f, expects the int 1 and the message on standard output.
template <typename F> void ExpectFault(F f, const std::string& message) {
    // Capture has to start before f runs, because the message is printed ahead of the catch. If f
    // throws nothing, thrown stays 0 and the check fails.
    testing::internal::CaptureStdout();
    int thrown = 0;
    try {
        f();
    } catch (int code) {
        thrown = code;
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(thrown, 1);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(out.rfind("ERROR: " + message + "\n     in file ", 0), 0u) << out;
    EXPECT_NE(out.find("LUdcmp.cpp at line "), std::string::npos) << out;
}

TEST(LUdcmp, InverseTimesMatrixIsTheIdentity) {
    // Needs pivoting: the first diagonal element is zero.
    const DMatrix a =
        Make(4, 4, {0.0, 2.0, 1.0, 4.0, 3.0, -1.0, 2.0, 0.5, 1.0, 1.0, 1.0, 1.0, 2.0, 0.0, -3.0, 7.0});
    const LUdcmp lu(a);
    // Starts with the wrong size on purpose, as inverse must resize it to 4 x 4.
    DMatrix inverse(1, 1);
    lu.inverse(inverse);
    ASSERT_EQ(inverse.Rows(), 4);
    ASSERT_EQ(inverse.Columns(), 4);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += a[i][k] * inverse[k][j];
            EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
        }
    }
    // The sign flips with every row exchange, so it can only be one of these two values.
    EXPECT_TRUE(lu.d == 1.0 || lu.d == -1.0);
}

TEST(LUdcmp, SolvesInPlace) {
    const DMatrix a = Make(3, 3, {2.0, 1.0, -1.0, -3.0, -1.0, 2.0, -2.0, 1.0, 2.0});
    const LUdcmp lu(a);
    // Leading zeros in the right-hand side take the shortcut of the forward pass.
    const double rightHandSides[][3] = {{8.0, -11.0, -3.0}, {0.0, 0.0, 1.0}, {0.0, 0.0, 0.0}};
    for (const auto& rhs : rightHandSides) {
        DVector x(3);
        for (int i = 0; i < 3; ++i)
            x[i] = rhs[i];
        // Passes one vector as both right-hand side and result, so solve must cope with
        // overwriting its own input.
        lu.solve(x, x);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(a[i][0] * x[0] + a[i][1] * x[1] + a[i][2] * x[2], rhs[i], 1e-12);
    }
    DMatrix b = Make(3, 2, {8.0, 1.0, -11.0, 0.0, -3.0, 0.0});
    // Kept because the solution overwrites b, and the check needs the right-hand sides.
    const DMatrix original = b;
    lu.solve(b, b);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j], original[i][j], 1e-12);
    EXPECT_NEAR(b[0][0], 2.0, 1e-12);
    EXPECT_NEAR(b[1][0], 3.0, 1e-12);
    EXPECT_NEAR(b[2][0], -1.0, 1e-12);
}

TEST(LUdcmp, ReplacesAZeroPivotByATinyValue) {
    // The whole first column is zero, so no row exchange can find a pivot. The tiny value takes
    // its place, indx names row 0 itself and the sign stays positive.
    const LUdcmp lu(Make(2, 2, {0.0, 1.0, 0.0, 2.0}));
    EXPECT_EQ(lu.lu[0][0], 1e-40);
    EXPECT_EQ(lu.indx[0], 0);
    EXPECT_EQ(lu.d, 1.0);
}

TEST(LUdcmp, ReportsFaults) {
    ExpectFault(
        [] {
            // A row of zeros is reported as singular, unlike the zero column above.
            LUdcmp lu(Make(3, 3, {1.0, 2.0, 3.0, 0.0, 0.0, 0.0, 4.0, 5.0, 6.0}));
        },
        "Singular matrix in LUdcmp");
    ExpectFault([] { LUdcmp lu(Make(2, 3, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0})); }, "Non-square matrix in LUdcmp");
    const LUdcmp lu(Make(2, 2, {1.0, 2.0, 3.0, 4.0}));
    ExpectFault(
        [&] {
            // The right-hand side fits the 2 x 2 decomposition, but the result does not.
            DVector x(3);
            lu.solve(DVector(2), x);
        },
        "LUdcmp::solve bad sizes");
    ExpectFault(
        [&] {
            DVector x(2);
            lu.solve(DVector(1), x);
        },
        "LUdcmp::solve bad sizes");
    ExpectFault(
        [&] {
            // The row counts fit here, and only the column counts differ.
            DMatrix x(2, 3);
            lu.solve(DMatrix(2, 2), x);
        },
        "LUdcmp::solve bad sizes");
    ExpectFault(
        [&] {
            // Both matrices agree with each other but have three rows where the decomposition has
            // two.
            DMatrix x(3, 2);
            lu.solve(DMatrix(3, 2), x);
        },
        "LUdcmp::solve bad sizes");
}

TEST(DMatrix, AllocatesOnlyWhatItsSizeNeeds) {
    const DMatrix empty;
    EXPECT_EQ(empty.Rows(), 0);
    EXPECT_EQ(empty.Columns(), 0);
    const DMatrix filled(2, 3, 1.5);
    EXPECT_EQ(filled[1][2], 1.5);
    // Rows lie directly behind one another in a single block, so neighbouring row pointers differ
    // by the column count.
    EXPECT_EQ(filled[1] - filled[0], 3);
    const DMatrix copy = filled;
    EXPECT_EQ(copy[1][2], 1.5);
    // The copy owns separate storage.
    EXPECT_NE(copy[0], filled[0]);
    DMatrix noColumns(3, 0);
    EXPECT_EQ(noColumns[2], nullptr);
    DMatrix m(2, 2, 4.0);
    const double* storage = m[0];
    // Resizing to the present size must keep both the storage and its contents.
    m.Resize(2, 2);
    EXPECT_EQ(m[0], storage);
    EXPECT_EQ(m[1][1], 4.0);
    m.Resize(3, 1);
    EXPECT_EQ(m.Rows(), 3);
    EXPECT_EQ(m.Columns(), 1);
    m.Resize(0, 4);
    EXPECT_EQ(m.Rows(), 0);
}

} // namespace
