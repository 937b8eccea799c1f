/*
 * Checks the frequency-domain migration against a numpy version of the same steps, on a synthetic
 * diffractor and on a recorded line, and runs the underlying in-place routine on awkward
 * parameters. The synthetic test builds a hyperbola, migrates it through the toolbox, looks for
 * the energy at the apex and then compares every sample with the reference. The numpy script
 * expects d and the four parameters to be defined before it, so each script is joined in the order
 * data, defines, reference. Agreement is required within one unit, because both sides cut their
 * results to whole numbers.
 */
#include "NumpyOracle.h"
#include "Tarnex3/CdpPrcMigrate.h"
#include "Tarnex3/CdpProcessToolbox.h"
#include "common/FieldData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Stolt migration written with numpy's FFT, step by step: time zero moved to
// the first row, traces centred, the source frequency sqrt(f² + (v·kx/2)²) interpolated
// linearly, obliquity and raised-cosine tapers, scaled by the largest weight, truncated.
// d: traces × samples; t0, dx (m), dt (ns), v (m/ns) defined before.
const char* StoltReference = R"(
def size(n):
    s = 1
    while s <= n:
        s *= 2
    return s
traces, samples = d.shape
T = max(0, min(samples, int(t0)))
NT, NX = size(samples), size(traces)
pad = (NX - traces) // 2
a = np.zeros((NX, NT))
a[pad:pad + traces, :samples - T] = d[:, T:]
F = np.fft.rfft2(a)
half = NT // 2
df = 1.0 / (dt * NT)
n = np.fft.fftfreq(NX, 1.0 / NX)
kx = n / (dx * NX)
i = np.arange(half + 1)
kz = i * 2 * df / v
K = np.sqrt(kx[:, None] ** 2 + kz[None, :] ** 2)
p = v * K / (2 * df)
inside = (p > 0) & (p < half)
m = np.where(p >= half, half, np.where(inside, np.floor(p), 0)).astype(int)
r = np.where(inside, p - m, 0.0)
taper = lambda n, N: 0.5 + 0.5 * np.cos(2 * 3.141592653589795 * n / N)
A = taper(n, NX)[:, None] * taper(i, NT)[None, :] * v * kz[None, :] / (2 * (K + 1e-5))
rows = np.arange(NX)[:, None]
G = A * ((1 - r) * F[rows, m] + r * F[rows, np.minimum(m + 1, half)])
G[m == half] = 0
out = np.fft.irfft2(G, s=(NX, NT)) / (2 * np.abs(A).max())
res = np.zeros((traces, samples))
res[:, T + 1:] = np.clip(np.trunc(out[pad:pad + traces, 1:samples - T]), -32768, 32767)
print(' '.join(str(int(x)) for x in res.ravel()))
)";

// std::to_string writes six decimals. Parameters with more digits would reach Python rounded, and
// the two sides would then migrate with different values.
std::string defines(double t0, double dx, double dt, double v) {
    return "t0, dx, dt, v = " + std::to_string(t0) + ", " + std::to_string(dx) + ", " + std::to_string(dt) +
           ", " + std::to_string(v) + "\n";
}

// A block of traces × samples with samples on axis 0.
class Section {
public:
    // A constructor cannot use ASSERT, so a failed allocation is recorded here and does not stop
    // the test.
    Section(int traces, int samples) : m_traces(traces), m_samples(samples) {
        BrixClear(&m_block);
        EXPECT_EQ(1, BrixAlloc(&m_block, 2, samples, traces, 1, 1));
    }
    ~Section() { BrixRelease(&m_block); }
    BrixDataPtr& block() { return m_block; }
    // Direct indexing from the start of the buffer holds because the block is allocated without
    // header words, so trace t begins at t * samples.
    int16_t* data() { return reinterpret_cast<int16_t*>(m_block.block->buffer); }
    int16_t at(int t, int s) { return data()[t * m_samples + s]; }
    // Returns a copy, so the values stay as they were even if the block is changed later.
    std::vector<int16_t> values() { return {data(), data() + m_traces * m_samples}; }

private:
    int m_traces, m_samples;
    BrixDataPtr m_block;
};

// A point diffractor: a Ricker wavelet along t(x) = sqrt(t0² + (2x/v)²).
void fillDiffractor(Section& s, int traces, int samples, double apexTrace, double apexTime, double timeZero,
                    double dx, double dt, double v) {
    // Times are in nanoseconds, so f * tau has no unit. One period lasts 12.5 ns, or 25 samples at
    // 0.5 ns.
    const double f = 0.08; // GHz
    for (int t = 0; t < traces; ++t) {
        const double x = (t - apexTrace) * dx;
        // The factor 4 accounts for the way down and back. At 1 m from the apex with v = 0.1 the
        // extra term is 20² = 400, so an apex time of 50 ns becomes sqrt(2900) = 53.9 ns. Time
        // zero is added afterwards, because the hyperbola is measured from it.
        const double arrival = std::sqrt(apexTime * apexTime + 4 * x * x / (v * v)) + timeZero * dt;
        for (int k = 0; k < samples; ++k) {
            const double tau = k * dt - arrival;
            const double a = 3.141592653589793 * f * tau;
            const double w = (1 - 2 * a * a) * std::exp(-a * a);
            // The wavelet lies between about -0.45 and 1, so a factor of 12000 stays well inside
            // 16 bits.
            s.data()[t * samples + k] = static_cast<int16_t>(std::lround(12000 * w));
        }
    }
}

// The share of the energy that lies outside a box around the apex.
double shareAway(Section& s, int traces, int samples, int apexTrace, int apexSample) {
    // The sums are kept in double, since the squares of a whole section can exceed an int. At
    // least one sample must be nonzero, or the final quotient is 0 / 0.
    double away = 0, total = 0;
    for (int t = 0; t < traces; ++t) {
        for (int k = 0; k < samples; ++k) {
            const double e = static_cast<double>(s.at(t, k)) * s.at(t, k);
            total += e;
            // The box spans 13 traces and 49 samples, about two periods of the synthetic wavelet
            // in time.
            if (std::abs(t - apexTrace) > 6 || std::abs(k - apexSample) > 24)
                away += e;
        }
    }
    return away / total;
}

} // namespace

TEST(MigrationTest, FftSizesLieStrictlyAboveTheCount) {
    // A count that is itself a power of two moves up to the next one, 512 to 1024, and counts of 0
    // or less give 1.
    const int cases[][2] = {{1, 2},      {2, 4},       {3, 4},       {4, 8},       {5, 8}, {511, 512},
                            {512, 1024}, {1000, 1024}, {1246, 2048}, {4096, 8192}, {0, 1}, {-3, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], CDPPrc_fft_size(c[0])) << c[0];
}

TEST(MigrationTest, PointDiffractorCollapsesToItsApexAndMatchesNumpy) {
    constexpr int Traces = 96, Samples = 200, ApexTrace = 48;
    constexpr double TimeZero = 10.4, Dx = 0.05, Dt = 0.5, V = 0.1, ApexTime = 50.0;
    // Time zero 10.4 is cut to sample 10, and 50 ns at 0.5 ns are 100 samples more, so the apex is
    // expected at sample 110.
    const int apexSample = 10 + static_cast<int>(ApexTime / Dt);
    Section in(Traces, Samples), out(Traces, Samples);
    fillDiffractor(in, Traces, Samples, ApexTrace, ApexTime, TimeZero, Dx, Dt, V);

    ASSERT_EQ(0, CCdpProcessToolbox::CdpMigrate(out.block(), in.block(), V, TimeZero, Dx, Dt));

    int bestT = 0, bestS = 0;
    for (int t = 0; t < Traces; ++t) {
        for (int s = 0; s < Samples; ++s) {
            // The strict comparison keeps the first of equally large samples. Magnitudes are
            // compared because the strongest sample may be negative.
            if (std::abs(out.at(t, s)) > std::abs(out.at(bestT, bestS))) {
                bestT = t;
                bestS = s;
            }
        }
    }
    EXPECT_NEAR(ApexTrace, bestT, 1);
    EXPECT_NEAR(apexSample, bestS, 3);
    // The hyperbola's flanks are gone: little is left away from the apex.
    const double before = shareAway(in, Traces, Samples, ApexTrace, apexSample);
    const double after = shareAway(out, Traces, Samples, ApexTrace, apexSample);
    // This confirms that the input really is spread out; otherwise the low share after migration
    // would prove nothing.
    EXPECT_GT(before, 0.8);
    EXPECT_LT(after, 0.25);
    for (int t = 0; t < Traces; ++t) {
        // Samples up to and including time zero are cleared: 10.4 is cut to 10, which makes 11
        // zeros per trace.
        for (int s = 0; s <= 10; ++s)
            ASSERT_EQ(0, out.at(t, s));
    }

    NumpyOracle numpy;
    // The reference extends 96 traces to 128 with 16 empty ones in front, and 200 samples to 256.
    // Only the original traces are cut out again after the inverse transform.
    const auto ref = numpy.Run("d = np.fromfile(sys.argv[1], dtype='<i2').astype(float).reshape(" +
                                   std::to_string(Traces) + ", " + std::to_string(Samples) + ")\n" +
                                   defines(TimeZero, Dx, Dt, V) + StoltReference,
                               in.values());
    ASSERT_EQ(static_cast<size_t>(Traces * Samples), ref.size());
    const auto got = out.values();
    // A tiny difference in floating point can put a value on the other side of a whole number
    // before it is cut, which shifts the result by one.
    for (size_t e = 0; e < got.size(); ++e)
        ASSERT_NEAR(ref[e], got[e], 1.0) << "trace " << e / Samples << " sample " << e % Samples;
}

TEST(MigrationTest, StoltEdgeCasesStaySafe) {
    // Time zero before the first sample, beyond the trace, velocity 0, a one-sample trace.
    const struct {
        double timeZero, velocity;
        int samples;
    } cases[] = {{-5.0, 100.0, 16}, {40.0, 100.0, 16}, {2.0, 0.0, 16}, {0.0, 100.0, 1}};
    for (const auto& c : cases) {
        // The buffer starts at 1000 throughout, so the zeros expected below must have been written
        // by the call.
        std::vector<int16_t> buffer(static_cast<size_t>(4 * c.samples), 1000);
        CDPPrc_stolt(buffer.data(), 4, c.samples, c.timeZero, 0.1, 500.0, c.velocity, 3, 1);
        // A negative time zero counts as 0, so sample 0 is still cleared. With time zero 40 and 16
        // samples the second loop condition ends the check at the trace end, and the whole trace
        // must be 0.
        const int t0 = c.timeZero > 0 ? static_cast<int>(c.timeZero) : 0;
        for (int t = 0; t < 4; ++t) {
            for (int s = 0; s <= t0 && s < c.samples; ++s)
                EXPECT_EQ(0, buffer[static_cast<size_t>(t * c.samples + s)]);
        }
    }
}

TEST(MigrationTest, ScalingZeroFillsTheSixteenBitRange) {
    std::vector<int16_t> buffer(16 * 32);
    // The remainder spreads the values over -1000..1000 without a random source; element 1 gives
    // 7919 % 2001 - 1000 = 916.
    for (size_t e = 0; e < buffer.size(); ++e)
        buffer[e] = static_cast<int16_t>((e * 7919) % 2001 - 1000);
    // The last argument is 0 here and 1 in the edge cases above. With 0 the result is stretched
    // until its largest magnitude reaches full scale, however small the input was.
    CDPPrc_stolt(buffer.data(), 16, 32, 0.0, 0.1, 500.0, 100.0, 3, 0);
    int largest = 0;
    for (int16_t v : buffer)
        largest = std::max(largest, std::abs(int{v}));
    // 32766 is accepted as well, because cutting to a whole number can lose the last unit.
    EXPECT_GE(largest, 32766);
    EXPECT_LE(largest, 32767);
}

TEST(MigrationTest, RefusesBlocksWithoutSixteenBitSamples) {
    BrixDataPtr in, out;
    BrixClear(&in);
    BrixClear(&out);
    // Both handles are only cleared and have no samples behind them, which gives a code of its
    // own.
    EXPECT_EQ(-2, CCdpProcessToolbox::CdpMigrate(out, in, 0.1, 0, 0.1, 0.5));
    // The input has four bytes per sample and the output two, so one unsuitable block is enough
    // for the refusal.
    ASSERT_EQ(1, BrixAlloc(&in, 4, 8, 4, 1, 1));
    ASSERT_EQ(1, BrixAlloc(&out, 2, 8, 4, 1, 1));
    EXPECT_EQ(-3, CCdpProcessToolbox::CdpMigrate(out, in, 0.1, 0, 0.1, 0.5));
    BrixRelease(&in);
    BrixRelease(&out);
}

// A real line: the samples up to time zero are 0 and the whole block matches the reference.
TEST(MigrationTest, FieldLineMatchesNumpy) {
    const std::string path = FieldDataPath("isola/XLINEA0.DT1").string();
    constexpr int Samples = 1000;
    const auto bytes = std::filesystem::file_size(path);
    const int traces = static_cast<int>(bytes / (128 + 2 * Samples));
    // The trace count is pinned because the later loops, sizes and the nonzero threshold depend on
    // it.
    ASSERT_EQ(1246, traces);
    // Trace records as stored (64 header words, then the samples), seen samples-only.
    BrixDataPtr raw, in, out;
    BrixClear(&raw);
    BrixClear(&in);
    BrixClear(&out);
    ASSERT_EQ(1, BrixAllocRange(&raw, 2, -64, Samples - 1, 0, traces - 1, 0, 0, 0));
    std::ifstream(path, std::ios::binary).read(raw.block->buffer, static_cast<std::streamsize>(bytes));
    BrixShare(&in, &raw);
    // The view is narrowed on in alone, and raw keeps the range that includes the headers. Traces
    // in the input therefore stay 1064 words apart.
    Brix3DDataAxis view = in.view;
    view.axis[0].first = 0;
    ASSERT_EQ(1, BrixSetAxis(&in, &view, 0));
    ASSERT_EQ(1, BrixAlloc(&out, 2, Samples, traces, 1, 1));

    constexpr double TimeZero = 76.03, Dx = 0.25, Dt = 0.4, V = 0.1;
    ASSERT_EQ(0, CCdpProcessToolbox::CdpMigrate(out, in, V, TimeZero, Dx, Dt));
    // The output was allocated without headers, so its traces follow one another every 1000
    // samples and a plain index reaches them.
    const auto* got = reinterpret_cast<const int16_t*>(out.block->buffer);
    for (int t = 0; t < traces; ++t) {
        // Time zero 76.03 is cut to 76, so 77 samples at the top of each trace are 0.
        for (int s = 0; s <= 76; ++s)
            ASSERT_EQ(0, got[t * Samples + s]);
    }

    NumpyOracle numpy;
    // numpy works out the trace count from the file itself, so the size check below also confirms
    // the count computed here.
    const auto ref = numpy.RunOnFile("d = np.fromfile(sys.argv[1], dtype='<i2').astype(float).reshape(-1, " +
                                         std::to_string(64 + Samples) + ")[:, 64:]\n" +
                                         defines(TimeZero, Dx, Dt, V) + StoltReference,
                                     path);
    ASSERT_EQ(static_cast<size_t>(traces * Samples), ref.size());
    int nonZero = 0;
    for (size_t e = 0; e < ref.size(); ++e) {
        ASSERT_NEAR(ref[e], got[e], 1.0) << "trace " << e / Samples << " sample " << e % Samples;
        nonZero += got[e] != 0;
    }
    // Two blocks of zeros would also agree. Of the 923 samples per trace after time zero, more
    // than 500 on average must be nonzero.
    EXPECT_GT(nonZero, traces * 500);
    for (BrixDataPtr* p : {&raw, &in, &out})
        BrixRelease(p);
}
