/*
 * Transforms real data in up to three dimensions by treating each row of nn3 reals as nn3/2
 * complex values, which halves the work on the last axis. Forward, the rows are transformed,
 * separated into true frequencies, and then the other two axes follow; the inverse runs the same
 * stages backwards. The frequency nn3/2 doesn't fit in the row and travels through speq, which
 * goes through the same transforms along the first two axes.
 */
#include "Tarnex3/nr/Rlft3.h"
#include "Tarnex3/nr/Fft.h"
#include "Tarnex3/nr/NrUtil.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace nr {

using fft::fftColumns;
using fft::fftVector;
using fft::fftVectors;
using fft::Twiddles;

namespace {

// One row of n reals (n even), transformed as n/2 complex values, becomes its frequencies
// 0..n/2-1 (interleaved); frequency n/2 goes to nyquist.
void separateForward(double* row, size_t n, const Twiddles& full, double* nyquist) {
    // The row's complex value j is x[2j] + i·x[2j+1]. For the reals 1, 2, 3, 4 the half-length
    // transform gives 4+6i and -2-2i; frequency 0 becomes 4 + 6 = 10 and frequency 2 becomes 4 - 6
    // = -2.
    const size_t m = n / 2;
    const double z0r = row[0];
    const double z0i = row[1];
    row[0] = z0r + z0i;
    row[1] = 0.0;
    nyquist[0] = z0r - z0i;
    nyquist[1] = 0.0;
    // Handles k and m-k together, since each needs both old values: (er, ei) is the spectrum of
    // the even samples, (orr, oi) that of the odd ones. At k = m/2, p and q are the same element,
    // so all reads come before the writes. For n = 2 the loop doesn't run.
    for (size_t k = 1; k <= m / 2; ++k) {
        double* p = row + 2 * k;
        double* q = row + 2 * (m - k);
        const double er = 0.5 * (p[0] + q[0]);
        const double ei = 0.5 * (p[1] - q[1]);
        const double orr = 0.5 * (p[1] + q[1]);
        const double oi = -0.5 * (p[0] - q[0]);
        const double tr = full.re(k) * orr - full.im(k) * oi;
        const double ti = full.re(k) * oi + full.im(k) * orr;
        p[0] = er + tr;
        p[1] = ei + ti;
        q[0] = er - tr;
        q[1] = -(ei - ti);
    }
}

// The inverse of separateForward: frequencies 0..n/2-1 in row and n/2 in nyquist are folded into
// n/2 complex values, which transformed back give n reals times n/2.
void foldInverse(double* row, size_t n, const Twiddles& full, const double* nyquist) {
    const size_t m = n / 2;
    const double x0r = row[0];
    const double x0i = row[1];
    // Undoes the sum and difference: 10 and -2 give back 4+6i. The imaginary parts are taken into
    // account too.
    const double er = 0.5 * (x0r + nyquist[0]);
    const double ei = 0.5 * (x0i - nyquist[1]);
    const double orr = 0.5 * (x0r - nyquist[0]);
    const double oi = 0.5 * (x0i + nyquist[1]);
    row[0] = er - oi;
    row[1] = ei + orr;
    for (size_t k = 1; k <= m / 2; ++k) {
        double* p = row + 2 * k;
        double* q = row + 2 * (m - k);
        const double kr = 0.5 * (p[0] + q[0]);
        const double ki = 0.5 * (p[1] - q[1]);
        const double dr = 0.5 * (p[0] - q[0]);
        const double di = 0.5 * (p[1] + q[1]);
        // full must be built with the inverse sign here, so that it cancels the forward twiddle.
        const double wr = full.re(k) * dr - full.im(k) * di;
        const double wi = full.re(k) * di + full.im(k) * dr;
        p[0] = kr - wi;
        p[1] = ki + wr;
        q[0] = kr + wi;
        q[1] = -ki + wr;
    }
}

// Complex transforms along the first two axes, of the packed data and of the Nyquist plane.
void transformPlanes(double* base, double** speq, size_t nn1, size_t nn2, size_t half, int sign) {
    const Twiddles along2(nn2, sign);
    for (size_t i1 = 0; i1 < nn1; ++i1) {
        fftColumns(base + 2 * i1 * nn2 * half, nn2, half, half, along2);
        fftVector(&speq[i1 + 1][1], nn2, along2);
    }
    // With a single plane there is nothing to transform along the first axis.
    if (nn1 < 2)
        return;
    const Twiddles along1(nn1, sign);
    fftColumns(base, nn1, nn2 * half, nn2 * half, along1);
    // The rows of speq need not be contiguous: gather them.
    std::vector<double> plane(2 * nn1 * nn2);
    for (size_t i1 = 0; i1 < nn1; ++i1)
        std::copy(&speq[i1 + 1][1], &speq[i1 + 1][1] + 2 * nn2, plane.data() + 2 * i1 * nn2);
    fftColumns(plane.data(), nn1, nn2, nn2, along1);
    for (size_t i1 = 0; i1 < nn1; ++i1)
        std::copy(plane.data() + 2 * i1 * nn2, plane.data() + 2 * (i1 + 1) * nn2, &speq[i1 + 1][1]);
}

} // namespace

void rlft3(double*** data, double** speq, unsigned long nn1, unsigned long nn2, unsigned long nn3,
           int isign) {
    // The sizes are tested before the pointers are followed. The distance from first to last
    // element must match the element count, because the transforms below walk the data from base.
    if (!fft::isPowerOfTwo(nn1) || !fft::isPowerOfTwo(nn2) || !fft::isPowerOfTwo(nn3) || nn3 < 2 ||
        &data[nn1][nn2][nn3] - &data[1][1][1] + 1 != static_cast<std::ptrdiff_t>(nn1 * nn2 * nn3))
        nrerror("rlft3: problem with dimensions or contiguity of data array\n");

    double* base = &data[1][1][1];
    const size_t rows = nn1 * nn2;
    const size_t half = nn3 / 2;
    const int sign = isign > 0 ? 1 : -1;
    const Twiddles alongHalf(half, sign);
    const Twiddles alongFull(nn3, sign);
    // Finds the row's slot in speq: with nn2 = 4, row 6 is speq[2][5].
    auto nyquistOf = [&](size_t row) { return &speq[row / nn2 + 1][2 * (row % nn2) + 1]; };

    if (sign > 0) {
        fftVectors(base, half, rows, alongHalf);
        for (size_t r = 0; r < rows; ++r)
            separateForward(base + r * nn3, nn3, alongFull, nyquistOf(r));
        transformPlanes(base, speq, nn1, nn2, half, sign);
        return;
    }
    // Folding pairs frequencies k and nn3/2 - k within one row, which holds only once the other
    // two axes are back in sample order.
    transformPlanes(base, speq, nn1, nn2, half, sign);
    for (size_t r = 0; r < rows; ++r)
        foldInverse(base + r * nn3, nn3, alongFull, nyquistOf(r));
    fftVectors(base, half, rows, alongHalf);
}

} // namespace nr
