/*
 * Transforms the caller's array one axis at a time, last axis first, by handing blocks of
 * interleaved columns to fftColumns.
 */
#include "Tarnex3/nr/Fourn.h"
#include "Tarnex3/nr/Fft.h"
#include "Tarnex3/nr/NrUtil.h"

#include <cstddef>

namespace nr {

void fourn(double data[], const unsigned long nn[], int ndim, int isign) {
    size_t total = 1;
    for (int d = 1; d <= ndim; ++d) {
        if (!fft::isPowerOfTwo(nn[d]))
            nrerror("fourn: every dimension must be a power of two");
        total *= nn[d];
    }
    const int sign = isign > 0 ? 1 : -1;
    double* z = &data[1];
    // Complex values between neighbours along the axis being transformed.
    size_t stride = 1;
    // With sizes 4 and 8, the first pass takes n = 8 at stride 1 in four blocks, the second n = 4
    // at stride 8 in one.
    for (int d = ndim; d >= 1; --d) {
        const size_t n = nn[d];
        const fft::Twiddles w(n, sign);
        for (size_t start = 0; start < total; start += n * stride)
            fft::fftColumns(z + 2 * start, n, stride, stride, w);
        stride *= n;
    }
}

} // namespace nr
