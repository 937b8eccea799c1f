/*
 * Migrates 16-bit sections with Stolt's method: a 2D Fourier transform, a remapping along
 * frequency for each wavenumber, and the inverse transform. CDPPrc_migrate copies one section at a
 * time into a packed buffer shaped like out, and stores what CDPPrc_stolt leaves there.
 * CDPPrc_stolt pads to powers of two, has mapSpectrum rework the spectrum between two nr::rlft3
 * calls and scales the result to 16 bits. The nr arrays count from 1, hence the + 1 in their
 * indices.
 */
#include "Tarnex3/CdpPrcMigrate.h"
#include "Tarnex3/nr/NrUtil.h"
#include "Tarnex3/nr/Rlft3.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr double Pi = 3.141592653589795;

int extentOf(const BrixAxisRange& axis) {
    return axis.last - axis.first + 1;
}

char* addressOf(const Brix3DDataAxis& view, int32_t i, int32_t j, int32_t k) {
    return view.base + (int64_t{i} - view.axis[0].first) * view.axis[0].stride +
           (int64_t{j} - view.axis[1].first) * view.axis[1].stride +
           (int64_t{k} - view.axis[2].first) * view.axis[2].stride;
}

bool inRange(const BrixAxisRange& axis, int64_t index) {
    return index >= axis.first && index <= axis.last;
}

// Truncated towards zero and clamped into 16 bits; a value that is not a number stores 0.
int16_t toSample(double value) {
    // An all-zero section under scaling 0 ends up here, as an infinite factor times 0. The limits
    // below come before the cast because converting a double outside the range of int16_t is
    // undefined.
    if (std::isnan(value))
        return 0;
    if (value >= 32767.0)
        return 32767;
    if (value <= -32768.0)
        return -32768;
    return static_cast<int16_t>(value);
}

// Weight of the signed index n of a transform of the given length.
class Taper {
public:
    // Kind 1 does not taper. The other two fall from 1 at n = 0 to 0 at n = length / 2; at length
    // / 4 kind 3 gives 0.5 and kind 5 gives 0.25.
    explicit Taper(int taper) : m_kind(taper < 2 ? 1 : taper <= 3 ? 3 : 5) {}
    double operator()(int n, int length) const {
        const double x = 2.0 * Pi * n / length;
        if (m_kind == 1)
            return 1.0;
        if (m_kind == 3)
            return 0.5 + 0.5 * std::cos(x);
        return 0.375 + 0.5 * std::cos(x) + 0.125 * std::cos(2.0 * x);
    }

private:
    int m_kind;
};

// Stolt's mapping of the forward transform in place (rows of nt/2 complex values, the Nyquist
// column in speq); returns the largest weight used.
double mapSpectrum(double*** fk, double** speq, int nx, int nt, double df, double dk, double velocity,
                   const Taper& taper) {
    const int half = nt / 2;
    std::vector<double> kz(half + 1);
    std::vector<double> frequencyTaper(half + 1);
    for (int i = 0; i <= half; ++i) {
        kz[i] = i * 2.0 * df / velocity;
        frequencyTaper[i] = taper(i, nt);
    }
    std::vector<double> source(2 * (half + 1));
    double amax = 0.0;
    for (int j = 0; j < nx; ++j) {
        double* row = &fk[1][j + 1][1];
        double* nyquist = &speq[1][2 * j + 1];
        // Reading from a copy keeps results already written to the row out of later bins. The
        // Nyquist value, held apart in speq, becomes entry half, so interpolation between m and m
        // + 1 works up to the last bin.
        std::memcpy(source.data(), row, sizeof(double) * 2 * half);
        source[2 * half] = nyquist[0];
        source[2 * half + 1] = nyquist[1];

        // The upper rows stand for negative wavenumbers: with nx = 8, rows 0 to 4 give n = 0 to 4
        // and rows 5 to 7 give -3 to -1.
        const int n = j <= nx / 2 ? j : j - nx;
        const double kx = n * dk;
        const double wavenumberTaper = taper(n, nx);
        for (int i = 0; i <= half; ++i) {
            const double k = std::sqrt(kx * kx + kz[i] * kz[i]);
            // The input bin, with fraction, whose energy belongs at output bin i. With kx worth 3
            // bins and i = 4, p is 5; a p of 5.25 mixes bins 5 and 6 by 0.75 and 0.25. From half
            // on there is no source and 0 is stored.
            const double p = velocity * k / (2.0 * df);
            int m = 0;
            double r = 0.0;
            if (p >= half) {
                m = half;
            } else if (p > 0.0) {
                m = static_cast<int>(p);
                r = p - m;
            }
            // The 1e-5 keeps the divisor above 0 where kx and kz are both 0.
            const double a = wavenumberTaper * frequencyTaper[i] * velocity * kz[i] / (2.0 * (k + 1e-5));
            if (std::fabs(a) > amax)
                amax = std::fabs(a);
            double re = 0.0;
            double im = 0.0;
            if (m < half) {
                re = a * ((1.0 - r) * source[2 * m] + r * source[2 * m + 2]);
                im = a * ((1.0 - r) * source[2 * m + 1] + r * source[2 * m + 3]);
            }
            double* into = i < half ? row + 2 * i : nyquist;
            into[0] = re;
            into[1] = im;
        }
    }
    return amax;
}

} // namespace

// The result is strictly greater than n, so padding is always left: 500 gives 512, but 512 gives
// 1024.
int CDPPrc_fft_size(int n) {
    int size = 1;
    while (size <= n)
        size *= 2;
    return size;
}

void CDPPrc_stolt(int16_t* buffer, int traces, int samples, double timeZero, double traceStep,
                  double interval, double velocity, int taper, int scaling) {
    if (!buffer || traces < 1 || samples < 1)
        return;
    // Samples before time zero are left out; a time zero before the first sample leaves out none.
    const int t0 = timeZero >= samples ? samples : timeZero > 0.0 ? static_cast<int>(timeZero) : 0;
    const int nt = CDPPrc_fft_size(samples);
    const int nx = CDPPrc_fft_size(traces);
    const int pad = (nx - traces) / 2;
    const double df = 1e6 / (interval * nt);
    const double dk = 1.0 / (traceStep * nx);

    // Both arrays come zero-filled.
    double*** fk = nr::f3tensor(1, 1, 1, nx, 1, nt);
    double** speq = nr::matrix(1, 1, 1, 2 * nx);
    for (int t = 0; t < traces; ++t) {
        // Rows start at time zero, and the shift is undone when the result is written back. With
        // t0 = 3, sample 4 travels as row[1] and returns to sample 4, while samples 0 to 3 become
        // 0.
        double* row = &fk[1][pad + t + 1][1];
        for (int s = t0; s < samples; ++s)
            row[s - t0] = buffer[int64_t{t} * samples + s];
    }

    nr::rlft3(fk, speq, 1, nx, nt, 1);
    const double amax = mapSpectrum(fk, speq, nx, nt, df, dk, velocity, Taper(taper));
    nr::rlft3(fk, speq, 1, nx, nt, -1);

    // Dividing by amax brings the largest weight to 1. Under scaling 0 the peak of the whole
    // padded array decides instead: a peak of 500 gives a factor of 65.534, different for each
    // section.
    double factor = 1.0 / (static_cast<double>(nx) * nt * amax);
    if (scaling == 0) {
        double largest = 0.0;
        for (const double* v = &fk[1][1][1]; v != &fk[1][1][1] + int64_t{nx} * nt; ++v)
            largest = std::fmax(largest, std::fabs(*v));
        factor = 32767.0 / largest;
    }
    for (int t = 0; t < traces; ++t) {
        const double* row = &fk[1][pad + t + 1][1];
        int16_t* trace = buffer + int64_t{t} * samples;
        for (int s = 0; s < samples; ++s)
            trace[s] = s <= t0 ? 0 : toSample(factor * row[s - t0]);
    }
    nr::free_matrix(speq, 1, 1, 1, 2 * nx);
    nr::free_f3tensor(fk, 1, 1, 1, nx, 1, nt);
}

int CDPPrc_migrate(BrixDataPtr* out, const BrixDataPtr* in, const void* /*params*/, double traceStep,
                   double velocity, double timeZero, double interval) {
    if (!out || !in || !out->block || !in->block)
        return -2;
    if (out->view.elementSize != 2 || in->view.elementSize != 2)
        return -3;
    const BrixAxisRange* to = out->view.axis;
    const BrixAxisRange* from = in->view.axis;
    const int samples = extentOf(to[0]);
    const int traces = extentOf(to[1]);
    if (samples < 1 || traces < 1)
        return 0;
    std::vector<int16_t> buffer(static_cast<size_t>(samples) * traces);
    for (int32_t k = to[2].first; k <= to[2].last; ++k) {
        const int64_t kIn = int64_t{from[2].first} + (k - to[2].first);
        for (int t = 0; t < traces; ++t) {
            int16_t* trace = buffer.data() + static_cast<size_t>(t) * samples;
            const int64_t jIn = int64_t{from[1].first} + t;
            if (!inRange(from[1], jIn) || !inRange(from[2], kIn)) {
                // From the second section on the buffer holds the previous result, so traces
                // without input have to be cleared, as does the tail of short ones below.
                std::memset(trace, 0, sizeof(int16_t) * samples);
                continue;
            }
            const int available = std::min(samples, extentOf(from[0]));
            const char* element =
                addressOf(in->view, from[0].first, static_cast<int32_t>(jIn), static_cast<int32_t>(kIn));
            for (int s = 0; s < available; ++s, element += from[0].stride)
                std::memcpy(&trace[s], element, sizeof(int16_t));
            std::fill(trace + available, trace + samples, int16_t{0});
        }
        // The two factors of 1000 cancel the 1e6 in df, so df / velocity comes to 1 / (interval *
        // nt * velocity). That is in the unit of dk when velocity and traceStep use the same unit
        // of length.
        CDPPrc_stolt(buffer.data(), traces, samples, timeZero, traceStep, interval * 1000.0,
                     velocity * 1000.0, 3, 1);
        for (int t = 0; t < traces; ++t) {
            char* element = addressOf(out->view, to[0].first, to[1].first + t, k);
            const int16_t* trace = buffer.data() + static_cast<size_t>(t) * samples;
            for (int s = 0; s < samples; ++s, element += to[0].stride)
                std::memcpy(element, &trace[s], sizeof(int16_t));
        }
    }
    return 0;
}
