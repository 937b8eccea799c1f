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

// FFT of n points (a power of two) in place. Point x is a row of `width` interleaved complex
// values starting at z + 2·x·stride; the rows are transformed side by side.
void fftRows(double* z, size_t n, size_t width, size_t stride, const Twiddles& w);
// fftRows for a single contiguous vector: each twiddle is loaded once per pass.
void fftVector(double* z, size_t n, const Twiddles& w);
// The same over `columns` complex columns, a chunk at a time.
void fftColumns(double* z, size_t n, size_t columns, size_t stride, const Twiddles& w);

} // namespace nr::fft
