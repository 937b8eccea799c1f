#include "IniOnlyApp.h"
#include "OpenedSurvey.h"
#include "XmlLint.h"

#include "karvel/data/ProcessedLineMng.h"

#include "common/FileBytes.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>

// A settings file names a kind of data rectangle that the opened grid cannot give: the document
// takes the kind the processing dialog would fall back to, so that the views get a rectangle, and
// the file keeps what it says.

namespace {

enum class EGrid { XOnly, YOnly, XLinesApart };

// The small survey of 3 X lines (y 0, 2, 4) and 2 Y lines (x 0, 2), every line from 0 to 5 m;
// X lines apart: the first X line moved to run from x 6 to 11, so that the X lines share no stretch.
SurveyGen::SurveyOptions GridOptions(EGrid grid) {
    SurveyGen::SurveyOptions options = OpenedSurvey::Options();
    if (grid == EGrid::XOnly)
        options.yLines = 0;
    if (grid == EGrid::YOnly)
        options.xLines = 0;
    return options;
}

void MoveFirstXLine(const std::filesystem::path& project) {
    std::string text = FileBytes(project);
    const std::size_t from = text.find("<Line name=\"XLINE00\"");
    const std::size_t to = text.find("</Line>", from);
    ASSERT_NE(from, std::string::npos);
    std::string line = text.substr(from, to - from);
    const std::pair<std::string, std::string> moves[] = {{" x=\"5\"", " x=\"11\""}, {" x=\"0\"", " x=\"6\""}};
    for (const auto& [was, now] : moves)
        for (std::size_t at = line.find(was); at != std::string::npos; at = line.find(was, at + now.size()))
            line.replace(at, was.size(), now);
    text.replace(from, to - from, line);
    std::ofstream(project, std::ios::binary) << text;
}

// The grid's survey, generated afresh.
std::unique_ptr<SurveyFolder> MakeSurvey(EGrid grid) {
    auto survey = std::make_unique<SurveyFolder>(GridOptions(grid));
    if (grid == EGrid::XLinesApart)
        MoveFirstXLine(survey->summary().projectPath);
    return survey;
}

struct SCase {
    EGrid grid;
    int stored;
    int expected;
};

// Clipped wants lines of both directions; Inner the stretch that the lines of each direction share.
const SCase kCases[] = {
    {EGrid::XOnly, 1, 0},       {EGrid::YOnly, 1, 0},       {EGrid::XOnly, 2, 2},       {EGrid::XOnly, 0, 0},
    {EGrid::XLinesApart, 2, 1}, {EGrid::XLinesApart, 1, 1}, {EGrid::XLinesApart, 0, 0},
};

const char* const kKindNames[] = {"Outer", "Clipped", "Inner", "User"};

std::string Describe(const SCase& c) {
    const char* grids[] = {"X lines only", "Y lines only", "X lines apart"};
    return std::string(grids[int(c.grid)]) + ", stored " + kKindNames[c.stored];
}

class StoredDataLimitTest : public ::testing::Test {
protected:
    // The settings the document holds after reading, checked against the grid's own rectangle.
    static void ExpectKindAndRectangle(CKVLDoc& doc, const SCase& c) {
        const SKVLSettings& s = *static_cast<SKVLSettings*>(doc.GetProcessParams());
        EXPECT_EQ(s.DataLimitType, c.expected);
        KTQ::SRectMeasure wanted;
        ASSERT_TRUE(doc.m_QsfGprLines.GetDataBounds(wanted, doc.m_QsfGprDataFiles.GetDataBlock(),
                                                    CQsfGprLines::EDataLimitType(c.expected),
                                                    doc.GetGridIndex()));
        EXPECT_EQ(s.DataLimit.left, wanted.left);
        EXPECT_EQ(s.DataLimit.right, wanted.right);
        EXPECT_EQ(s.DataLimit.bottom, wanted.bottom);
        EXPECT_EQ(s.DataLimit.top, wanted.top);
        KTQ::SRectMeasure shown;
        ASSERT_TRUE(doc.GetDataBounds(shown)) << "the views get no rectangle";
        EXPECT_GT(shown.right, shown.left);
        EXPECT_GT(shown.top, shown.bottom);
    }
};

TEST_F(StoredDataLimitTest, TheIniFileKindFallsBackToOneTheGridGives) {
    for (const SCase& c : kCases) {
        SCOPED_TRACE(Describe(c));
        const auto survey = MakeSurvey(c.grid);
        const std::string project = survey->summary().projectPath;
        TempFolder home;
        const std::string ini =
            home.Write("kvl.ini", "[Processing]\r\nDataLimitType=" + std::to_string(c.stored) + "\r\n");
        IniOnlyApp app;
        app.ini.Initialize(ini.c_str(), false);
        CKVLDoc doc;
        OpenInDocument(doc, project);
        doc.GetLineManager()->DoInitialSetup();
        SKVLSettings& s = *static_cast<SKVLSettings*>(doc.GetProcessParams());
        ASSERT_TRUE(doc.LoadProcessingDlgParamsFromINI(&s, &s));
        ExpectKindAndRectangle(doc, c);
        const std::string text = FileBytes(ini);
        EXPECT_NE(text.find("DataLimitType=" + std::to_string(c.stored)), std::string::npos) << text;
    }
}

TEST_F(StoredDataLimitTest, TheProjectsKindFallsBackToOneTheGridGives) {
    for (const SCase& c : kCases) {
        SCOPED_TRACE(Describe(c));
        const auto survey = MakeSurvey(c.grid);
        const std::string project = survey->summary().projectPath;
        {
            CKVLDoc writer;
            OpenInDocument(writer, project);
            SKVLSettings& s = *static_cast<SKVLSettings*>(writer.GetProcessParams());
            UseSurveySettings(s);
            s.DataLimitType = c.stored;
            ASSERT_EQ(writer.SaveProcessingDlgParamsToQSF(), 0);
        }
        const std::string stored = "string(/QsfProject/Karvel_Settings/Processing/DataLimitType)";
        ASSERT_EQ(XmlXPath(project, stored), kKindNames[c.stored]);
        CKVLDoc doc;
        OpenInDocument(doc, project);
        doc.GetLineManager()->DoInitialSetup();
        ASSERT_TRUE(doc.LoadProcessingDlgParamsFromQSF(doc.m_QsfGprDataFiles.GetSettingsBlock()));
        ExpectKindAndRectangle(doc, c);
        EXPECT_TRUE(doc.IsSettingsUnchanged()) << "closing would write the settings";
        EXPECT_EQ(XmlXPath(project, stored), kKindNames[c.stored]);
    }
}

} // namespace
