#pragma once

// The complex FFT kernels that the real 3-D FFT and the n-dimensional complex FFT share:
// unnormalised, radix 2, in place.

#include <cstddef>
#include <vector>

namespace nr::fft {

// exp(sign · 2πik / n) for k < n/2, 2π taken as 6.28318530717959.
class Twiddles {
public:
    Twiddles(size_t n, int sign);
    double re(size_t k) const { return m_re[k]; }
    double im(size_t k) const { return m_im[k]; }

private:
    std::vector<double> m_re;
    std::vector<double> m_im;
};

bool isPowerOfTwo(unsigned long n);

// FFT of n points (a power of two) in place, of a single contiguous vector of interleaved complex
// values: each twiddle is loaded once per pass.
void fftVector(double* z, size_t n, const Twiddles& w);
// The same along the first index of `columns` complex columns, point x of column c at
// z + 2·(x·stride + c), a chunk of columns at a time.
void fftColumns(double* z, size_t n, size_t columns, size_t stride, const Twiddles& w);
// fftVector of `count` contiguous vectors of n points each, a chunk of them side by side.
void fftVectors(double* z, size_t n, size_t count, const Twiddles& w);

} // namespace nr::fft
