/*
 * Checks the in-place real 3-D transform against numpy on small and medium shapes, then the index
 * arithmetic of the array allocators, and last the exits on bad input. The main test runs forward
 * and inverse on the same two arrays: the forward call leaves the spectrum split between data and
 * speq, the comparison only reads it, and the inverse needs both parts unchanged to restore the
 * input. Indices in those arrays start at 1, while the numpy output and the flat view start at 0.
 */
#include "NumpyOracle.h"
#include "Tarnex3/nr/NrUtil.h"
#include "Tarnex3/nr/Rlft3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Unsigned arithmetic wraps modulo 2^32, so a seed gives the same values on every run. The upper
// 16 bits are taken because the low bits of such a generator repeat after short periods;
// subtracting 32768 moves 0..65535 to -32768..32767.
std::vector<int16_t> pseudoRandom(size_t n, uint32_t seed) {
    std::vector<int16_t> out(n);
    for (auto& v : out) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<int16_t>(static_cast<int32_t>(seed >> 16) - 32768);
    }
    return out;
}

struct Tensor {
    Tensor(long n1, long n2, long n3) : n1(n1), n2(n2), n3(n3) {
        data = nr::f3tensor(1, n1, 1, n2, 1, n3);
        // One complex value for each pair of the first two indices, stored as real and imaginary
        // part side by side, hence 2 * n2 columns.
        speq = nr::matrix(1, n1, 1, 2 * n2);
    }
    ~Tensor() {
        nr::free_matrix(speq, 1, n1, 1, 2 * n2);
        nr::free_f3tensor(data, 1, n1, 1, n2, 1, n3);
    }
    // Walking from the first element with a plain offset works only because the tensor is one
    // contiguous piece, which ArraysKeepTheirIndexBases checks.
    double* flat() { return &data[1][1][1]; }
    long size() const { return n1 * n2 * n3; }

    long n1, n2, n3;
    double*** data;
    double** speq;
};

} // namespace

// Forward: numpy's rfftn with the opposite sign of the exponent, i.e. its complex conjugate,
// frequencies 0..n3/2-1 packed in place and n3/2 in speq. Inverse of that: the data times n/2.
TEST(Rlft3Test, MatchesNumpyInLayoutAndScale) {
    // All extents are powers of two. With n3 = 2 the packed half holds frequency 0 alone, and n1 =
    // 1 reduces the transform to two dimensions.
    const struct {
        long n1, n2, n3;
    } sizes[] = {{1, 2, 2}, {1, 4, 8}, {1, 16, 4}, {1, 32, 64}, {1, 256, 128}, {2, 4, 8}, {4, 8, 2}};
    NumpyOracle numpy;
    for (const auto& c : sizes) {
        SCOPED_TRACE(std::to_string(c.n1) + "x" + std::to_string(c.n2) + "x" + std::to_string(c.n3));
        Tensor t(c.n1, c.n2, c.n3);
        const auto input = pseudoRandom(static_cast<size_t>(t.size()), static_cast<uint32_t>(t.size()));
        for (long e = 0; e < t.size(); ++e)
            t.flat()[e] = input[e];

        const std::string shape =
            std::to_string(c.n1) + "," + std::to_string(c.n2) + "," + std::to_string(c.n3);
        // The reference lists all packed values first and the Nyquist plane after them. For 1x4x8
        // that is 32 values and then 8, so the plane starts at offset t.size().
        const auto ref =
            numpy.Run("d = np.fromfile(sys.argv[1], dtype='<i2').astype(float).reshape(" + shape +
                          ")\n"
                          "X = np.conj(np.fft.rfftn(d))\n"
                          "h = d.shape[2] // 2\n"
                          "packed = np.stack([X.real, X.imag], -1)[:, :, :h, :].ravel()\n"
                          "nyq = np.stack([X.real, X.imag], -1)[:, :, h, :].ravel()\n"
                          "print(' '.join(repr(v) for v in np.concatenate([packed, nyq])))",
                      input);
        ASSERT_EQ(static_cast<size_t>(t.size() + 2 * c.n1 * c.n2), ref.size());

        nr::rlft3(t.data, t.speq, c.n1, c.n2, c.n3, 1);
        // No output can exceed 32768 times the number of samples, so the tolerance is a billionth
        // of that bound and grows with the shape.
        const double tolerance = 1e-9 * 32768.0 * static_cast<double>(t.size());
        for (long e = 0; e < t.size(); ++e)
            ASSERT_NEAR(ref[e], t.flat()[e], tolerance) << "packed value " << e;
        for (long i1 = 0; i1 < c.n1; ++i1) {
            for (long e = 0; e < 2 * c.n2; ++e)
                ASSERT_NEAR(ref[t.size() + i1 * 2 * c.n2 + e], t.speq[i1 + 1][e + 1], tolerance)
                    << "Nyquist " << e;
        }

        nr::rlft3(t.data, t.speq, c.n1, c.n2, c.n3, -1);
        // For 1x4x8 there are 32 values, and the round trip returns the input times 16.
        const double scale = static_cast<double>(t.size()) / 2.0;
        for (long e = 0; e < t.size(); ++e)
            ASSERT_NEAR(input[e] * scale, t.flat()[e], tolerance) << "round trip " << e;
    }
}

TEST(Rlft3Test, ArraysKeepTheirIndexBases) {
    double** m = nr::matrix(-2, 1, 3, 5);
    for (long r = -2; r <= 1; ++r) {
        for (long c = 3; c <= 5; ++c)
            m[r][c] = static_cast<double>(10 * r + c);
    }
    // Four rows of three columns make 12 doubles, so the last lies 11 past the first.
    EXPECT_EQ(&m[-2][3] + 11, &m[1][5]); // one contiguous piece
    EXPECT_EQ(-15.0, m[-2][5]);
    nr::free_matrix(m, -2, 1, 3, 5);

    double*** t = nr::f3tensor(0, 1, 1, 2, 1, 3);
    EXPECT_EQ(&t[0][1][1] + 11, &t[1][2][3]);
    nr::free_f3tensor(t, 0, 1, 1, 2, 1, 3);
}

TEST(Rlft3DeathTest, RefusesScatteredOrUnevenData) {
    // Rows that do not follow one another in memory.
    std::vector<double> first(5), second(5);
    // Index 0 is unused at each level. Each row holds the four values 1..4 in its own allocation,
    // so the second does not start where the first ends.
    double* rows[3] = {nullptr, first.data(), second.data()};
    double** plane[2] = {nullptr, rows};
    double spare[9] = {};
    double* speqRows[2] = {nullptr, spare};
    const char* expected = "rlft3: problem with dimensions or contiguity of data array";
    EXPECT_EXIT(nr::rlft3(plane, speqRows, 1, 2, 4, 1), testing::ExitedWithCode(1), expected);

    // This tensor is contiguous, so the extent of 3, which is no power of two, is the only reason
    // left for the exit.
    Tensor uneven(1, 3, 4);
    EXPECT_EXIT(nr::rlft3(uneven.data, uneven.speq, 1, 3, 4, 1), testing::ExitedWithCode(1), expected);
}

TEST(Rlft3DeathTest, ErrorRoutineFramesTheMessageAndExits) {
    // The expected text is a regular expression, so its dots and parentheses are escaped.
    EXPECT_EXIT(nr::nrerror("allocation failure 1 in f3tensor()"), testing::ExitedWithCode(1),
                "^Numerical Recipes run-time error\\.\\.\\.\nallocation failure 1 in f3tensor\\(\\)\n"
                "\\.\\.\\.now exiting to system\\.\\.\\.\n$");
}
