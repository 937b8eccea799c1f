/*
 * Factors a square matrix once and then solves for one or more right-hand sides. The constructor
 * leaves both triangular factors in lu and the row swaps in indx; the vector solve replays those
 * swaps on the right-hand side, then substitutes forward and backward. The matrix solve calls it
 * once per column, and inverse solves against the identity.
 */
#include "karvel/transform/nr3/LUdcmp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// Replaces a pivot that is exactly zero, so that the later divisions by the diagonal are not
// divisions by zero.
constexpr double tinyPivot = 1.0e-40;

// The line of the failed check: clang before 16 has no std::source_location with GCC's library.
[[noreturn]] void Fail(const char* message, int line) {
    std::printf("ERROR: %s\n     in file %s at line %d\n", message, __FILE__, line);
    throw 1;
}

} // namespace

LUdcmp::LUdcmp(const DMatrix& a) : n(a.Rows()), lu(a), indx(a.Rows()) {
    if (a.Columns() != n)
        Fail("Non-square matrix in LUdcmp", __LINE__);
    DVector scale(n);
    for (int i = 0; i < n; ++i) {
        double largest = 0.0;
        for (int j = 0; j < n; ++j)
            largest = std::max(largest, std::fabs(lu[i][j]));
        if (largest == 0.0)
            Fail("Singular matrix in LUdcmp", __LINE__);
        // The weights make rows of different magnitude comparable: for the rows (1, 1000) and (1,
        // 1) the first column weighs 0.001 and 1, so the second row becomes the pivot.
        scale[i] = 1.0 / largest;
    }
    for (int k = 0; k < n; ++k) {
        double largest = 0.0;
        int pivot = k;
        for (int i = k; i < n; ++i) {
            const double weighted = scale[i] * std::fabs(lu[i][k]);
            if (weighted > largest) {
                largest = weighted;
                pivot = i;
            }
        }
        if (pivot != k) {
            for (int j = 0; j < n; ++j)
                std::swap(lu[pivot][j], lu[k][j]);
            d = -d;
            // scale[k] is not read again, so only the row that moved down needs its weight.
            scale[pivot] = scale[k];
        }
        indx[k] = pivot;
        if (lu[k][k] == 0.0)
            lu[k][k] = tinyPivot;
        for (int i = k + 1; i < n; ++i) {
            // The multiplier takes the place of the element it eliminates; the unit diagonal of
            // the lower factor is not stored.
            const double factor = lu[i][k] /= lu[k][k];
            for (int j = k + 1; j < n; ++j)
                lu[i][j] -= factor * lu[k][j];
        }
    }
}

void LUdcmp::solve(const DVector& b, DVector& x) const {
    if (b.Size() != n || x.Size() != n)
        Fail("LUdcmp::solve bad sizes", __LINE__);
    for (int i = 0; i < n; ++i)
        x[i] = b[i];
    // Forward substitution skips the leading zeros of the right-hand side.
    int firstNonZero = -1;
    for (int i = 0; i < n; ++i) {
        const int row = indx[i];
        // Replays one swap per step; x[row] has to be read before x[i] overwrites it.
        double sum = x[row];
        x[row] = x[i];
        if (firstNonZero >= 0) {
            for (int j = firstNonZero; j < i; ++j)
                sum -= lu[i][j] * x[j];
        } else if (sum != 0.0) {
            firstNonZero = i;
        }
        x[i] = sum;
    }
    for (int i = n - 1; i >= 0; --i) {
        double sum = x[i];
        for (int j = i + 1; j < n; ++j)
            sum -= lu[i][j] * x[j];
        x[i] = sum / lu[i][i];
    }
}

void LUdcmp::solve(const DMatrix& b, DMatrix& x) const {
    if (b.Rows() != n || x.Rows() != n || b.Columns() != x.Columns())
        Fail("LUdcmp::solve bad sizes", __LINE__);
    DVector column(n);
    for (int j = 0; j < b.Columns(); ++j) {
        for (int i = 0; i < n; ++i)
            column[i] = b[i][j];
        solve(column, column);
        for (int i = 0; i < n; ++i)
            x[i][j] = column[i];
    }
}

void LUdcmp::inverse(DMatrix& ainv) const {
    ainv.Resize(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            ainv[i][j] = i == j ? 1.0 : 0.0;
    solve(ainv, ainv);
}
