#include "Tarnex3/nr/Fft.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nr::fft {

namespace {

constexpr double TwoPi = 6.28318530717959;

// Columns transformed together: a chunk of this many complex columns stays in cache through
// all the butterfly passes of a long transform.
constexpr size_t ColumnChunk = 16;

} // namespace

Twiddles::Twiddles(size_t n, int sign) : m_re(n / 2 + 1), m_im(n / 2 + 1) {
    for (size_t k = 0; k < n / 2; ++k) {
        m_re[k] = std::cos(TwoPi * static_cast<double>(k) / static_cast<double>(n));
        m_im[k] = sign * std::sin(TwoPi * static_cast<double>(k) / static_cast<double>(n));
    }
}

bool isPowerOfTwo(unsigned long n) {
    return n && !(n & (n - 1));
}

void fftRows(double* z, size_t n, size_t width, size_t stride, const Twiddles& w) {
    for (size_t x = 1, r = 0; x < n; ++x) {
        size_t bit = n >> 1;
        for (; r & bit; bit >>= 1)
            r ^= bit;
        r |= bit;
        if (x < r) {
            double* a = z + 2 * x * stride;
            double* b = z + 2 * r * stride;
            for (size_t c = 0; c < 2 * width; ++c)
                std::swap(a[c], b[c]);
        }
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const size_t half = len / 2;
        const size_t step = n / len;
        for (size_t start = 0; start < n; start += len) {
            for (size_t k = 0; k < half; ++k) {
                const double wr = w.re(k * step);
                const double wi = w.im(k * step);
                double* a = z + 2 * (start + k) * stride;
                double* b = z + 2 * (start + k + half) * stride;
                for (size_t c = 0; c < 2 * width; c += 2) {
                    const double tr = wr * b[c] - wi * b[c + 1];
                    const double ti = wr * b[c + 1] + wi * b[c];
                    b[c] = a[c] - tr;
                    b[c + 1] = a[c + 1] - ti;
                    a[c] += tr;
                    a[c + 1] += ti;
                }
            }
        }
    }
}

void fftVector(double* z, size_t n, const Twiddles& w) {
    for (size_t x = 1, r = 0; x < n; ++x) {
        size_t bit = n >> 1;
        for (; r & bit; bit >>= 1)
            r ^= bit;
        r |= bit;
        if (x < r) {
            std::swap(z[2 * x], z[2 * r]);
            std::swap(z[2 * x + 1], z[2 * r + 1]);
        }
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const size_t half = len / 2;
        const size_t step = n / len;
        for (size_t k = 0; k < half; ++k) {
            const double wr = w.re(k * step);
            const double wi = w.im(k * step);
            for (size_t start = k; start < n; start += len) {
                double* a = z + 2 * start;
                double* b = a + 2 * half;
                const double tr = wr * b[0] - wi * b[1];
                const double ti = wr * b[1] + wi * b[0];
                b[0] = a[0] - tr;
                b[1] = a[1] - ti;
                a[0] += tr;
                a[1] += ti;
            }
        }
    }
}

// Each chunk is copied into a contiguous buffer first: rows a power of two apart would otherwise
// fall into the same cache sets.
void fftColumns(double* z, size_t n, size_t columns, size_t stride, const Twiddles& w) {
    std::vector<double> chunk(2 * n * ColumnChunk);
    for (size_t c0 = 0; c0 < columns; c0 += ColumnChunk) {
        const size_t width = std::min(ColumnChunk, columns - c0);
        for (size_t x = 0; x < n; ++x)
            std::copy_n(z + 2 * (x * stride + c0), 2 * width, chunk.data() + 2 * x * width);
        fftRows(chunk.data(), n, width, width, w);
        for (size_t x = 0; x < n; ++x)
            std::copy_n(chunk.data() + 2 * x * width, 2 * width, z + 2 * (x * stride + c0));
    }
}

} // namespace nr::fft
