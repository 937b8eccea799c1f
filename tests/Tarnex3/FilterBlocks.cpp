/*
 * Moves 16-bit samples between vectors, files and blocks, and holds the Python source of the
 * reference filters. A test fills a block with Make or LoadLine, runs a C++ filter and flattens
 * the result with Read; its order is the one in which numpy prints an array shaped sections,
 * traces, samples, so the two lists compare element by element. The Python text is put in front of
 * a script that loads the data and prints one result.
 */
#include "FilterBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace FilterBlocks {

void Make(BrixDataPtr* p, int32_t samples, int32_t traces, int32_t sections,
          const std::vector<int16_t>& values) {
    ASSERT_EQ(1, BrixAlloc(p, 2, samples, traces, sections, 1));
    // The sizes must agree before the copy. On a mismatch the assertion leaves this function only,
    // and the caller carries on with the block not filled from values.
    ASSERT_EQ(values.size() * 2, static_cast<size_t>(p->block->bytes));
    std::memcpy(p->block->buffer, values.data(), values.size() * 2);
}

std::vector<int16_t> Read(const BrixDataPtr& p) {
    std::vector<int16_t> out;
    const Brix3DDataAxis& v = p.view;
    // Both ends of an axis are inclusive, and base addresses the first visible sample, so the
    // loops count from 0. An axis 2..5 gives four samples.
    for (int64_t k = 0; k <= v.axis[2].last - v.axis[2].first; ++k)
        for (int64_t j = 0; j <= v.axis[1].last - v.axis[1].first; ++j)
            for (int64_t i = 0; i <= v.axis[0].last - v.axis[0].first; ++i) {
                int16_t value;
                // Copying the two bytes makes no assumption about the type or alignment of the
                // address.
                std::memcpy(&value,
                            v.base + i * v.axis[0].stride + j * v.axis[1].stride + k * v.axis[2].stride, 2);
                out.push_back(value);
            }
    return out;
}

std::vector<int16_t> PseudoRandom(size_t n, uint32_t seed, int16_t low, int16_t high) {
    std::vector<int16_t> out(n);
    // The full range -32768..32767 gives 65536, which no longer fits 16 bits. low must not exceed
    // high.
    const uint32_t span = static_cast<uint32_t>(high - low) + 1;
    for (auto& v : out) {
        seed = seed * 1664525u + 1013904223u;
        // The remainder is made signed before low is added, so a negative low does not wrap.
        v = static_cast<int16_t>(low + static_cast<int32_t>((seed >> 8) % span));
    }
    return out;
}

int32_t LoadLine(BrixDataPtr* p, const std::string& path, int32_t samples) {
    const auto bytes = std::filesystem::file_size(path);
    const auto traces = static_cast<int32_t>(bytes / (128 + 2 * samples));
    // The division above drops any leftover bytes, so this check exposes a wrong sample count. It
    // is an EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(bytes, static_cast<uintmax_t>(traces) * (128 + 2 * samples));
    // Header words get the indices -64..-1 and the first sample index 0. Each trace is then
    // exactly as long as a file record, which lets one read fill the block.
    EXPECT_EQ(1, BrixAllocRange(p, 2, -64, samples - 1, 0, traces - 1, 0, 0, 0));
    std::ifstream(path, std::ios::binary).read(p->block->buffer, static_cast<std::streamsize>(bytes));
    Brix3DDataAxis view = p->view;
    // Only the visible range shrinks. The step from trace to trace still spans the header words.
    view.axis[0].first = 0;
    EXPECT_EQ(1, BrixSetAxis(p, &view, 0));
    return traces;
}

std::string ReadSamples(int32_t samples, int32_t traces, int32_t sections) {
    return "x = np.fromfile(sys.argv[1], dtype='<i2').astype(np.int64).reshape(" + std::to_string(sections) +
           ", " + std::to_string(traces) + ", " + std::to_string(samples) + ")\n";
}

// subsat wraps to 16 bits first and then detects the overflow: 30000 - (-10000) wraps to -25536,
// which is not above 30000 although b is negative, so the result is 32767. dewow divides the
// absolute sum and restores the sign because Python's // rounds down: -7 over 2 must give -3, not
// -4. An envelope window of 12 uses the odd distances 1, 3, 5 and 7.
const char* const NumpyFilters = R"PY(
def subsat(a, b):
    a = np.asarray(a, dtype=np.int64)
    b = np.broadcast_to(np.asarray(b, dtype=np.int64), a.shape)
    d = (a - b + 32768) % 65536 - 32768
    return np.where((b > 0) & (d >= a), -32767, np.where((b < 0) & (d <= a), 32767, d))

def dewow(x, h):
    n = x.shape[-1]
    c = np.concatenate([np.zeros(x.shape[:-1] + (1,), np.int64), np.cumsum(x, axis=-1)], axis=-1)
    i = np.arange(n)
    lo = np.maximum(i - h, 0)
    hi = np.minimum(i + h, n - 1)
    s = c[..., hi + 1] - c[..., lo]
    count = hi - lo + 1
    mean = np.sign(s) * (np.abs(s) // count)
    return subsat(x, mean)

def bgsub_trace(x, t):
    return subsat(x, t[: x.shape[-1]])

def bgsub_moving(x, w):
    out = x.copy()
    sections, traces, n = x.shape
    w = min(w, traces)
    for k in range(sections):
        b = x[k, :w, :].astype(float).sum(axis=0) / w
        for j in range(traces):
            if j >= w:
                b = b + (x[k, j] - b) / w
            out[k, j] = subsat(x[k, j], np.trunc(b).astype(np.int64))
    return out

def mirror(i, n):
    if n == 1:
        return 0
    while i < 0 or i >= n:
        i = -i if i < 0 else 2 * n - 2 - i
    return i

def envelope(x, window):
    n = x.shape[-1]
    m_top = window // 2 // 2 * 2 + 1
    xf = x.astype(float)
    q = np.zeros(xf.shape)
    for m in range(1, m_top + 1, 2):
        ahead = [mirror(s + m, n) for s in range(n)]
        behind = [mirror(s - m, n) for s in range(n)]
        q = q + (xf[..., ahead] - xf[..., behind]) / m
    q = q * (2 / 3.1415926)
    e = np.sqrt((xf * xf + q * q) / 2)
    return np.trunc(np.minimum(e, 32767) + 0.5).astype(np.int64)

def show(a):
    print(' '.join(str(int(v)) for v in np.asarray(a).ravel()))
)PY";

} // namespace FilterBlocks
