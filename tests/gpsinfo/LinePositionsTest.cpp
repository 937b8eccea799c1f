/*
 * Generates a small survey project on disk and checks the line positions that CGPSDraw loads from
 * it into the line records. SetUp writes the project and connects configuration, info and draw;
 * Load then opens the file, adds the five lines and fills them. Keeping the two apart lets a test
 * edit the project XML in between.
 */
#include "common/TempFolder.h"

#include "karvel/GPSINFO/CGPSDataSample.h"
#include "karvel/GPSINFO/CGPSDraw.h"
#include "platform/qsf3/CQSFXmlFile.h"
#include "platform/qsf3/CQsfDataBlockInterface_V110.h"
#include "tools/survey-gen/SurveyGenerator.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>

namespace {

// A generated grid: XLINE00..02 at y = 0, 2, 4 (XLINE01 recorded backwards, XLINE02 in two
// files), YLINE00..01 at x = 0, 2; 41 traces 0.125 m apart (5 m long).
class LinePositions : public testing::Test {
protected:
    void SetUp() override {
        options.outputDir = folder.dir().string();
        options.date = "2024-05-17T10:00:00";
        options.xLines = 3;
        options.yLines = 2;
        options.traces = 41;
        options.step = 0.125;
        options.samples = 64;
        project = SurveyGen::SurveyGenerator::write(options).projectPath;
        info.SetConfiguration(&c);
        draw.SetGPSInfo(&info);
    }

    // A failed ASSERT here leaves only this helper, not the test that called it.
    void Load() {
        ASSERT_TRUE(file.Initialize(project.c_str()));
        block.reset(KTQ::CQsfDataBlockInterface::CreateAndInit(&file, 1, nullptr));
        ASSERT_TRUE(block);
        // The records must exist before positions are loaded into them. Indexes 0 to 2 are the X
        // lines, 3 and 4 the Y lines.
        for (int i = 0; i < 5; ++i)
            CGPSDataSample().AddLine(&info, 0, i, options.traces, "");
        // At 10 units per centimetre, the 5 m of a line become 500 * 10 = 5000 device units.
        draw.LoadLinePositions(block.get(), KTQ::SMeasure(10.0, KTQ::eCentimeter));
    }

    const CGPSInfo::SLineRecord& Line(int i) { return *info.FindLine(0, i, -1); }

    // Members are destroyed in reverse order, so draw goes before the info and configuration it
    // was connected to, block before file, and the folder last.
    TempFolder folder;
    SurveyGen::SurveyOptions options;
    std::string project;
    KTQ::CQSFXmlFile file;
    std::unique_ptr<KTQ::CQsfDataBlockInterface_V110> block;
    SGPSConfiguration c;
    CGPSInfo info{nullptr};
    CGPSDraw draw;
};

TEST_F(LinePositions, FirstAndLastPositionOfEveryLine) {
    Load();
    // x0 and y0 are the line's first position, x1 and y1 its last. The box does not keep the
    // direction: the backward line runs from 5.0 to 0.0 but still has left 0 and right 5000. Top
    // is the larger y.
    struct Expect {
        double x0, x1, y0, y1;
        int type, traces;
        RECT box; // 10 device units per centimetre
    } expected[] = {
        {0.0, 5.0, 0.0, 0.0, 0, 41, {0, 0, 5000, 0}},
        {5.0, 0.0, 2.0, 2.0, 0, 41, {0, 2000, 5000, 2000}},
        {0.0, 5.0, 4.0, 4.0, 0, 21, {0, 4000, 5000, 4000}},
        {0.0, 0.0, 0.0, 5.0, 1, 41, {0, 5000, 0, 0}},
        {2.0, 2.0, 0.0, 5.0, 1, 41, {2000, 5000, 2000, 0}},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const CGPSInfo::SLineRecord& line = Line(i);
        const Expect& e = expected[i];
        EXPECT_DOUBLE_EQ(line.localX.x, e.x0);
        EXPECT_DOUBLE_EQ(line.localX.y, e.x1);
        EXPECT_DOUBLE_EQ(line.localY.x, e.y0);
        EXPECT_DOUBLE_EQ(line.localY.y, e.y1);
        EXPECT_EQ(line.localX.unit, KTQ::eMeter);
        EXPECT_EQ(line.lineType, e.type);
        // The line in two files starts with 41 traces from AddLine and ends with the 21 of its
        // last file.
        EXPECT_EQ(line.traceCount, e.traces) << "the trace count of the last GPR file";
        EXPECT_EQ(line.deviceBox.left, e.box.left);
        EXPECT_EQ(line.deviceBox.top, e.box.top);
        EXPECT_EQ(line.deviceBox.right, e.box.right);
        EXPECT_EQ(line.deviceBox.bottom, e.box.bottom);
    }
}

TEST_F(LinePositions, AFileWithOnePositionStopsTheLoading) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(project.c_str()));
    // The attribute is compared as text and the first match in document order is taken, which is
    // the second X line.
    pugi::xml_node line =
        doc.child("QsfProject").child("Data").child("Grid").find_child_by_attribute("Line", "index", "1");
    pugi::xml_node gpr = line.child("File");
    // Takes the second Position out of the line's first File, leaving only the start.
    gpr.remove_child(gpr.child("Position").next_sibling("Position"));
    ASSERT_TRUE(doc.save_file(project.c_str()));
    Load();
    EXPECT_DOUBLE_EQ(Line(0).localX.y, 5.0);
    EXPECT_EQ(Line(1).localX.unit, KTQ::eUnitNone) << "not loaded";
    EXPECT_EQ(Line(4).localX.x, 0.0);
    EXPECT_EQ(Line(4).localX.unit, KTQ::eUnitNone);
}

} // namespace
