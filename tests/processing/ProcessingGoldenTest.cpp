/*
 * Runs the processing chain over whole grids and compares a checksum of every result with recorded
 * ones. EveryLevel sets the parameters of a new document, loads one grid and asks its lines for
 * their data in a fixed order, filling a map from result name to checksum. ExpectSums then
 * compares that map with a test's table. The three tests differ in survey and settings: a
 * generated survey with estimated gains, the same survey with local background and the user's
 * gains, and real field lines.
 */
#include "karvel/data/CQsfGprDataFiles.h"
#include "karvel/data/ProcessedGridLine.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"

#include "SurveyFolder.h"
#include "common/DepthSlices.h"
#include "common/FieldProject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace {

using Line = CProcessedGridLine;
using Sums = std::map<std::string, std::string>;

// FNV-1a over bytes, printed as hex: a change of any byte shows.
std::string Checksum(const void* data, size_t bytes) {
    uint64_t h = 1469598103934665603ull;
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    // Sixteen hex digits and the terminator. The zero padding keeps all sums the same length, as
    // in "000835127079e49e".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// Sums the whole buffer behind a result, not the axis ranges of its view, so a change to the view
// alone does not show here. A missing result becomes "none", which matches no entry in the tables,
// so it is reported as a mismatch under its name instead of ending the run with a null access.
std::string BlockSum(const BrixDataPtr* data) {
    if (!data || !data->block)
        return "none";
    return Checksum(data->block->buffer, static_cast<size_t>(data->block->bytes));
}

std::string ValuesSum(std::initializer_list<double> values) {
    // The string serves as a byte buffer. Appending with an explicit length keeps the zero bytes
    // that a double often contains.
    std::string bytes;
    for (const double v : values)
        bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    return Checksum(bytes.data(), bytes.size());
}

// Every step on, background and gains estimated over the grid.
void AllOn(SProcessParams& p) {
    // Sets switches only. Velocity, slice resolution, thickness and depth have to come from the
    // caller, as the setup functions in the tests do.
    p.Dewow = p.BackgroundSubtraction = p.Migration = p.Envelope = true;
    p.AmplitudeEqualization = p.Gain = p.SliceProcessing = true;
}

// The other branches: local background, the user's gains, time slices with overlap.
void LocalAndUser(SProcessParams& p) {
    // Starts from the same switches as the other tests, so that what differs comes from the
    // settings below and not from a step left out.
    AllOn(p);
    p.BackgroundSubtractionLocal = true;
    p.BgrSubLocalValue = KTQ::SMeasure(1.0, KTQ::eMeter);
    // Both switches are needed: one is for the gain and the other for the amplitude equalisation,
    // and each has its own numbers below.
    p.User_Gain = p.AmplitudeEqualizationUser = true;
    p.ActiveGain = SGainParams{2.0, 3.0, 400.0, true};
    p.AmplitudeAttenuation = 1.5;
    p.AmpEqStartGain = 2.0;
    p.AmpEqMaxGain = 300.0;
    // Goes together with the two nanosecond measures that follow: thickness and depth limit have
    // to be given in time units once slices are cut by time.
    p.SliceByTime = true;
    p.SliceThickness = KTQ::SMeasure(4.0, KTQ::eNanosecond);
    p.MaxSliceDepth = KTQ::SMeasure(40.0, KTQ::eNanosecond);
    p.SliceOverlap = 25.0;
}

// The slice and gain levels of every line as the slice builder and the cross-section view ask
// for them, then every level of every line in level order; the estimates and the grid trace.
Sums EveryLevel(CQsfGprDataFiles& files, const std::string& project, int grid,
                const std::function<void(SProcessParams&)>& setup) {
    // A new document for each call, so that estimates stored in its parameters by one test cannot
    // reach another.
    CKVLDoc doc;
    // Has to come before the manager loads and processes anything, because the results depend on
    // these parameters.
    setup(*doc.GetProcessParams());
    CProcessedLineMng manager(&doc, &files, grid);
    CString error;
    // An EXPECT because the ASSERT macros return without a value, which a function returning Sums
    // does not allow. A failed load is therefore recorded and the function carries on.
    EXPECT_TRUE(manager.LoadDataSet(project.c_str(), error)) << error.GetString();
    Sums sums;
    // Required by each GetProcessedData call; its value is not looked at.
    int busy = 0;
    // Visits the X lines and then the Y lines, each by rising index, and builds the names used in
    // the tables, such as "X0" or "Y1". Both passes go through it, so they use the same names and
    // the same order.
    const auto forEachLine = [&](const std::function<void(const std::string&, Line&)>& visit) {
        for (const ELineType type : {eXLine, eYLine})
            for (int i = 0; i < manager.GetLineCount(type); ++i)
                visit((type == eXLine ? "X" : "Y") + std::to_string(i), *manager.GetProcessedLine(i, type));
    };
    // The first pass asks for the slice level straight away, before any lower level has been
    // requested by this function, and then for the gain level. Keep it ahead of the level-by-level
    // pass: afterwards these requests would no longer be the first ones and would stop covering
    // this path.
    forEachLine([&](const std::string& name, Line& line) {
        sums[name + " first slice"] = BlockSum(line.GetProcessedData(Line::eSlice, busy));
        sums[name + " first gain"] = BlockSum(line.GetProcessedData(Line::eSecGain, busy));
    });
    forEachLine([&](const std::string& name, Line& line) {
        // The second pass climbs from level 0. In the tables level 7 repeats the "first slice" sum
        // and level 8 the "first gain" sum of the same line, for example 94fee44b3a755d37 for X0
        // in the first test, so the outcome must not depend on the order in which levels are asked
        // for.
        for (int l = 0; l < Line::kLevelCount; ++l)
            sums[name + " level " + std::to_string(l)] = BlockSum(line.GetProcessedData(l, busy));
        sums[name + " average trace"] = BlockSum(line.GetAverageTrace());
    });
    // Read only after both passes, since estimates made during processing are written back to the
    // document's parameters.
    const SProcessParams& p = *doc.GetProcessParams();
    sums["auto gain"] =
        ValuesSum({p.AutoGain.Media_Attenuation, p.AutoGain.Start_Gain, p.AutoGain.Maximum_Gain});
    sums["amplitude equalisation"] = ValuesSum({p.AmplitudeAttenuation, p.AmpEqStartGain, p.AmpEqMaxGain});
    // Receives a second result of GetAvgTrace that the comparison does not need.
    int unused = 0;
    sums["grid trace"] = BlockSum(manager.GetAvgTrace(unused));
    return sums;
}

// Compares by name and does not stop at the first difference, so one run lists every deviating
// result. Each failure prints the actual name and sum in the form of a table row, which can be
// pasted into the table once a change in the results is intended.
void ExpectSums(const Sums& actual, const Sums& golden) {
    for (const auto& [name, sum] : actual) {
        // A lookup with find treats a name absent from the table as a failure, and works on a
        // const map where the index operator would not compile.
        const auto it = golden.find(name);
        EXPECT_TRUE(it != golden.end() && it->second == sum) << "{\"" << name << "\", \"" << sum << "\"},";
    }
    // The loop only covers names that were produced. The size comparison catches the reverse, a
    // table entry for which no result was made.
    EXPECT_EQ(actual.size(), golden.size());
}

// Checksums of what the processing made before it was reorganised for speed: every level of a
// small generated survey and of the real field lines must stay the same byte for byte. The
// levels made with estimated gains use them as the project file keeps them (four decimals).
TEST(ProcessingGolden, GeneratedSurveyEveryStepOn) {
    // Declared before the data files object and so destroyed after it.
    const SurveyFolder folder(SurveyFolder::smallOptions());
    CQsfGprDataFiles files;
    ASSERT_EQ(files.LoadQsfXmlFile(folder.summary().projectPath.c_str()), 1);
    const Sums sums = EveryLevel(files, folder.summary().projectPath, 0, [](SProcessParams& p) {
        UseDepthSlices(p, 3.0);
        AllOn(p);
    });
    // Each line gives 12 entries: nine levels, two first requests and the average trace. Three X
    // and two Y lines make 60, and the three grid-wide sums bring the table to 63. Rows follow the
    // map's sort order, in which capitals come before small letters, so printed failures appear in
    // the same order as the table.
    ExpectSums(sums, {
                         {"X0 average trace", "1547c22e108a6ab7"},
                         {"X0 first gain", "7bdba1217e457985"},
                         {"X0 first slice", "94fee44b3a755d37"},
                         {"X0 level 0", "c24622a5a6e228de"},
                         {"X0 level 1", "0730c5b4c4784294"},
                         {"X0 level 2", "4488d441eca9bdf0"},
                         {"X0 level 3", "34720c712d8191f2"},
                         {"X0 level 4", "b378e9959224b2a6"},
                         {"X0 level 5", "bc90f8a20fc8d1eb"},
                         {"X0 level 6", "f55306a2e60630ee"},
                         {"X0 level 7", "94fee44b3a755d37"},
                         {"X0 level 8", "7bdba1217e457985"},
                         {"X1 average trace", "c807522dc1f79d5b"},
                         {"X1 first gain", "5fc2b0d95a8b94ac"},
                         {"X1 first slice", "9d8be3d0c91f9a3c"},
                         {"X1 level 0", "220ee918f9fd2527"},
                         {"X1 level 1", "781e396a5a180b7d"},
                         {"X1 level 2", "51da5657ac811443"},
                         {"X1 level 3", "972e89ffd4b6be56"},
                         {"X1 level 4", "546b47b21b632b5f"},
                         {"X1 level 5", "3fad6ec1882a36d8"},
                         {"X1 level 6", "6802913670ba45f3"},
                         {"X1 level 7", "9d8be3d0c91f9a3c"},
                         {"X1 level 8", "5fc2b0d95a8b94ac"},
                         {"X2 average trace", "eab5be4e4b415a83"},
                         {"X2 first gain", "ee76f581669fc16e"},
                         {"X2 first slice", "e53837330a1e7d3d"},
                         {"X2 level 0", "e436e73d0d957a35"},
                         {"X2 level 1", "305e101802317e99"},
                         {"X2 level 2", "80b416f99bb914ea"},
                         {"X2 level 3", "bb52e43e26bd035a"},
                         {"X2 level 4", "87fbedcdcde43e86"},
                         {"X2 level 5", "176b4fc4e666778f"},
                         {"X2 level 6", "fc6866857efcfadb"},
                         {"X2 level 7", "e53837330a1e7d3d"},
                         {"X2 level 8", "ee76f581669fc16e"},
                         {"Y0 average trace", "1e42c7d631b0a4e1"},
                         {"Y0 first gain", "4e835b8385825b31"},
                         {"Y0 first slice", "000835127079e49e"},
                         {"Y0 level 0", "55d97c99f373a8da"},
                         {"Y0 level 1", "e17db85fdf369160"},
                         {"Y0 level 2", "18d9036aa31f49a3"},
                         {"Y0 level 3", "714c26a3c3033790"},
                         {"Y0 level 4", "3211c7d8ee031882"},
                         {"Y0 level 5", "f4ac1177dae2125a"},
                         {"Y0 level 6", "4730a2829dd3a6c4"},
                         {"Y0 level 7", "000835127079e49e"},
                         {"Y0 level 8", "4e835b8385825b31"},
                         {"Y1 average trace", "a30031a63fc86094"},
                         {"Y1 first gain", "13634479ce78f1af"},
                         {"Y1 first slice", "338fe26f2d5c7c71"},
                         {"Y1 level 0", "6d32f53c0d246690"},
                         {"Y1 level 1", "e6353552a3ae065f"},
                         {"Y1 level 2", "cd31873edddcb588"},
                         {"Y1 level 3", "8c93485a8f056efe"},
                         {"Y1 level 4", "a70b93a8638d0f79"},
                         {"Y1 level 5", "be45a37c11db170f"},
                         {"Y1 level 6", "fa3c4add2515fe3a"},
                         {"Y1 level 7", "338fe26f2d5c7c71"},
                         {"Y1 level 8", "13634479ce78f1af"},
                         {"amplitude equalisation", "c8864211aad0d4d3"},
                         {"auto gain", "2a08b8a3e2e8fd74"},
                         {"grid trace", "7d7cda909dab1b96"},
                     });
}

TEST(ProcessingGolden, GeneratedSurveyLocalBackgroundUserGainsTimeSlices) {
    const SurveyFolder folder(SurveyFolder::smallOptions());
    CQsfGprDataFiles files;
    ASSERT_EQ(files.LoadQsfXmlFile(folder.summary().projectPath.c_str()), 1);
    // LocalAndUser comes second so that its time-based slice settings are the last ones written
    // and stand.
    const Sums sums = EveryLevel(files, folder.summary().projectPath, 0, [](SProcessParams& p) {
        UseDepthSlices(p, 3.0);
        LocalAndUser(p);
    });
    // Against the previous table, levels 0 and 1, the average traces and the grid trace are
    // identical, while levels 2 to 8 and both sets of gain values differ. The settings changed
    // here first act at level 2. If a change upsets level 0 or 1, expect both tables to fail; if
    // only this one fails, look at the local background, user gain or time slice branches.
    ExpectSums(sums, {
                         {"X0 average trace", "1547c22e108a6ab7"},
                         {"X0 first gain", "f1721240146e7357"},
                         {"X0 first slice", "4e2b456df8a98d4b"},
                         {"X0 level 0", "c24622a5a6e228de"},
                         {"X0 level 1", "0730c5b4c4784294"},
                         {"X0 level 2", "95309b7d5502dbbd"},
                         {"X0 level 3", "2941280c5dacdffb"},
                         {"X0 level 4", "4f452878b984fa5d"},
                         {"X0 level 5", "f02b16feadca7e51"},
                         {"X0 level 6", "054b6e37d2cacb96"},
                         {"X0 level 7", "4e2b456df8a98d4b"},
                         {"X0 level 8", "f1721240146e7357"},
                         {"X1 average trace", "c807522dc1f79d5b"},
                         {"X1 first gain", "53ccaf45c0103113"},
                         {"X1 first slice", "c00b7b3af50db026"},
                         {"X1 level 0", "220ee918f9fd2527"},
                         {"X1 level 1", "781e396a5a180b7d"},
                         {"X1 level 2", "290a1bc6dceda7d0"},
                         {"X1 level 3", "d23e9e6f52dc8f27"},
                         {"X1 level 4", "3f45035307d68602"},
                         {"X1 level 5", "1f7a270ce8bc64e7"},
                         {"X1 level 6", "b4db480d66697591"},
                         {"X1 level 7", "c00b7b3af50db026"},
                         {"X1 level 8", "53ccaf45c0103113"},
                         {"X2 average trace", "eab5be4e4b415a83"},
                         {"X2 first gain", "66c3a84302ec9f1f"},
                         {"X2 first slice", "318dd164af799178"},
                         {"X2 level 0", "e436e73d0d957a35"},
                         {"X2 level 1", "305e101802317e99"},
                         {"X2 level 2", "b442c00b984fea74"},
                         {"X2 level 3", "00ce13cb8dfb60a3"},
                         {"X2 level 4", "9373c55f87b46d5c"},
                         {"X2 level 5", "e182cfdf8ab438e4"},
                         {"X2 level 6", "19a65ee242a4f552"},
                         {"X2 level 7", "318dd164af799178"},
                         {"X2 level 8", "66c3a84302ec9f1f"},
                         {"Y0 average trace", "1e42c7d631b0a4e1"},
                         {"Y0 first gain", "fe7e9789507eb537"},
                         {"Y0 first slice", "7061d95d4184e434"},
                         {"Y0 level 0", "55d97c99f373a8da"},
                         {"Y0 level 1", "e17db85fdf369160"},
                         {"Y0 level 2", "76510ba4eadb326c"},
                         {"Y0 level 3", "b1b704244d407e0b"},
                         {"Y0 level 4", "326ed9748ac10ec7"},
                         {"Y0 level 5", "b3f6a375b60b70f8"},
                         {"Y0 level 6", "3dfab645c998949c"},
                         {"Y0 level 7", "7061d95d4184e434"},
                         {"Y0 level 8", "fe7e9789507eb537"},
                         {"Y1 average trace", "a30031a63fc86094"},
                         {"Y1 first gain", "93331f8977f74cd3"},
                         {"Y1 first slice", "5797b30f302062cd"},
                         {"Y1 level 0", "6d32f53c0d246690"},
                         {"Y1 level 1", "e6353552a3ae065f"},
                         {"Y1 level 2", "ba2b883c184b80f0"},
                         {"Y1 level 3", "046e5ad24840f7b1"},
                         {"Y1 level 4", "546a7f2ec683c0c8"},
                         {"Y1 level 5", "935409f324be7a4e"},
                         {"Y1 level 6", "bd7bf89fa784a48a"},
                         {"Y1 level 7", "5797b30f302062cd"},
                         {"Y1 level 8", "93331f8977f74cd3"},
                         {"amplitude equalisation", "d67c71a1dd60f1c0"},
                         {"auto gain", "d852dcb87b6f12a3"},
                         {"grid trace", "7d7cda909dab1b96"},
                     });
}

TEST(ProcessingGolden, FieldLinesEveryStepOn) {
    const FieldProject project;
    CQsfGprDataFiles files;
    ASSERT_EQ(files.LoadQsfXmlFile(project.projectPath().c_str()), 1);
    // These measures are the ones AllOn leaves open. Half-metre slices down to 10 m give 20 values
    // in depth for each position along a line.
    const Sums sums = EveryLevel(files, project.projectPath(), 0, [](SProcessParams& p) {
        AllOn(p);
        p.GPRVelocity = KTQ::SMeasure(0.1, KTQ::eMeterPerNanosecond);
        p.SliceResolution = KTQ::SMeasure(1.0, KTQ::eMeter);
        p.SliceThickness = KTQ::SMeasure(0.5, KTQ::eMeter);
        p.MaxSliceDepth = KTQ::SMeasure(10.0, KTQ::eMeter);
    });
    // Covers the project's first grid only, index 0. It has three X and two Y lines too, so the
    // table again holds 63 entries, but its sums depend on the field data and share nothing with
    // the generated survey.
    ExpectSums(sums, {
                         {"X0 average trace", "73ab49d83604f435"},
                         {"X0 first gain", "ccff82286458e883"},
                         {"X0 first slice", "18db25f45a0f21c7"},
                         {"X0 level 0", "32017eb489803b41"},
                         {"X0 level 1", "24aefae0c4825a17"},
                         {"X0 level 2", "28aef7517f797ed4"},
                         {"X0 level 3", "ead7e5a502b6fe5c"},
                         {"X0 level 4", "d6f6145fd7c07f40"},
                         {"X0 level 5", "06b7960f39282985"},
                         {"X0 level 6", "dfa6a59ed50fbd37"},
                         {"X0 level 7", "18db25f45a0f21c7"},
                         {"X0 level 8", "ccff82286458e883"},
                         {"X1 average trace", "93711901bb38b600"},
                         {"X1 first gain", "7a73cbe1023e6168"},
                         {"X1 first slice", "2d32c4140c066371"},
                         {"X1 level 0", "3bd9810da2be77c6"},
                         {"X1 level 1", "0d2c3a081fe5e8b5"},
                         {"X1 level 2", "10bc4b1834d0da4b"},
                         {"X1 level 3", "8aca636c3871cc7c"},
                         {"X1 level 4", "51a28e564fc8152d"},
                         {"X1 level 5", "a99178ece868cf9e"},
                         {"X1 level 6", "8277d3252799d61e"},
                         {"X1 level 7", "2d32c4140c066371"},
                         {"X1 level 8", "7a73cbe1023e6168"},
                         {"X2 average trace", "440eb7668f06bf0d"},
                         {"X2 first gain", "eba35b17b379805a"},
                         {"X2 first slice", "bfd11367ee646c80"},
                         {"X2 level 0", "f0da14a727528475"},
                         {"X2 level 1", "a9c76c1d86f29683"},
                         {"X2 level 2", "38b4f9219d862d49"},
                         {"X2 level 3", "b1b0487b96cd39fe"},
                         {"X2 level 4", "f21aad9a6f8ec778"},
                         {"X2 level 5", "70826de2359fc191"},
                         {"X2 level 6", "7fad6ca55515652d"},
                         {"X2 level 7", "bfd11367ee646c80"},
                         {"X2 level 8", "eba35b17b379805a"},
                         {"Y0 average trace", "0e9b75d09bfaf27d"},
                         {"Y0 first gain", "9cd70039398316ec"},
                         {"Y0 first slice", "0486a4a5a85c5289"},
                         {"Y0 level 0", "5309336df72d36d0"},
                         {"Y0 level 1", "2ea5068907b3db9a"},
                         {"Y0 level 2", "3db15d89bed5b407"},
                         {"Y0 level 3", "8b0ef4619d8ff4a5"},
                         {"Y0 level 4", "9260e68a42215413"},
                         {"Y0 level 5", "76b8d6c40c35cd23"},
                         {"Y0 level 6", "c073fd4399f151db"},
                         {"Y0 level 7", "0486a4a5a85c5289"},
                         {"Y0 level 8", "9cd70039398316ec"},
                         {"Y1 average trace", "e9c360ab25a3c454"},
                         {"Y1 first gain", "bc54b1555e2fe9b3"},
                         {"Y1 first slice", "abc41b4211519e0e"},
                         {"Y1 level 0", "27120b73acbd6bff"},
                         {"Y1 level 1", "d993137617188715"},
                         {"Y1 level 2", "018763ec248d6b63"},
                         {"Y1 level 3", "40630121d97e5529"},
                         {"Y1 level 4", "c3c5848c5a183192"},
                         {"Y1 level 5", "cbc1bf178ba52f0d"},
                         {"Y1 level 6", "d397433b6826b5e6"},
                         {"Y1 level 7", "abc41b4211519e0e"},
                         {"Y1 level 8", "bc54b1555e2fe9b3"},
                         {"amplitude equalisation", "b9886a4b3d3ee133"},
                         {"auto gain", "6d7492bd903230ab"},
                         {"grid trace", "80ce113f45c3737c"},
                     });
}

} // namespace
