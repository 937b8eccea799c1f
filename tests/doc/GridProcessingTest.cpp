// A grid processed into slices in a real document: where some recordings cannot be read, from
// the lines that can; with the estimate's settings of the settings file that it can use.

#include "IniOnlyApp.h"
#include "OpenedSurvey.h"

#include "common/TempFolder.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/Slice.h"
#include "karvel/data/SliceValues.h"
#include "karvel/doc/KVLDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

struct SGridResults {
    std::vector<std::vector<int16_t>> slices; // empty for a slice that could not be made
    double ampEq[3] = {0.0, 0.0, 0.0};
    std::vector<std::string> unreadable;
};

// Opens the survey as the program does (every line's recordings tried first) and makes every
// slice, with the amplitude equalisation estimated over the grid.
SGridResults Process(const std::string& projectPath) {
    CKVLDoc doc;
    SKVLSettings& s = *static_cast<SKVLSettings*>(doc.GetProcessParams());
    UseSurveySettings(s);
    s.AmplitudeEqualization = true;
    s.AmplitudeEqualizationUser = false;
    OpenInDocument(doc, projectPath);
    SGridResults results;
    CProcessedLineMng& lines = *doc.GetLineManager();
    lines.ReportLoadErrors();
    for (const auto& line : lines.GetUnreadableLines())
        results.unreadable.push_back(line.name.GetString());
    lines.DoInitialSetup();
    doc.CreateBuilders();
    CSlice& slice = *doc.GetSlice();
    for (int i = 0; i < slice.GetSliceCount(); ++i) {
        slice.SetCurrentSlice(i);
        results.slices.push_back(slice.CalculateSliceCDP()
                                     ? SSliceValues::Copy(slice.GetSliceGrid(), slice.GetRaster()).values
                                     : std::vector<int16_t>());
    }
    std::copy(doc.GetAmpEqParams(), doc.GetAmpEqParams() + 3, results.ampEq);
    return results;
}

TEST(GridProcessing, TheGridIsProcessedAsIfItHadOnlyTheReadableLines) {
    SurveyGen::SurveyOptions options = OpenedSurvey::Options();
    options.yLines = 3;
    SurveyFolder withMissing(options);
    options.yLines = 2;
    SurveyFolder without(options);
    // The last Y line lies beside the user's rectangle's edge; its neighbours are the same lines in both.
    ASSERT_TRUE(std::filesystem::remove(withMissing.path("YLINE02.DT1")));

    const SGridResults expected = Process(without.summary().projectPath);
    const SGridResults results = Process(withMissing.summary().projectPath);
    EXPECT_TRUE(expected.unreadable.empty());
    EXPECT_EQ(results.unreadable, std::vector<std::string>{"YLINE02"});
    ASSERT_EQ(expected.slices.size(), 4u);
    for (const std::vector<int16_t>& values : expected.slices) {
        ASSERT_FALSE(values.empty());
        EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](int16_t v) { return v != 0; }));
    }
    EXPECT_EQ(results.slices, expected.slices);
    EXPECT_GT(expected.ampEq[1], 0.0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(results.ampEq[i], expected.ampEq[i]) << i;
}

TEST(GridProcessing, EstimateSettingsTheEstimateCannotUseReadAsTheirDefaults) {
    SurveyFolder survey(OpenedSurvey::Options());
    TempFolder folder;
    const std::string iniPath = (folder.dir() / "kvl.ini").string();
    IniOnlyApp app;
    app.ini.Initialize(iniPath.c_str(), false);
    const SGridResults expected = Process(survey.summary().projectPath);
    ASSERT_GT(expected.ampEq[1], 0.0);
    // A step of 0 would end the estimate at once with gains of 0, and every slice value with them.
    struct Case {
        const char* key;
        const char* stored;
        const char* after;
    };
    for (const Case& c :
         {Case{"AmpEqPrecision", "0", "0.010000"}, Case{"AmpEqPrecision", "-1", "0.010000"},
          Case{"AmpEqMaxGainRatio", "0", "0.500000"}, Case{"AmpEqSlope", "nan", "0.000000"}}) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        app.ini.WriteIni("Processing", c.key, c.stored);
        const SGridResults results = Process(survey.summary().projectPath);
        EXPECT_EQ(app.ini.ReadIni("Processing", c.key, CString("(none)")), c.after);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(results.ampEq[i], expected.ampEq[i]) << i;
        EXPECT_EQ(results.slices, expected.slices);
    }
}

} // namespace
