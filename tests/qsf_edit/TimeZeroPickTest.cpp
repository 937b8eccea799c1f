#include "EditorRun.h"

#include "platform/qsf_edit/TimeZeroPick.h"
#include "tools/survey-gen/SurveyGenerator.h"
#include "tools/survey-gen/SurveyLayout.h"

#include "common/FieldData.h"
#include "common/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace fs = std::filesystem;

// The real lines rise from their noise a few samples before the time zero that their survey
// gives (testdata/gpr-field/README.md): the pick lands at the foot of that rise.
TEST(TimeZeroPick, TheFieldLinesArePickedAtTheFootOfTheDirectWave) {
    const struct {
        const char* file;
        int samples, traces;
        double surveyed; // the survey's time zero
        int pick;
    } lines[] = {
        {"isola/XLINEA0.DT1", 1000, 1246, 76.03, 74}, {"isola/XLINEA1.DT1", 1000, 1227, 75.36, 74},
        {"isola/XLINEA2.DT1", 1000, 1089, 75.57, 75}, {"isola/YLINEA0.DT1", 1000, 195, 75.58, 75},
        {"isola/YLINEA1.DT1", 1000, 441, 75.21, 74},  {"cornino/yyline3.DT1", 500, 391, 64.89, 63},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.file);
        const std::optional<int> pick =
            QsfEdit::TimeZeroPick::FirstBreak(FieldDataPath(line.file).string(), line.samples, line.traces);
        ASSERT_TRUE(pick);
        EXPECT_EQ(*pick, line.pick);
        EXPECT_LE(std::fabs(*pick - line.surveyed), 3.0);
    }
    EXPECT_FALSE(QsfEdit::TimeZeroPick::FirstBreak(FieldDataPath("isola/XLINEA0.GPS").string(), 1000, 1246));
}

// Without a time zero, the editor picks each line's; the picks are printed grouped by value, and
// a .HD value more than a few samples away is shown beside its pick.
TEST(TimeZeroPick, TheEditorPicksEachFieldLineAndShowsADifferingHeaderValue) {
    const TempHome home;
    const TempFolder folder;
    for (const char* line : {"XLINEA0", "XLINEA1", "XLINEA2"})
        fs::copy_file(FieldDataPath("isola") / (std::string(line) + ".DT1"),
                      folder.dir() / (std::string(line) + ".DT1"));
    const std::string header = "NUMBER OF PTS/TRC = 1000\nTOTAL TIME WINDOW = 400\nSTEP SIZE USED = 0.25\n"
                               "NOMINAL FREQUENCY = 100\nANTENNA SEPARATION = 1\nTIMEZERO AT POINT = ";
    folder.Write("XLINEA0.HD", header + "0\n");
    folder.Write("XLINEA1.HD", header + "76\n");
    folder.Write("XLINEA2.HD", header + "136\n");
    const std::vector<std::string> create = {"--list",  folder.dir().string(), "--x-lines",
                                             "XLINEA*", "--x-spacing",         "20"};
    EditorRun run = RunEditorProgram(create);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* said :
         {"time zero           sample 74       (picked from the recordings; XLINEA0; the .HD file says 0)",
          "time zero           sample 74       (picked from the recordings; XLINEA1)",
          "time zero           sample 75       (picked from the recordings; XLINEA2; the .HD file says 136)"})
        EXPECT_NE(run.output.find(said), std::string::npos) << said << "\n" << run.output;

    // A time zero given wins over the picks.
    std::vector<std::string> given = create;
    given.insert(given.end(), {"--time-zero", "70", "--time-zero-line", "XLINEA2=72"});
    run = RunEditorProgram(given);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("picked"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("time zero           sample 70       (command line; XLINEA0, XLINEA1)"),
              std::string::npos)
        << run.output;
}

// Generated lines whose direct wave is centred on a known sample, at two antenna frequencies: on
// some lines of the full grid the pulse's leading lobe reaches half the sampled peak.
TEST(TimeZeroPick, GeneratedLinesArePickedWithinAFewSamplesOfTheirDirectWave) {
    const struct {
        double frequencyMHz, intervalNs, timeZero, otherTimeZero;
    } surveys[] = {{500.0, 0.2, 30.0, 38.0}, {100.0, 0.8, 60.0, 45.0}};
    for (const auto& s : surveys) {
        SCOPED_TRACE(s.frequencyMHz);
        const TempFolder folder;
        SurveyGen::SurveyOptions options;
        options.outputDir = folder.dir().string();
        options.date = "2024-05-17T10:00:00";
        options.traces = 41;
        options.frequencyMHz = s.frequencyMHz;
        options.intervalNs = s.intervalNs;
        options.timeZero = s.timeZero;
        options.otherTimeZero = s.otherTimeZero;
        SurveyGen::SurveyGenerator::write(options);
        const SurveyGen::SurveyLayout layout(options);
        for (const SurveyGen::LinePlan& line : layout.lines()) {
            const double expected = line.otherTimeZero ? s.otherTimeZero : s.timeZero;
            for (const SurveyGen::FilePlan& file : line.files) {
                SCOPED_TRACE(file.name);
                const std::optional<int> pick = QsfEdit::TimeZeroPick::FirstBreak(
                    (folder.dir() / (file.name + ".DT1")).string(), options.samples, file.traceCount);
                ASSERT_TRUE(pick);
                EXPECT_LE(std::fabs(*pick - expected), 3.0) << *pick;
            }
        }
    }
}

} // namespace
