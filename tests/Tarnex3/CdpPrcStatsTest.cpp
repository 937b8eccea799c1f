/*
 * Checks the running statistics over blocks of 16-bit samples, the averaging of lines and the
 * linear regression, partly against values worked out by hand and partly against numpy. A record
 * is set up with flags, fed by the compute functions and compared field by field; if it points to
 * a block pointer, that block receives one record per index of an axis. For the numpy tests the
 * same samples go to a short script, whose printed numbers come back as one flat list, so each
 * test has to index it in the order of the print statements. Two tests read recorded field lines
 * from disk.
 */
#include "Tarnex3/CdpPrcStats.h"
#include "NumpyOracle.h"
#include "Tarnex3/CdpProcessToolbox.h"
#include "common/FieldData.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A linear congruential generator whose state wraps modulo 2^32. The same seed gives the same
// samples on each run, and the upper 16 bits are used because the low bits of such a generator
// repeat quickly.
std::vector<int16_t> pseudoRandomSamples(size_t n, uint32_t seed) {
    std::vector<int16_t> out(n);
    for (auto& v : out) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<int16_t>(seed >> 16);
    }
    return out;
}

SCDPPrc_DataStatsMode freshRecord(uint8_t flags, uint8_t nExtremes = 0, BrixDataPtr* records = nullptr) {
    SCDPPrc_DataStatsMode r;
    // The initializer has to come first, since it sets the fields to their start values and would
    // undo the assignments that follow.
    SCDPPrc_InitStats(&r);
    r.flags = flags;
    r.nExtremes = nExtremes;
    r.records = records;
    return r;
}

// Reads the block as an array of records along axis 0. The reference points into the block, so it
// must not be used after that block is released or replaced.
const SCDPPrc_DataStatsMode& recordAt(const BrixDataPtr& block, int index) {
    return reinterpret_cast<const SCDPPrc_DataStatsMode*>(block.view.base)[index];
}

// The numpy lines that print count, minimum, maximum, sum and the N-th extremes of an array v.
std::string printStats(const std::string& v, int n, const std::string& indent = "") {
    // Each call prints six numbers, the order expectStats reads them in. After sorting, s[n - 1]
    // is the n-th smallest and s[-n] the n-th largest, with duplicates counted separately. The
    // indent lets the lines stand in the body of a Python loop.
    return indent + "s = np.sort(" + v + ".ravel().astype(float))\n" + indent +
           "print(s.size, s[0], s[-1], s.sum(), s[" + std::to_string(n - 1) + "], s[-" + std::to_string(n) +
           "])\n";
}

// Exact comparison is fine here: the samples are integers, and their sums stay far below 2^53, so
// a double holds them without rounding.
void expectStats(const SCDPPrc_DataStatsMode& r, const std::vector<double>& ref, size_t at) {
    EXPECT_EQ(ref[at], r.count);
    EXPECT_EQ(ref[at + 1], r.minimum);
    EXPECT_EQ(ref[at + 2], r.maximum);
    EXPECT_EQ(ref[at + 3], r.sum);
    EXPECT_EQ(ref[at + 4], r.nthSmallest);
    EXPECT_EQ(ref[at + 5], r.nthLargest);
}

class CdpPrcStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (BrixDataPtr* p : {&m_data, &m_records, &m_other, &m_sum, &m_count})
            BrixClear(p);
    }
    void TearDown() override {
        for (BrixDataPtr* p : {&m_data, &m_records, &m_other, &m_sum, &m_count})
            BrixRelease(p);
    }

    // Writes straight to the storage, in the order axis 0, axis 1, axis 2, whatever the view of
    // the pointer is. The number of values has to match the block exactly.
    static void fill16(BrixDataPtr* p, const std::vector<int16_t>& values) {
        ASSERT_EQ(p->block->bytes, static_cast<int32_t>(values.size() * 2));
        std::memcpy(p->block->buffer, values.data(), values.size() * 2);
    }

    // Returns the whole storage as 16-bit words, view and element size ignored, which also makes
    // it usable for comparing a block of records before and after a call.
    static std::vector<int16_t> read16(const BrixDataPtr& p) {
        std::vector<int16_t> out(p.block->bytes / 2);
        std::memcpy(out.data(), p.block->buffer, out.size() * 2);
        return out;
    }

    // A .DT1 file as a level block: words of a trace record (64 header words at -64..-1, then
    // the samples) on one axis and traces on the other, traces first as the program keeps them.
    static void loadLine(BrixDataPtr* p, const std::string& path, int32_t samples) {
        const auto bytes = std::filesystem::file_size(path);
        // A trace takes 128 header bytes and 2 bytes per sample, so 500 samples make 1128 bytes.
        // The division drops a remainder, and multiplying back below catches a file that does not
        // hold whole traces.
        const auto traces = static_cast<int32_t>(bytes / (128 + 2 * samples));
        ASSERT_EQ(bytes, static_cast<uintmax_t>(traces) * (128 + 2 * samples));
        ASSERT_EQ(1, BrixAllocRange(p, 2, -64, samples - 1, 0, traces - 1, 0, 0, 0));
        // One read fills the block, because the file stores trace after trace just as the block
        // does. The swap has to wait until then; it changes the view and not the storage.
        std::ifstream(path, std::ios::binary).read(p->block->buffer, static_cast<std::streamsize>(bytes));
        BrixSwapAxes(p, 0, 1);
    }

    // The samples-only view with samples on axis 0, as the toolbox walks traces.
    static void sampleView(BrixDataPtr* p) {
        // Undoes the swap made by loadLine, then cuts off the header words. The view is set as
        // untrusted so that its base moves on to sample 0.
        BrixSwapAxes(p, 0, 1);
        Brix3DDataAxis view = p->view;
        view.axis[0].first = 0;
        ASSERT_EQ(1, BrixSetAxis(p, &view, 0));
    }

    NumpyOracle m_numpy;
    BrixDataPtr m_data, m_records, m_other, m_sum, m_count;
};

TEST_F(CdpPrcStatsTest, FreshRecordAndWhatEachFlagGathers) {
    SCDPPrc_DataStatsMode r = freshRecord(0);
    // Minimum and maximum start at the opposite limits, so that the first value replaces both
    // without a special case.
    EXPECT_EQ(DBL_MAX, r.minimum);
    EXPECT_EQ(DBL_MAX, r.nthSmallest);
    EXPECT_EQ(-DBL_MAX, r.maximum);
    EXPECT_EQ(-DBL_MAX, r.nthLargest);
    EXPECT_EQ(0, r.count);
    EXPECT_EQ(0, r.sum);
    EXPECT_EQ(nullptr, r.records);

    // The values 2, -4 and 9 give minimum -4, maximum 9 and sum 7. A field whose flag is missing
    // keeps its start value, and with no flags at all even the count stays 0.
    const struct {
        uint8_t flags;
        int32_t count;
        double minimum, maximum, sum;
    } cases[] = {
        {0, 0, DBL_MAX, -DBL_MAX, 0},           {SCDPPrc_MinMax, 3, -4, 9, 0},
        {SCDPPrc_Sum, 3, DBL_MAX, -DBL_MAX, 7}, {SCDPPrc_MinMax | SCDPPrc_Sum, 3, -4, 9, 7},
        {2, 3, DBL_MAX, -DBL_MAX, 0}, // a flag without meaning still counts
    };
    for (const auto& c : cases) {
        r = freshRecord(c.flags);
        for (double v : {2.0, -4.0, 9.0})
            CDPPrc_add_value(v, &r);
        EXPECT_EQ(c.count, r.count);
        EXPECT_EQ(c.minimum, r.minimum);
        EXPECT_EQ(c.maximum, r.maximum);
        EXPECT_EQ(c.sum, r.sum);
    }
    // A null record has to be ignored.
    CDPPrc_add_value(1.0, nullptr);
}

// With fewer values than n there is no n-th extreme, so the limits stay. For n = 4 the eight
// values sort to -3, -1, 0, 2, 5, 7, 8, 9, which gives 2 from below and 5 from above. Equal values
// take a place each, so three sixes have 6 as their second extreme.
TEST_F(CdpPrcStatsTest, NthExtremesFollowTheValuesSeen) {
    const struct {
        uint8_t n;
        std::vector<double> values;
        double nthSmallest, nthLargest;
    } cases[] = {
        {3, {5, 1, 4, 2, 3}, 3, 3}, {3, {5, 1}, DBL_MAX, -DBL_MAX},        {1, {4, -2, 7, 0}, -2, 7},
        {2, {6, 6, 6}, 6, 6},       {4, {9, -1, 8, -3, 7, 0, 2, 5}, 2, 5}, {0, {1, 2, 3}, DBL_MAX, -DBL_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values.size());
        const SCDPPrc_DataStatsMode record = freshRecord(SCDPPrc_Extremes, c.n);
        // The working copy gets the list that tracks the extremes; the record it is made from has
        // none. It must go back through CDPPrc_free_records with the same second argument.
        SCDPPrc_DataStatsMode* working = CDPPrc_make_records(&record, 0);
        ASSERT_NE(nullptr, working);
        EXPECT_EQ(c.n > 0, working[0].records != nullptr);
        for (double v : c.values)
            CDPPrc_add_value(v, &working[0]);
        EXPECT_EQ(c.nthSmallest, working[0].nthSmallest);
        EXPECT_EQ(c.nthLargest, working[0].nthLargest);
        EXPECT_EQ(static_cast<int32_t>(c.values.size()), working[0].count);
        CDPPrc_free_records(working, 0);
    }
    // Without a list the extremes are not tracked (and nothing is read through null).
    SCDPPrc_DataStatsMode bare = freshRecord(SCDPPrc_Extremes, 3);
    CDPPrc_add_value(1, &bare);
    EXPECT_EQ(DBL_MAX, bare.nthSmallest);
}

TEST_F(CdpPrcStatsTest, ExtremesListStartsAtTheLimits) {
    const SCDPPrc_DataStatsMode record = freshRecord(SCDPPrc_Extremes, 5);
    // The list is n by 2 doubles: the first row holds the smallest values and starts at DBL_MAX,
    // the second holds the largest and starts at -DBL_MAX, so any ordinary value can displace an
    // entry.
    EXPECT_EQ(5, CDPPrc_init_extremes(&m_other, &record));
    EXPECT_EQ(5, m_other.view.axis[0].last + 1);
    EXPECT_EQ(2, m_other.view.axis[1].last + 1);
    const auto* list = reinterpret_cast<const double*>(m_other.view.base);
    for (int e = 0; e < 5; ++e) {
        EXPECT_EQ(DBL_MAX, list[e]);
        EXPECT_EQ(-DBL_MAX, list[5 + e]);
    }
    const SCDPPrc_DataStatsMode none = freshRecord(SCDPPrc_Extremes, 0);
    BrixDataPtr untouched;
    BrixClear(&untouched);
    // With nothing to track, the call returns 0 and allocates no block.
    EXPECT_EQ(0, CDPPrc_init_extremes(&untouched, &none));
    EXPECT_EQ(nullptr, untouched.block);
}

// Checks the total record and the records per trace in one call, over the full view and over a
// part of it.
TEST_F(CdpPrcStatsTest, BlockAndPerTraceStatisticsMatchNumpy) {
    constexpr int S = 38, T = 13, K = 2, N = 4;
    const auto values = pseudoRandomSamples(S * T * K, 7);
    ASSERT_EQ(1, BrixAlloc(&m_data, 2, S, T, K, 0));
    fill16(&m_data, values);

    const struct {
        const char* what;
        int32_t first[3], last[3];
        const char* slice;
    } ranges[] = {
        {"whole view", {0, 0, 0}, {S - 1, T - 1, K - 1}, "d"},
        {"sub-range", {5, 2, 1}, {30, 9, 1}, "d[1:2, 2:10, 5:31]"},
    };
    for (const auto& c : ranges) {
        SCOPED_TRACE(c.what);
        BrixAxisRange range[3];
        for (int a = 0; a < 3; ++a)
            range[a] = {m_data.view.axis[a].stride, c.first[a], c.last[a]};
        const int traces = c.last[1] - c.first[1] + 1;

        // The first printed line covers the whole range. One line per trace follows, taken over
        // all sections in the range, as the records are.
        const std::string script = "d = np.fromfile(sys.argv[1], dtype='<i2').reshape(" + std::to_string(K) +
                                   ", " + std::to_string(T) + ", " + std::to_string(S) + ")\nr = " + c.slice +
                                   "\n" + printStats("r", N) + "for t in range(r.shape[1]):\n" +
                                   printStats("r[:, t, :]", N, "    ");
        const auto ref = m_numpy.Run(script, values);
        // Six numbers for the total and six for each trace: 84 for the 13 traces of the whole
        // view, 54 for the 8 of the sub-range.
        ASSERT_EQ(6u * (traces + 1), ref.size());

        // The range is passed with the data's whole view too, to check null means the same.
        SCDPPrc_DataStatsMode r = freshRecord(SCDPPrc_MinMax | SCDPPrc_Sum | SCDPPrc_Extremes, N, &m_records);
        ASSERT_EQ(1,
                  CDPPrc_compute_stats(&m_data, c.first[0] == 0 && c.last[0] == S - 1 ? nullptr : range, &r));
        expectStats(r, ref, 0);
        EXPECT_EQ(&m_records, r.records);
        // The records count from zero whatever the range starts at: in the sub-range, record 0
        // belongs to trace 2.
        ASSERT_EQ(0, m_records.view.axis[0].first);
        ASSERT_EQ(traces - 1, m_records.view.axis[0].last);
        EXPECT_EQ(m_records.block->buffer, m_records.element);
        for (int t = 0; t < traces; ++t) {
            SCOPED_TRACE(t);
            expectStats(recordAt(m_records, t), ref, 6 * (t + 1));
            // A stored record has a null records field, so nothing in the block refers to working
            // storage.
            EXPECT_EQ(nullptr, recordAt(m_records, t).records);
        }
    }
    // The data pointer keeps its position.
    EXPECT_EQ(0, m_data.i);
    EXPECT_EQ(m_data.block->buffer, m_data.element);
}

// The compute function adds to what the record already holds. The four values sum to 10, so two
// passes give a count of 8 and a sum of 20. A caller who wants a fresh result has to initialize
// the record first.
TEST_F(CdpPrcStatsTest, StatisticsStartFromTheRecordHandedIn) {
    ASSERT_EQ(1, BrixAlloc(&m_data, 2, 4, 1, 1, 0));
    fill16(&m_data, {1, 2, 3, 4});
    SCDPPrc_DataStatsMode r = freshRecord(SCDPPrc_MinMax | SCDPPrc_Sum);
    ASSERT_EQ(1, CDPPrc_compute_stats(&m_data, nullptr, &r));
    ASSERT_EQ(1, CDPPrc_compute_stats(&m_data, nullptr, &r));
    EXPECT_EQ(8, r.count);
    EXPECT_EQ(20, r.sum);
    // A null record or null data counts as nothing to do: the result is still 1 and the record
    // stays as it was.
    EXPECT_EQ(1, CDPPrc_compute_stats(&m_data, nullptr, nullptr));
    EXPECT_EQ(1, CDPPrc_compute_stats(nullptr, nullptr, &r));
    EXPECT_EQ(8, r.count);
}

TEST_F(CdpPrcStatsTest, RealLinePerSampleStatisticsMatchNumpy) {
    const std::string path = FieldDataPath("cornino/yyline3.DT1").string();
    constexpr int S = 500;
    loadLine(&m_data, path, S);
    // Traces on axis 0, words on axis 1: the records come per sample, headers left out.
    BrixAxisRange range[3];
    // Starts from the ranges of the current view, strides included, and moves the first word from
    // -64 to 0, so that header words do not enter the statistics.
    std::memcpy(range, m_data.view.axis, sizeof(range));
    range[1].first = 0;
    SCDPPrc_DataStatsMode r = freshRecord(SCDPPrc_MinMax | SCDPPrc_Sum, 0, &m_records);
    ASSERT_EQ(1, CDPPrc_compute_stats(&m_data, range, &r));

    // 64 header words and 500 samples give rows of 564. Transposing makes the loop run over
    // samples, matching records that each gather one sample across the traces.
    const auto ref =
        m_numpy.RunOnFile("d = np.fromfile(sys.argv[1], dtype='<i2').reshape(-1, 564)[:, 64:]\n"
                          "print(d.size, d.min(), d.max(), d.sum())\n"
                          "for c in d.T.astype(float): print(c.size, c.min(), c.max(), c.sum())\n",
                          path);
    ASSERT_EQ(4u * (S + 1), ref.size());
    EXPECT_EQ(ref[0], r.count);
    EXPECT_EQ(ref[1], r.minimum);
    EXPECT_EQ(ref[2], r.maximum);
    EXPECT_EQ(ref[3], r.sum);
    ASSERT_EQ(S - 1, m_records.view.axis[0].last);
    // ASSERT stops at the first sample that differs, which keeps one shifted row from reporting
    // hundreds of failures.
    for (int s = 0; s < S; ++s) {
        const SCDPPrc_DataStatsMode& rec = recordAt(m_records, s);
        ASSERT_EQ(ref[4 * (s + 1)], rec.count) << s;
        ASSERT_EQ(ref[4 * (s + 1) + 1], rec.minimum) << s;
        ASSERT_EQ(ref[4 * (s + 1) + 2], rec.maximum) << s;
        ASSERT_EQ(ref[4 * (s + 1) + 3], rec.sum) << s;
    }
}

// The third argument chooses between starting over and adding to the records that exist, so after
// both calls each record covers the same sample of both lines.
TEST_F(CdpPrcStatsTest, MinMaxStatsOfRealLinesAccumulateAcrossLines) {
    constexpr int S = 1000;
    const std::string first = FieldDataPath("isola/YLINEA0.DT1").string();
    const std::string second = FieldDataPath("isola/YLINEA1.DT1").string();
    loadLine(&m_data, first, S);
    loadLine(&m_other, second, S);
    // The toolbox makes one record per index of axis 0. loadLine leaves the traces there, so the
    // views have to be turned first.
    sampleView(&m_data);
    sampleView(&m_other);

    CCdpProcessToolbox toolbox;
    ASSERT_TRUE(toolbox.GetDataMinMaxStats(&m_records, &m_data, false));
    ASSERT_TRUE(toolbox.GetDataMinMaxStats(&m_records, &m_other, true));

    // The script derives the second path from the first by replacing the name, so both lines must
    // lie in the same directory.
    const auto ref = m_numpy.RunOnFile(
        "a = np.fromfile(sys.argv[1], dtype='<i2').reshape(-1, 1064)[:, 64:]\n"
        "b = np.fromfile(sys.argv[1].replace('YLINEA0', 'YLINEA1'), dtype='<i2').reshape(-1, 1064)[:, 64:]\n"
        "d = np.vstack([a, b])\n"
        "for c in d.T: print(c.size, c.min(), c.max())\n",
        first);
    ASSERT_EQ(3u * S, ref.size());
    ASSERT_EQ(S - 1, m_records.view.axis[0].last);
    for (int s = 0; s < S; ++s) {
        const SCDPPrc_DataStatsMode& rec = recordAt(m_records, s);
        ASSERT_EQ(ref[3 * s], rec.count) << s;
        ASSERT_EQ(ref[3 * s + 1], rec.minimum) << s;
        ASSERT_EQ(ref[3 * s + 2], rec.maximum) << s;
        // Only minimum and maximum are gathered, so the sum has to stay at its start value.
        ASSERT_EQ(0, rec.sum) << s;
    }
}

// Accumulating needs one existing record per sample. Six records cannot take a line of seven
// samples, and the refusal must leave both the block and its contents alone.
TEST_F(CdpPrcStatsTest, MinMaxStatsRefuseAnotherSampleRange) {
    ASSERT_EQ(1, BrixAlloc(&m_data, 2, 6, 3, 1, 0));
    fill16(&m_data, pseudoRandomSamples(18, 3));
    CCdpProcessToolbox toolbox;
    ASSERT_TRUE(toolbox.GetDataMinMaxStats(&m_records, &m_data, false));
    ASSERT_EQ(5, m_records.view.axis[0].last);
    const std::vector<int16_t> before = read16(m_records);
    const BrixSharedBlock* block = m_records.block;

    ASSERT_EQ(1, BrixAlloc(&m_other, 2, 7, 3, 1, 0));
    fill16(&m_other, pseudoRandomSamples(21, 4));
    EXPECT_FALSE(toolbox.GetDataMinMaxStats(&m_records, &m_other, true));
    EXPECT_FALSE(toolbox.GetDataMinMaxStats(&m_records, nullptr, false));
    EXPECT_EQ(block, m_records.block);
    EXPECT_EQ(before, read16(m_records));

    BrixDataPtr empty;
    BrixClear(&empty);
    // Accumulation was asked for, but there are no records to add to.
    EXPECT_FALSE(toolbox.GetDataMinMaxStats(&empty, &m_data, true));
}

// No records pointer is set, so just the totals are gathered. Sorted, the twelve values run from
// -6, -3 up to 7, 8, which makes -3 the second smallest and 7 the second largest.
TEST_F(CdpPrcStatsTest, SampleStatsOfEveryElementWithoutBlock) {
    ASSERT_EQ(1, BrixAlloc(&m_data, 2, 3, 2, 2, 0));
    fill16(&m_data, {1, 5, -3, 2, 8, 0, -6, 4, 7, 3, 3, 3});
    SCDPPrc_DataStatsMode r = freshRecord(SCDPPrc_MinMax | SCDPPrc_Sum | SCDPPrc_Extremes, 2);
    EXPECT_EQ(1, CDPPrc_compute_sample_stats(&r, &m_data));
    EXPECT_EQ(12, r.count);
    EXPECT_EQ(-6, r.minimum);
    EXPECT_EQ(8, r.maximum);
    EXPECT_EQ(27, r.sum);
    EXPECT_EQ(-3, r.nthSmallest);
    EXPECT_EQ(7, r.nthLargest);
    EXPECT_EQ(nullptr, r.records);
}

TEST_F(CdpPrcStatsTest, AverageOfLinesOfDifferentLengths) {
    // The grid average is longer than every line: its last sample has no contribution.
    ASSERT_EQ(1, BrixAlloc(&m_sum, 4, 5, 1, 1, 1));
    ASSERT_EQ(1, BrixAlloc(&m_count, 4, 5, 1, 1, 1));
    const std::vector<std::vector<int16_t>> lines = {{10, -7, 3, 5}, {21, -8}, {-3, -8, 1}};
    for (const auto& line : lines) {
        BrixDataPtr trace;
        BrixClear(&trace);
        ASSERT_EQ(1, BrixAlloc(&trace, 2, static_cast<int32_t>(line.size()), 1, 1, 0));
        fill16(&trace, line);
        // The last argument 0 adds the trace to the sums and raises the counts; 1 writes the
        // quotients into the trace. After three lines the sums are 28, -23, 4, 5, 0 and the counts
        // 3, 3, 2, 1, 0.
        EXPECT_EQ(1, averageCDP(&trace, &m_sum, &m_count, 0));
        EXPECT_EQ(line, read16(trace));
        BrixRelease(&trace);
    }
    ASSERT_EQ(1, BrixAlloc(&m_data, 2, 5, 1, 1, 0));
    // The filler shows which samples are written: the fifth has a count of zero and must become 0,
    // neither keeping 99 nor being divided.
    fill16(&m_data, {99, 99, 99, 99, 99});
    EXPECT_EQ(1, averageCDP(&m_data, &m_sum, &m_count, 1));
    // Quotients truncate towards zero: 28 / 3, -23 / 3, 4 / 2, 5 / 1, nothing.
    EXPECT_EQ((std::vector<int16_t>{9, -7, 2, 5, 0}), read16(m_data));
}

TEST_F(CdpPrcStatsTest, AverageWalksOnlyTheCommonExtent) {
    ASSERT_EQ(1, BrixAlloc(&m_sum, 4, 2, 2, 1, 0));
    ASSERT_EQ(1, BrixAlloc(&m_count, 4, 2, 2, 1, 0));
    const int32_t sums[] = {6, -6, 40, 7};
    const int32_t counts[] = {3, 4, 8, 2};
    std::memcpy(m_sum.block->buffer, sums, sizeof(sums));
    std::memcpy(m_count.block->buffer, counts, sizeof(counts));
    ASSERT_EQ(1, BrixAlloc(&m_data, 2, 2, 3, 2, 0)); // one trace and one section more than the sums
    // Twelve elements hold 11, and just the first four lie within the 2 by 2 by 1 extent of the
    // sums. They become 6 / 3 = 2, -6 / 4 = -1, 40 / 8 = 5 and 7 / 2 = 3, truncated; the rest must
    // keep 11.
    fill16(&m_data, std::vector<int16_t>(12, 11));
    EXPECT_EQ(1, averageCDP(&m_data, &m_sum, &m_count, 1));
    EXPECT_EQ((std::vector<int16_t>{2, -1, 5, 3, 11, 11, 11, 11, 11, 11, 11, 11}), read16(m_data));

    // Blocks of the wrong element sizes are not walked.
    EXPECT_EQ(0, averageCDP(&m_sum, &m_data, &m_count, 0));
    EXPECT_EQ(0, averageCDP(&m_data, &m_sum, nullptr, 1));
}

// The function returns the correlation coefficient and writes intercept and slope. Without x
// values the positions 0, 1, 2 and so on are used, which the test spells out for numpy.
TEST_F(CdpPrcStatsTest, RegressionMatchesNumpy) {
    for (const bool withX : {false, true}) {
        SCOPED_TRACE(withX);
        constexpr int n = 200;
        auto y = pseudoRandomSamples(n, 11);
        std::vector<int16_t> x(n);
        for (int p = 0; p < n; ++p) {
            // The noise stays within 4096 either way and the trend ends at 40 * 199 = 7960, so the
            // sum fits 16 bits.
            y[p] = static_cast<int16_t>(y[p] / 8 + 40 * p); // a trend with noise
            x[p] = static_cast<int16_t>(withX ? 3 * p - 250 + (p % 7) : p);
        }
        std::vector<int16_t> both(y);
        // Both arrays go to the script as one, y first. The 200 in the script has to match n.
        both.insert(both.end(), x.begin(), x.end());
        const auto ref = m_numpy.Run("v = np.fromfile(sys.argv[1], dtype='<i2').astype(float)\n"
                                     "y, x = v[:200], v[200:]\n"
                                     "slope, intercept = np.polyfit(x, y, 1)\n"
                                     "print(repr(intercept), repr(slope), repr(np.corrcoef(x, y)[0, 1]))\n",
                                     both);
        ASSERT_EQ(3u, ref.size());
        double intercept = 0, slope = 0;
        const double r =
            CDPPrc_linear_regression(&intercept, &slope, n, y.data(), withX ? x.data() : nullptr);
        // The tolerance is relative, with a small absolute part for an intercept close to zero.
        EXPECT_NEAR(ref[0], intercept, 1e-9 * std::abs(ref[0]) + 1e-9);
        EXPECT_NEAR(ref[1], slope, 1e-9 * std::abs(ref[1]));
        EXPECT_NEAR(ref[2], r, 1e-12);
    }
}

// Without at least two different x values no line is defined. The function then reports slope
// DBL_MAX, intercept 0 and result 0. A horizontal line is defined and gives slope 0 and result 1,
// although its y values have no spread to divide by.
TEST_F(CdpPrcStatsTest, RegressionOfDegenerateLines) {
    const int16_t sameX[] = {4, 4, 4};
    const int16_t ys[] = {1, 9, 3};
    const int16_t flat[] = {7, 7, 7, 7};
    const struct {
        const char* what;
        int n;
        const int16_t* y;
        const int16_t* x;
        double intercept, slope, result;
    } cases[] = {
        {"one x", 3, ys, sameX, 0, DBL_MAX, 0},
        {"a single point", 1, ys, nullptr, 0, DBL_MAX, 0},
        {"no points", 0, ys, nullptr, 0, DBL_MAX, 0},
        {"horizontal", 4, flat, nullptr, 7, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The outputs start at -1, a value no case expects, so an output left unwritten would fail
        // the comparison.
        double intercept = -1, slope = -1;
        EXPECT_EQ(c.result, CDPPrc_linear_regression(&intercept, &slope, c.n, c.y, c.x));
        EXPECT_EQ(c.intercept, intercept);
        EXPECT_EQ(c.slope, slope);
    }
}

} // namespace
