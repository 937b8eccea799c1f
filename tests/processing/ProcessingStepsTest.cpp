#include "karvel/data/BrixFileData.h"
#include "karvel/data/CQsfGprDataFiles.h"
#include "karvel/data/ProcessedGridLine.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/shell/KVL.h"

#include "Tarnex3/CdpProcessToolbox.h"

#include "SurveyFolder.h"
#include "common/DepthSlices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Line = CProcessedGridLine;
constexpr int kHeaderWords = 64;

// A survey of one or more X lines with only what a test asks for: no reflector, wow or noise
// unless set, no reversed, split or other-time-zero line.
SurveyGen::SurveyOptions Bare(int traces, double step) {
    SurveyGen::SurveyOptions o;
    o.name = "steps";
    o.date = "2024-05-17T10:00:00";
    o.xLines = 1;
    o.yLines = 0;
    o.traces = traces;
    o.step = step;
    o.pipe.reset();
    o.plate.reset();
    o.layer.reset();
    o.wow = 0.0;
    o.noise = 0.0;
    o.reversedLine.clear();
    o.splitLine.clear();
    o.timeZeroLine.clear();
    return o;
}

// Every step off (the document starts with all of them off), depth slices down to 3 m.
void StepsOff(SProcessParams& p) {
    UseDepthSlices(p, 3.0);
}

// A generated survey opened as the document opens it, with its first X line loaded.
class Survey {
public:
    explicit Survey(const SurveyGen::SurveyOptions& options) : folder(options) {
        EXPECT_EQ(files.LoadQsfXmlFile(folder.summary().projectPath.c_str()), 1);
        StepsOff(Params());
        line = std::make_unique<Line>(&doc, nullptr, files.GetDataBlock(), 0, 0, eXLine);
        EXPECT_EQ(line->LoadLineInfo(folder.summary().projectPath.c_str()), Line::eLoadOk);
    }

    SProcessParams& Params() { return *doc.GetProcessParams(); }
    const BrixDataPtr* Level(int level) {
        int busy = 0;
        return line->GetProcessedData(level, busy);
    }

    SurveyFolder folder;
    CQsfGprDataFiles files;
    CKVLDoc doc;
    std::unique_ptr<Line> line;
};

// A generated survey with all its lines under the line manager, as the document opens a grid.
class Grid {
public:
    explicit Grid(const SurveyGen::SurveyOptions& options) : folder(options), manager(&doc, &files, 0) {
        EXPECT_EQ(files.LoadQsfXmlFile(folder.summary().projectPath.c_str()), 1);
        StepsOff(Params());
        CString error;
        EXPECT_TRUE(manager.LoadDataSet(folder.summary().projectPath.c_str(), error)) << error.GetString();
    }

    SProcessParams& Params() { return *doc.GetProcessParams(); }
    Line* XLine(int i) { return manager.GetProcessedLine(i, eXLine); }

    SurveyFolder folder;
    CQsfGprDataFiles files;
    CKVLDoc doc;
    CProcessedLineMng manager;
};

int Traces(const BrixDataPtr* data) {
    return data->view.axis[0].last - data->view.axis[0].first + 1;
}

// Word w (from the first word of the record on) of trace t, as the block holds it.
int16_t Word(const BrixDataPtr* data, int t, int w) {
    int16_t v = 0;
    std::memcpy(&v, data->view.base + static_cast<ptrdiff_t>(t) * data->view.axis[0].stride + 2 * w, 2);
    return v;
}

// The samples of trace t of a level with header words.
std::vector<int16_t> Samples(const BrixDataPtr* data, int t) {
    const int words = data->view.axis[1].last - data->view.axis[1].first + 1;
    const int first = data->view.axis[1].first < 0 ? kHeaderWords : 0;
    std::vector<int16_t> out;
    for (int w = first; w < words; ++w)
        out.push_back(Word(data, t, w));
    return out;
}

std::vector<char> Bytes(const BrixDataPtr* data) {
    return {data->block->buffer, data->block->buffer + data->block->bytes};
}

double Mean(const std::vector<int16_t>& v, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += v[i];
    return sum / static_cast<double>(to - from);
}

int MaxAbs(const std::vector<int16_t>& v, size_t from, size_t to) {
    int m = 0;
    for (size_t i = from; i < to; ++i)
        m = std::max(m, std::abs(static_cast<int>(v[i])));
    return m;
}

// ---- views on trace records ----

TEST(TraceView, LettersSelectHeaderSamplesOrAllWords) {
    // Three records of 64 header words and 500 samples, each word holding its own index.
    BrixDataPtr records;
    BrixClear(&records);
    ASSERT_EQ(BrixAllocRange(&records, 2, 0, 2, -kHeaderWords, 499, 0, 0, 1), 1);
    constexpr int kRecordBytes = 1128;
    records.view.axis[0].stride = kRecordBytes;
    records.view.axis[1].stride = 2;
    records.block->full = records.view;
    for (int t = 0; t < 3; ++t) {
        for (int w = 0; w < kRecordBytes / 2; ++w) {
            const auto v = static_cast<int16_t>(1000 * t + w);
            std::memcpy(records.view.base + t * kRecordBytes + 2 * w, &v, 2);
        }
    }
    BrixSwapAxes(&records, 0, 1);
    const struct {
        char letter;
        int first, last, stride, firstWord;
    } cases[] = {{'A', -64, 499, 2, 0}, {'H', 0, 25, 4, 0}, {'T', 0, 499, 2, kHeaderWords}};
    for (const auto& c : cases) {
        BrixDataPtr view;
        BrixClear(&view);
        ASSERT_EQ(BrixTraceView(&view, c.letter, &records), 1) << c.letter;
        EXPECT_EQ(view.view.axis[0].first, c.first) << c.letter;
        EXPECT_EQ(view.view.axis[0].last, c.last) << c.letter;
        EXPECT_EQ(view.view.axis[0].stride, c.stride) << c.letter;
        EXPECT_EQ(view.view.axis[1].stride, kRecordBytes) << c.letter;
        EXPECT_EQ(view.block->refCount, 2) << c.letter;
        // The first element of trace 2 is the word that the letter starts at.
        ASSERT_EQ(BrixSeek(&view, c.first, 2, 0), 1) << c.letter;
        int16_t v = 0;
        std::memcpy(&v, view.element, 2);
        EXPECT_EQ(v, 2000 + c.firstWord) << c.letter;
        BrixRelease(&view);
    }
    BrixDataPtr view;
    BrixClear(&view);
    EXPECT_EQ(BrixTraceView(&view, 'X', &records), 0);
    BrixRelease(&view);
    BrixRelease(&records);

    // A record of the header alone holds no sample.
    ASSERT_EQ(BrixAllocRange(&records, 2, -kHeaderWords, -1, 0, 2, 0, 0, 1), 1);
    EXPECT_EQ(BrixTraceView(&view, 'T', &records), 0);
    EXPECT_EQ(view.block, nullptr);
    BrixRelease(&records);
}

// ---- steps switched off ----

TEST(ProcessingSteps, EveryStepOffCopiesTheRawDataWithHeaders) {
    Survey s(SurveyFolder::smallOptions());
    const BrixDataPtr* raw = s.Level(Line::eRaw);
    ASSERT_NE(raw, nullptr);
    const std::vector<char> rawBytes = Bytes(raw);
    for (const int level : {1, 2, 3, 4, 5, 8}) {
        const BrixDataPtr* data = s.Level(level);
        ASSERT_NE(data, nullptr) << level;
        EXPECT_EQ(Bytes(data), rawBytes) << level;
        EXPECT_EQ(data->view.axis[0].stride, 128 + 2 * 128) << level;
        EXPECT_EQ(data->view.axis[1].first, -kHeaderWords) << level;
    }
}

// ---- dewow ----

// A strong wow and nothing else: the late part of every trace sits far from zero until dewow.
TEST(ProcessingSteps, DewowTakesTheWowAway) {
    SurveyGen::SurveyOptions o = Bare(21, 0.1);
    o.wow = 0.3;
    Survey s(o);
    const BrixDataPtr* raw = s.Level(Line::eRaw);
    ASSERT_NE(raw, nullptr);
    const int traces = Traces(raw);
    std::vector<std::vector<int16_t>> before;
    for (int t = 0; t < traces; ++t)
        before.push_back(Samples(raw, t));
    s.Params().Dewow = true;
    const BrixDataPtr* dewowed = s.Level(Line::eDewow);
    ASSERT_NE(dewowed, nullptr);
    for (int t = 0; t < traces; ++t) {
        const std::vector<int16_t> after = Samples(dewowed, t);
        EXPECT_GT(std::fabs(Mean(before[t], 100, 500)), 3000.0) << t;
        EXPECT_LT(std::fabs(Mean(after, 100, 500)), 50.0) << t;
        // A level that the toolbox made keeps its header words as allocated.
        for (int w = 0; w < kHeaderWords; ++w)
            ASSERT_EQ(Word(dewowed, t, w), 0) << t << " " << w;
    }
}

// The line's average trace is the mean output trace of the dewow filter, kept also when only
// background subtraction asked for the step.
TEST(ProcessingSteps, AverageTraceIsTheDewowOutputsMean) {
    SurveyGen::SurveyOptions o = Bare(21, 0.1);
    o.wow = 0.3;
    o.noise = 0.05;
    o.pipe = SurveyGen::PipeOptions{1.0, 0.5, 0.05};
    std::vector<int16_t> expected;
    const struct { bool dewow; } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        Survey s(o);
        s.Params().Dewow = c.dewow;
        s.Params().BackgroundSubtraction = true;
        s.Params().BackgroundSubtractionLocal = true;
        const std::vector<char> raw = Bytes(s.Level(Line::eRaw));
        const BrixDataPtr* level = s.Level(Line::eDewow);
        ASSERT_NE(level, nullptr);
        if (c.dewow) {
            // Mean over the traces of the dewowed samples, truncated toward zero.
            const int traces = Traces(level);
            std::vector<double> sum(512, 0.0);
            for (int t = 0; t < traces; ++t) {
                const std::vector<int16_t> v = Samples(level, t);
                for (size_t i = 0; i < v.size(); ++i)
                    sum[i] += v[i];
            }
            for (const double v : sum)
                expected.push_back(static_cast<int16_t>(v / traces));
        } else {
            EXPECT_EQ(Bytes(level), raw);
        }
        const BrixDataPtr* average = s.line->GetAverageTrace();
        std::vector<int16_t> got(512);
        std::memcpy(got.data(), average->view.base, got.size() * 2);
        EXPECT_EQ(got, expected) << c.dewow;
    }
}

// ---- background subtraction ----

// A flat reflector lies at the same time in every trace: the local background takes it away.
TEST(ProcessingSteps, LocalBackgroundTakesAFlatReflectorAway) {
    SurveyGen::SurveyOptions o = Bare(101, 0.05);
    o.layer = SurveyGen::LayerOptions{1.5, 0.0};
    Survey s(o);
    s.Params().BackgroundSubtraction = true;
    s.Params().BackgroundSubtractionLocal = true;
    s.Params().BgrSubLocalValue = KTQ::SMeasure(1.0, KTQ::eMeter);
    const BrixDataPtr* raw = s.Level(Line::eRaw);
    ASSERT_NE(raw, nullptr);
    const int traces = Traces(raw);
    // The reflector's echo near 30 ns: time zero at sample 30, 0.2 ns per sample.
    EXPECT_GT(MaxAbs(Samples(raw, traces / 2), 150, 250), 3000);
    const BrixDataPtr* level = s.Level(Line::eBgrSub);
    ASSERT_NE(level, nullptr);
    for (int t = 0; t < traces; ++t)
        ASSERT_LE(MaxAbs(Samples(level, t), 0, 512), 1) << t;
}

// Over the whole grid the background is the grid's average trace of the dewowed lines.
TEST(ProcessingSteps, GridBackgroundTakesAFlatReflectorAway) {
    SurveyGen::SurveyOptions o = Bare(51, 0.05);
    o.xLines = 2;
    o.yLines = 2;
    o.layer = SurveyGen::LayerOptions{1.5, 0.0};
    Grid g(o);
    g.Params().Dewow = true;
    g.Params().BackgroundSubtraction = true;
    int busy = 0;
    const BrixDataPtr* dewowed = g.XLine(1)->GetProcessedData(Line::eDewow, busy);
    ASSERT_NE(dewowed, nullptr);
    EXPECT_GT(MaxAbs(Samples(dewowed, 25), 150, 250), 3000);
    const BrixDataPtr* level = g.XLine(1)->GetProcessedData(Line::eBgrSub, busy);
    ASSERT_NE(level, nullptr);
    for (int t = 0; t < Traces(level); ++t)
        ASSERT_LE(MaxAbs(Samples(level, t), 0, 512), 1) << t;
}

// The local window is the local length in traces: 2 m of a 20 m line of 401 traces are 40.
TEST(ProcessingSteps, LocalBackgroundWindowFollowsTheLineLength) {
    SurveyGen::SurveyOptions o = Bare(401, 0.05);
    o.pipe = SurveyGen::PipeOptions{10.0, 0.5, 0.05};
    o.noise = 0.05;
    const struct {
        double metres;
        int window;
    } cases[] = {{2.0, 40}, {0.5, 10}, {0.26, 5}};
    for (const auto& c : cases) {
        Survey s(o);
        s.Params().BackgroundSubtraction = true;
        s.Params().BackgroundSubtractionLocal = true;
        s.Params().BgrSubLocalValue = KTQ::SMeasure(c.metres * 100.0, KTQ::eCentimeter);
        BrixDataPtr source;
        BrixClear(&source);
        BrixDuplicate(&source, s.Level(Line::eDewow));
        const BrixDataPtr* level = s.Level(Line::eBgrSub);
        ASSERT_NE(level, nullptr);
        // The same subtraction run by hand with the expected window and its neighbours.
        for (const int window : {c.window - 1, c.window, c.window + 1}) {
            BrixDataPtr out;
            BrixDataPtr in = source;
            BrixDataPtr outView;
            BrixDataPtr inView;
            BrixClear(&out);
            BrixClear(&outView);
            BrixClear(&inView);
            BrixDuplicate(&out, &source);
            BrixSwapAxes(&in, 0, 1);
            BrixSwapAxes(&out, 0, 1);
            BrixTraceView(&inView, 'T', &in);
            BrixTraceView(&outView, 'T', &out);
            CCdpProcessToolbox::CdpBackgroundSubtract(outView, inView, nullptr, window);
            BrixSwapAxes(&out, 0, 1);
            bool same = true;
            for (int t = 0; t < Traces(level); ++t)
                same = same && Samples(&out, t) == Samples(level, t);
            EXPECT_EQ(same, window == c.window) << c.metres << " m, window " << window;
            BrixRelease(&inView);
            BrixRelease(&outView);
            BrixRelease(&out);
        }
        BrixRelease(&source);
    }
}

// ---- gain estimates ----

// The automatic values are estimated over the grid only when they are due: the amplitude
// equalisation's while the user gives none, the cross-section gain's while the user gives none
// and the last estimate is no longer valid.
TEST(ProcessingSteps, GainsAreEstimatedOnlyWhenDue) {
    const struct {
        const char* what;
        void (*set)(SProcessParams&);
        int level;
        bool estimated;
    } cases[] = {
        {"gain due", [](SProcessParams& p) { p.Gain = true; }, Line::eSecGain, true},
        {"gain valid",
         [](SProcessParams& p) {
             p.Gain = true;
             p.AutoGain.Valid = true;
         },
         Line::eSecGain, false},
        {"user gain",
         [](SProcessParams& p) {
             p.Gain = true;
             p.User_Gain = true;
         },
         Line::eSecGain, false},
        {"gain off", [](SProcessParams&) {}, Line::eSecGain, false},
        {"amplitude equalisation", [](SProcessParams& p) { p.AmplitudeEqualization = true; }, Line::eAmpEq,
         true},
        {"user amplitude equalisation",
         [](SProcessParams& p) {
             p.AmplitudeEqualization = true;
             p.AmplitudeEqualizationUser = true;
         },
         Line::eAmpEq, false},
    };
    SurveyGen::SurveyOptions o = Bare(41, 0.1);
    o.xLines = 2;
    o.pipe = SurveyGen::PipeOptions{2.0, 1.0, 0.05};
    o.wow = 0.05;
    for (const auto& c : cases) {
        Grid g(o);
        SProcessParams& p = g.Params();
        p.AutoGain = p.ActiveGain = SGainParams{7.0, 1.5, 9.0, false};
        p.AmplitudeAttenuation = 7.0;
        p.AmpEqStartGain = 1.5;
        p.AmpEqMaxGain = 9.0;
        c.set(p);
        const bool wasValid = p.AutoGain.Valid;
        int busy = 0;
        ASSERT_NE(g.XLine(1)->GetProcessedData(c.level, busy), nullptr) << c.what;
        const SGainParams& gain = p.AutoGain;
        const bool gainMoved =
            gain.Media_Attenuation != 7.0 || gain.Start_Gain != 1.5 || gain.Maximum_Gain != 9.0;
        const bool ampEqMoved =
            p.AmplitudeAttenuation != 7.0 || p.AmpEqStartGain != 1.5 || p.AmpEqMaxGain != 9.0;
        EXPECT_EQ(c.level == Line::eSecGain ? gainMoved : ampEqMoved, c.estimated) << c.what;
        EXPECT_EQ(c.level == Line::eSecGain ? ampEqMoved : gainMoved, false) << c.what;
        EXPECT_EQ(gain.Valid, wasValid || (c.level == Line::eSecGain && c.estimated)) << c.what;
    }
}

// With the user's values both SEC2 gains raise late echoes far above early ones.
TEST(ProcessingSteps, GainsRaiseLateEchoes) {
    SurveyGen::SurveyOptions o = Bare(21, 0.1);
    o.layer = SurveyGen::LayerOptions{3.5, 0.0};
    const struct {
        const char* what;
        int level;
        int source;
    } cases[] = {{"amplitude equalisation", Line::eAmpEq, Line::eEnvelope},
                 {"cross-section gain", Line::eSecGain, Line::eBgrSub}};
    for (const auto& c : cases) {
        Survey s(o);
        SProcessParams& p = s.Params();
        p.AmplitudeEqualization = p.AmplitudeEqualizationUser = true;
        p.AmplitudeAttenuation = 1.0;
        p.AmpEqStartGain = 1.0;
        p.AmpEqMaxGain = 50.0;
        p.Gain = p.User_Gain = true;
        p.ActiveGain = SGainParams{1.0, 1.0, 50.0, false};
        const std::vector<int16_t> before = Samples(s.Level(c.source), 10);
        const BrixDataPtr* gained = s.Level(c.level);
        ASSERT_NE(gained, nullptr) << c.what;
        const std::vector<int16_t> after = Samples(gained, 10);
        // The direct wave near sample 30 keeps its size; the echo from 3.5 m near 70 ns grows.
        EXPECT_LE(MaxAbs(after, 20, 40), MaxAbs(before, 20, 40) + 1) << c.what;
        EXPECT_GT(MaxAbs(after, 300, 400), 5 * MaxAbs(before, 300, 400)) << c.what;
    }
}

// ---- migration ----

// Traces whose strongest sample below the direct wave reaches half the section's strongest.
int BrightTraces(const BrixDataPtr* data, int& brightest) {
    std::vector<int> peaks;
    for (int t = 0; t < Traces(data); ++t)
        peaks.push_back(MaxAbs(Samples(data, t), 80, 512));
    const auto top = std::max_element(peaks.begin(), peaks.end());
    brightest = static_cast<int>(top - peaks.begin());
    return static_cast<int>(std::count_if(peaks.begin(), peaks.end(), [&](int v) { return 2 * v >= *top; }));
}

TEST(ProcessingSteps, MigrationFocusesAPipesHyperbola) {
    SurveyGen::SurveyOptions o = Bare(201, 0.05);
    o.pipe = SurveyGen::PipeOptions{5.0, 1.0, 0.05};
    Survey s(o);
    int apex = 0;
    const int before = BrightTraces(s.Level(Line::eBgrSub), apex);
    s.Params().Migration = true;
    const BrixDataPtr* migrated = s.Level(Line::eMigr);
    ASSERT_NE(migrated, nullptr);
    const int after = BrightTraces(migrated, apex);
    EXPECT_GT(before, 100);
    EXPECT_LT(after * 5, before);
    EXPECT_NEAR(apex, 100, 3);
}

// ---- reduction and slices ----

// A plate at 2.125 m under x = 2 .. 4 m: with the envelope its echo fills the slice from 2 to
// 2.25 m of the reduced traces above it, and only there.
TEST(ProcessingSteps, PlateShowsInTheSliceOfItsDepth) {
    SurveyGen::SurveyOptions o = Bare(201, 0.05);
    o.plate = SurveyGen::PlateOptions{2.0, -1.0, 4.0, 1.0, 2.125};
    Survey s(o);
    s.Params().Envelope = true;
    const BrixDataPtr* slices = s.Level(Line::eSlice);
    ASSERT_NE(slices, nullptr);
    // (10 m + 0.05 m) / 0.25 m reduced traces, 12 slices down to 3 m.
    ASSERT_EQ(Traces(slices), 40);
    ASSERT_EQ(slices->view.axis[1].last + 1, 12);
    for (int r = 0; r < 40; ++r) {
        const std::vector<int16_t> v = Samples(slices, r);
        const double x = (r + 0.5) * 0.25;
        if (x > 2.25 && x < 3.75) {
            EXPECT_GT(v[8], 2000) << r;
            EXPECT_EQ(std::max_element(v.begin() + 2, v.end()) - v.begin(), 8) << r;
        } else if (x < 1.5 || x > 4.5) {
            EXPECT_LT(v[8], 100) << r;
        }
    }
}

// Levels that the settings do not allow are not made, and the program goes on.
TEST(ProcessingSteps, LevelsRefusedBySettings) {
    const struct {
        const char* what;
        void (*set)(SProcessParams&);
        int level;
    } cases[] = {
        {"velocity 0", [](SProcessParams& p) { p.GPRVelocity.value = 0.0; }, Line::eMigr},
        {"slices off", [](SProcessParams& p) { p.SliceProcessing = false; }, Line::eSlice},
        {"resolution 0, slices", [](SProcessParams& p) { p.SliceResolution.value = 0.0; }, Line::eSlice},
        {"resolution 0, reduction", [](SProcessParams& p) { p.SliceResolution.value = 0.0; },
         Line::eReduction},
        {"negative resolution", [](SProcessParams& p) { p.SliceResolution.value = -0.25; }, Line::eReduction},
        {"no slice", [](SProcessParams& p) { p.SliceThickness.value = 0.0; }, Line::eSlice},
    };
    Survey s(SurveyFolder::smallOptions());
    for (const auto& c : cases) {
        StepsOff(s.Params());
        c.set(s.Params());
        EXPECT_EQ(s.Level(c.level + Line::kForce), nullptr) << c.what;
        StepsOff(s.Params());
        EXPECT_NE(s.Level(c.level + Line::kForce), nullptr) << c.what;
    }
}

// A toolbox step that fails leaves its level invalid and writes no temporary file: averaging
// 70000 traces into one could overflow a group's sum, so the reduction refuses it.
TEST(ProcessingSteps, FailedStepLeavesNoLevelAndNoFile) {
    SurveyGen::SurveyOptions o = Bare(70000, 0.0001);
    o.samples = 1;
    o.timeZero = o.otherTimeZero = 0.0;
    const struct {
        double resolution; // m
        bool made;
    } cases[] = {{10.0, false}, {1.0, true}};
    for (const auto& c : cases) {
        CKVLApp app;
        const TempFolder settings;
        app.GetIniAccess()->Initialize((settings.dir() / "kvl.ini").c_str(), false);
        app.GetIniAccess()->WriteLogical("General", "TempFiles6", true);
        Survey s(o);
        s.Params().SliceResolution = KTQ::SMeasure(c.resolution, KTQ::eMeter);
        s.line->InvalidateData(Line::eReduction);
        EXPECT_EQ(s.Level(Line::eReduction) != nullptr, c.made) << c.resolution;
        EXPECT_EQ(s.line->IsValid(Line::eReduction), c.made) << c.resolution;
        EXPECT_EQ(std::filesystem::exists(s.line->GetTempFileName(Line::eReduction).GetString()), c.made)
            << c.resolution;
    }
}

// Time slices of 10 ns over a reduced block of 100 samples whose values are their indices: each
// slice is the truncated mean of the indices it covers, cut at both ends of the block.
TEST(ProcessingSteps, SliceAveragesTheSamplesInsideTheBlock) {
    const struct {
        double timeZero;
        std::vector<int16_t> expected;
    } cases[] = {
        // Sample of time t: 19 + t / 0.4; the last slice (94 .. 119) holds samples 94 .. 99.
        {20.0, {31, 56, 81, 96}},
        // Time zero at sample 0: the first slice starts at sample 0, not before it.
        {0.0, {11, 36, 61, 86, 99}},
    };
    for (const auto& c : cases) {
        SurveyGen::SurveyOptions o = SurveyFolder::smallOptions();
        o.timeZero = c.timeZero;
        Survey s(o);
        SProcessParams& p = s.Params();
        p.SliceByTime = true;
        p.SliceThickness = KTQ::SMeasure(10.0, KTQ::eNanosecond);
        p.MaxSliceDepth = KTQ::SMeasure(100.0, KTQ::eNanosecond);
        const int count = static_cast<int>(c.expected.size());
        ASSERT_EQ(s.line->GetAvailableSlices(nullptr), count) << c.timeZero;
        constexpr int kTraces = 3;
        BrixDataPtr reduced;
        BrixDataPtr slices;
        BrixClear(&reduced);
        BrixClear(&slices);
        BrixAllocRange(&reduced, 2, 0, kTraces - 1, 0, 99, 0, 0, 1);
        reduced.view.axis[0].stride = 200;
        reduced.view.axis[1].stride = 2;
        BrixAllocRange(&slices, 2, 0, kTraces - 1, 0, count - 1, 0, 0, 1);
        slices.view.axis[0].stride = 2 * count;
        slices.view.axis[1].stride = 2;
        auto* values = reinterpret_cast<int16_t*>(reduced.block->buffer);
        for (int t = 0; t < kTraces; ++t) {
            for (int i = 0; i < 100; ++i)
                values[t * 100 + i] = static_cast<int16_t>(i);
        }
        ASSERT_TRUE(s.line->Slice(&reduced, &slices));
        for (int t = 0; t < kTraces; ++t)
            EXPECT_EQ(Samples(&slices, t), c.expected) << c.timeZero << " trace " << t;
        BrixRelease(&reduced);
        BrixRelease(&slices);
    }
}

} // namespace
