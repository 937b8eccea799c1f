/*
 * Checks the nr allocators and the fourn transform against plain arithmetic. Vectors and matrices
 * over several index ranges are allocated, passed to fillAndCheck and freed with the bounds they
 * were allocated with; submatrix and convert_matrix are tested for sharing memory with their
 * source. The transform is compared with dft, a direct sum over the definition, and then undone
 * with the opposite sign. Bad ranges and sizes end the process, so those cases run as death tests
 * in a child process.
 */
#include "Tarnex3/nr/NrUtil.h"
#include "Tarnex3/nr/Fourn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

namespace {

constexpr double TwoPi = 6.28318530717959;

// Every element of v[lower..upper] written and read back: a vector one element short would show
// under the address sanitizer.
template <typename T> void fillAndCheck(T* v, long lower, long upper) {
    // Values start at 1 and stay distinct even in an unsigned char for the ranges used here; -3..4
    // gets 1..8.
    for (long i = lower; i <= upper; ++i)
        v[i] = static_cast<T>(i - lower + 1);
    // Reading back in a second loop shows a later write that spilled into an element filled
    // earlier, which a check straight after each write would miss.
    for (long i = lower; i <= upper; ++i)
        ASSERT_EQ(v[i], static_cast<T>(i - lower + 1)) << i;
}

// Writes through the row pointers and reads through one flat pointer, so it passes only when the
// rows follow each other without gaps. With rows 1..3 and columns 1..4, m[2][3] gets 100 * 1 + 2 =
// 102 and is read as first[1 * 4 + 2]. The values are distinct while a row has at most 100
// columns.
template <typename T> void fillAndCheck(T** m, long nrl, long nrh, long ncl, long nch) {
    for (long r = nrl; r <= nrh; ++r)
        for (long c = ncl; c <= nch; ++c)
            m[r][c] = static_cast<T>(100 * (r - nrl) + (c - ncl));
    // One piece, row after row.
    const T* first = &m[nrl][ncl];
    // A failed ASSERT_EQ returns from this helper only, so the calling test goes on and still
    // frees the matrix.
    for (long r = nrl; r <= nrh; ++r)
        for (long c = ncl; c <= nch; ++c)
            ASSERT_EQ(first[(r - nrl) * (nch - ncl + 1) + (c - ncl)],
                      static_cast<T>(100 * (r - nrl) + (c - ncl)));
}

// The n-dimensional discrete Fourier transform by its definition, the last index fastest.
std::vector<std::complex<double>> dft(const std::vector<std::complex<double>>& in,
                                      const std::vector<unsigned long>& dims, int sign) {
    // The double loop costs total * total terms, so the shapes tested stay small; the largest have
    // 32 points.
    const size_t total = in.size();
    std::vector<std::complex<double>> out(total);
    std::vector<size_t> k(dims.size());
    std::vector<size_t> x(dims.size());
    for (size_t o = 0; o < total; ++o) {
        // Splits the flat index into one index per dimension, last dimension first. The step
        // expression still sees the d of the body that just ran, so rest is divided by the
        // matching size. With dims {4, 8}, o = 13 gives k[1] = 13 % 8 = 5, then rest = 1 and k[0]
        // = 1.
        for (size_t d = dims.size(), rest = o; d-- > 0; rest /= dims[d])
            k[d] = rest % dims[d];
        std::complex<double> sum;
        for (size_t i = 0; i < total; ++i) {
            // The phase counts turns, the sum of k * x / n over the dimensions; TwoPi converts it
            // to radians below.
            double phase = 0;
            for (size_t d = dims.size(), rest = i; d-- > 0; rest /= dims[d]) {
                x[d] = rest % dims[d];
                phase += static_cast<double>(k[d] * x[d]) / static_cast<double>(dims[d]);
            }
            sum += in[i] * std::polar(1.0, sign * TwoPi * phase);
        }
        out[o] = sum;
    }
    return out;
}

} // namespace

TEST(NrUtilTest, VectorsCoverTheirIndexRange) {
    // One element, zero-based, one-based, negative and higher starts, so the offset of the
    // returned pointer is tested on both sides of zero.
    const struct { long lower, upper; } ranges[] = {{1, 1}, {0, 9}, {1, 16}, {-3, 4}, {5, 12}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(std::to_string(r.lower) + ".." + std::to_string(r.upper));
        double* v = nr::vector(r.lower, r.upper);
        fillAndCheck(v, r.lower, r.upper);
        nr::free_vector(v, r.lower, r.upper);
        int* iv = nr::ivector(r.lower, r.upper);
        fillAndCheck(iv, r.lower, r.upper);
        nr::free_ivector(iv, r.lower, r.upper);
        unsigned char* cv = nr::cvector(r.lower, r.upper);
        fillAndCheck(cv, r.lower, r.upper);
        nr::free_cvector(cv, r.lower, r.upper);
        unsigned long* lv = nr::lvector(r.lower, r.upper);
        fillAndCheck(lv, r.lower, r.upper);
        nr::free_lvector(lv, r.lower, r.upper);
        double* dv = nr::dvector(r.lower, r.upper);
        fillAndCheck(dv, r.lower, r.upper);
        nr::free_dvector(dv, r.lower, r.upper);
    }
}

TEST(NrUtilTest, MatricesAreOnePieceOverTheirIndexRange) {
    const struct {
        long nrl, nrh, ncl, nch;
    } ranges[] = {{1, 1, 1, 1}, {1, 3, 1, 4}, {0, 4, 0, 2}, {-2, 2, 3, 5}, {4, 6, -1, 1}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(std::to_string(r.nrl) + ".." + std::to_string(r.nrh) + " x " + std::to_string(r.ncl) +
                     ".." + std::to_string(r.nch));
        double** m = nr::matrix(r.nrl, r.nrh, r.ncl, r.nch);
        fillAndCheck(m, r.nrl, r.nrh, r.ncl, r.nch);
        nr::free_matrix(m, r.nrl, r.nrh, r.ncl, r.nch);
        double** dm = nr::dmatrix(r.nrl, r.nrh, r.ncl, r.nch);
        fillAndCheck(dm, r.nrl, r.nrh, r.ncl, r.nch);
        nr::free_dmatrix(dm, r.nrl, r.nrh, r.ncl, r.nch);
        int** im = nr::imatrix(r.nrl, r.nrh, r.ncl, r.nch);
        fillAndCheck(im, r.nrl, r.nrh, r.ncl, r.nch);
        nr::free_imatrix(im, r.nrl, r.nrh, r.ncl, r.nch);
    }
}

TEST(NrUtilTest, SubmatrixAndConvertedMatrixShareTheirElements) {
    double** a = nr::matrix(1, 4, 1, 5);
    for (long r = 1; r <= 4; ++r)
        for (long c = 1; c <= 5; ++c)
            a[r][c] = 10.0 * r + c;
    // Rows 2..3, columns 3..5 of a, addressed from [0][0].
    double** b = nr::submatrix(a, 2, 3, 3, 5, 0, 0);
    // b[i][j] is a[2 + i][3 + j], so b[0][0] is a[2][3] = 10 * 2 + 3 = 23 and b[1][2] is a[3][5] =
    // 35.
    EXPECT_EQ(b[0][0], 23.0);
    EXPECT_EQ(b[1][2], 35.0);
    b[1][1] = -1.0;
    EXPECT_EQ(a[3][4], -1.0);
    // The bounds are those of b's own indices, not of a. b goes first because its rows point into
    // a's elements.
    nr::free_submatrix(b, 0, 1, 0, 2);
    nr::free_matrix(a, 1, 4, 1, 5);

    std::vector<double> flat = {1, 2, 3, 4, 5, 6};
    // Two rows of three laid over flat, so m[2][1] is flat[3] and m[2][3] is flat[5]. The vector
    // keeps ownership of the elements and must outlive m.
    double** m = nr::convert_matrix(flat.data(), 1, 2, 1, 3);
    EXPECT_EQ(m[1][1], 1.0);
    EXPECT_EQ(m[1][3], 3.0);
    EXPECT_EQ(m[2][1], 4.0);
    m[2][3] = 60.0;
    EXPECT_EQ(flat[5], 60.0);
    nr::free_convert_matrix(m, 1, 2, 1, 3);
}

TEST(NrUtilTest, AnEmptyRangeEndsTheProgramWithTheAllocatorsMessage) {
    // The threadsafe style runs the test binary anew for each death statement instead of
    // continuing in a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The range 5..4 holds no elements. The expected text is a regular expression, hence the
    // escaped parentheses.
    EXPECT_EXIT(nr::vector(5, 4), testing::ExitedWithCode(1),
                "Numerical Recipes run-time error...\nallocation failure in vector\\(\\)\n...now exiting to "
                "system...");
    EXPECT_EXIT(nr::ivector(1, 0), testing::ExitedWithCode(1), "allocation failure in ivector\\(\\)");
    EXPECT_EXIT(nr::cvector(1, 0), testing::ExitedWithCode(1), "allocation failure in cvector\\(\\)");
    EXPECT_EXIT(nr::lvector(1, 0), testing::ExitedWithCode(1), "allocation failure in lvector\\(\\)");
    EXPECT_EXIT(nr::dvector(1, 0), testing::ExitedWithCode(1), "allocation failure in dvector\\(\\)");
    // Number 1 stands for an empty row range, number 2 for an empty column range; imatrix reports
    // under the name matrix too.
    EXPECT_EXIT(nr::matrix(1, 0, 1, 2), testing::ExitedWithCode(1), "allocation failure 1 in matrix\\(\\)");
    EXPECT_EXIT(nr::imatrix(1, 2, 1, 0), testing::ExitedWithCode(1), "allocation failure 2 in matrix\\(\\)");
    EXPECT_EXIT(nr::submatrix(nullptr, 3, 2, 1, 1, 1, 1), testing::ExitedWithCode(1),
                "allocation failure in submatrix\\(\\)");
    EXPECT_EXIT(nr::convert_matrix(nullptr, 3, 2, 1, 1), testing::ExitedWithCode(1),
                "allocation failure in convert_matrix\\(\\)");
}

// The transform of every shape agrees with the definition, in both directions; a forward and an
// inverse transform give the data back times the number of points.
TEST(NrUtilTest, FournIsTheUnnormalisedMultiDimensionalFourierTransform) {
    // Powers of two only, since fourn ends the program on other sizes; 1 counts as one, also
    // between two longer dimensions.
    const std::vector<std::vector<unsigned long>> shapes = {{1}, {8}, {4, 8}, {2, 1, 4}, {2, 4, 2}, {16, 2}};
    for (const auto& dims : shapes) {
        std::string name;
        for (unsigned long d : dims)
            name += std::to_string(d) + " ";
        SCOPED_TRACE(name);
        size_t total = 1;
        for (unsigned long d : dims)
            total *= d;
        std::vector<std::complex<double>> input(total);
        // Seeding with the size gives the same data on every run. The generator relies on unsigned
        // arithmetic wrapping around.
        unsigned seed = static_cast<unsigned>(total);
        for (auto& z : input) {
            seed = seed * 1664525u + 1013904223u;
            // The top 12 bits of a 32-bit seed give 0..4095, shifted to -2048..2047.
            const double re = static_cast<double>(seed >> 20) - 2048.0;
            seed = seed * 1664525u + 1013904223u;
            z = {re, static_cast<double>(seed >> 20) - 2048.0};
        }
        // fourn counts dimensions from 1, so nn[0] stays unused.
        std::vector<unsigned long> nn(dims.size() + 1);
        std::copy(dims.begin(), dims.end(), nn.begin() + 1);
        for (const int sign : {1, -1}) {
            SCOPED_TRACE(sign);
            // Also one-based: point i has its real part at 2 * i + 1 and its imaginary part at 2 *
            // i + 2, so data[0] is unused and the array needs 2 * total + 1 elements.
            std::vector<double> data(2 * total + 1);
            for (size_t i = 0; i < total; ++i) {
                data[2 * i + 1] = input[i].real();
                data[2 * i + 2] = input[i].imag();
            }
            nr::fourn(data.data(), nn.data(), static_cast<int>(dims.size()), sign);
            // fourn has overwritten data, so the reference is worked out from input, which stays
            // unchanged.
            const auto expected = dft(input, dims, sign);
            for (size_t i = 0; i < total; ++i) {
                ASSERT_NEAR(data[2 * i + 1], expected[i].real(), 1e-6) << i;
                ASSERT_NEAR(data[2 * i + 2], expected[i].imag(), 1e-6) << i;
            }
            // Runs on the result the first call left in data; for {4, 8} the input comes back 32
            // times as large.
            nr::fourn(data.data(), nn.data(), static_cast<int>(dims.size()), -sign);
            for (size_t i = 0; i < total; ++i) {
                ASSERT_NEAR(data[2 * i + 1], input[i].real() * static_cast<double>(total), 1e-6) << i;
                ASSERT_NEAR(data[2 * i + 2], input[i].imag() * static_cast<double>(total), 1e-6) << i;
            }
        }
    }
}

TEST(NrUtilTest, FournRefusesASizeThatIsNoPowerOfTwo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::vector<double> data(2 * 12 + 1);
    // nn[0] is unused and the first real size, 4, is valid, so the refusal has to come from the
    // second, 3. data has room for all 12 points.
    const unsigned long nn[] = {0, 4, 3};
    EXPECT_EXIT(nr::fourn(data.data(), nn, 2, 1), testing::ExitedWithCode(1), "fourn: every dimension");
}
