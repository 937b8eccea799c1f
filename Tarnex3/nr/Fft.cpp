#include "Tarnex3/nr/Fft.h"
#include "Tarnex3/nr/VectorLoops.h"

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

namespace {

// The butterflies of n points in place, each point a row of `width` complex values held as
// separate real and imaginary parts (row x at re + x·width and im + x·width), so that the rows'
// values go through each butterfly side by side, several at a time. Each value meets the same
// operations in the same order as in fftVector.
// Built also for AVX2 (without fused multiply-add, which would round differently).
[[gnu::always_inline]] inline void fftSplitLoops(double* re, double* im, size_t n, size_t width,
                                                 const Twiddles& w) {
    for (size_t x = 1, r = 0; x < n; ++x) {
        size_t bit = n >> 1;
        for (; r & bit; bit >>= 1)
            r ^= bit;
        r |= bit;
        if (x < r) {
            std::swap_ranges(re + x * width, re + (x + 1) * width, re + r * width);
            std::swap_ranges(im + x * width, im + (x + 1) * width, im + r * width);
        }
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const size_t half = len / 2;
        const size_t step = n / len;
        for (size_t start = 0; start < n; start += len) {
            for (size_t k = 0; k < half; ++k) {
                const double wr = w.re(k * step);
                const double wi = w.im(k * step);
                double* __restrict ar = re + (start + k) * width;
                double* __restrict ai = im + (start + k) * width;
                double* __restrict br = re + (start + k + half) * width;
                double* __restrict bi = im + (start + k + half) * width;
                for (size_t c = 0; c < width; ++c) {
                    const double tr = wr * br[c] - wi * bi[c];
                    const double ti = wr * bi[c] + wi * br[c];
                    br[c] = ar[c] - tr;
                    bi[c] = ai[c] - ti;
                    ar[c] += tr;
                    ai[c] += ti;
                }
            }
        }
    }
}

NR_AVX2_FORM void fftSplitAvx2(double* re, double* im, size_t n, size_t width, const Twiddles& w) {
    fftSplitLoops(re, im, n, width, w);
}

void fftSplit(double* re, double* im, size_t n, size_t width, const Twiddles& w) {
    if (UseAvx2Loops())
        fftSplitAvx2(re, im, n, width, w);
    else
        fftSplitLoops(re, im, n, width, w);
}

// A chunk of up to ColumnChunk transforms of n points in split form.
class CSplitChunk {
public:
    explicit CSplitChunk(size_t n) : m_re(n * ColumnChunk), m_im(n * ColumnChunk), m_n(n) {}

    // The complex value at point x of transform `line`, with `width` transforms in the chunk.
    void Put(size_t x, size_t line, size_t width, const double* value) {
        m_re[x * width + line] = value[0];
        m_im[x * width + line] = value[1];
    }
    void Get(size_t x, size_t line, size_t width, double* value) const {
        value[0] = m_re[x * width + line];
        value[1] = m_im[x * width + line];
    }
    void Transform(size_t width, const Twiddles& w) { fftSplit(m_re.data(), m_im.data(), m_n, width, w); }

private:
    std::vector<double> m_re;
    std::vector<double> m_im;
    size_t m_n;
};

} // namespace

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
    CSplitChunk chunk(n);
    for (size_t c0 = 0; c0 < columns; c0 += ColumnChunk) {
        const size_t width = std::min(ColumnChunk, columns - c0);
        for (size_t x = 0; x < n; ++x)
            for (size_t c = 0; c < width; ++c)
                chunk.Put(x, c, width, z + 2 * (x * stride + c0 + c));
        chunk.Transform(width, w);
        for (size_t x = 0; x < n; ++x)
            for (size_t c = 0; c < width; ++c)
                chunk.Get(x, c, width, z + 2 * (x * stride + c0 + c));
    }
}

// Each chunk of rows is laid out as columns, so that the rows go through the butterflies side by
// side as in fftColumns.
void fftVectors(double* z, size_t n, size_t count, const Twiddles& w) {
    CSplitChunk chunk(n);
    for (size_t r0 = 0; r0 < count; r0 += ColumnChunk) {
        const size_t width = std::min(ColumnChunk, count - r0);
        for (size_t r = 0; r < width; ++r)
            for (size_t x = 0; x < n; ++x)
                chunk.Put(x, r, width, z + 2 * ((r0 + r) * n + x));
        chunk.Transform(width, w);
        for (size_t r = 0; r < width; ++r)
            for (size_t x = 0; x < n; ++x)
                chunk.Get(x, r, width, z + 2 * ((r0 + r) * n + x));
    }
}

} // namespace nr::fft
