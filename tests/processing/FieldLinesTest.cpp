#include "karvel/data/CQsfGprDataFiles.h"
#include "karvel/data/ProcessedGridLine.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"

#include "common/FieldProject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Line = CProcessedGridLine;

// Every step on, background and gains estimated over the grid: each real line goes up to the
// slice level and the cross-section gain level.
TEST(FieldLines, EveryLevelOfEveryLine) {
    const FieldProject project;
    CQsfGprDataFiles files;
    ASSERT_EQ(files.LoadQsfXmlFile(project.projectPath().c_str()), 1);
    const char* const grids[] = {"isola", "cornino"};
    for (int grid = 0; grid < 2; ++grid) {
        SCOPED_TRACE(grids[grid]);
        CKVLDoc doc;
        SProcessParams& p = *doc.GetProcessParams();
        p.Dewow = p.BackgroundSubtraction = p.Migration = p.Envelope = true;
        p.AmplitudeEqualization = p.Gain = p.SliceProcessing = true;
        p.GPRVelocity = KTQ::SMeasure(0.1, KTQ::eMeterPerNanosecond);
        p.SliceResolution = KTQ::SMeasure(1.0, KTQ::eMeter);
        p.SliceThickness = KTQ::SMeasure(0.5, KTQ::eMeter);
        p.MaxSliceDepth = KTQ::SMeasure(10.0, KTQ::eMeter);
        CProcessedLineMng manager(&doc, &files, grid);
        CString error;
        ASSERT_TRUE(manager.LoadDataSet(project.projectPath().c_str(), error)) << error.GetString();
        // The lines of each direction lie in increasing across position, as the manager lists them.
        int x = 0;
        int y = 0;
        for (const FieldProject::Line& l : FieldProject::Lines()) {
            if (l.grid != grids[grid])
                continue;
            const bool alongX = l.type == 'X';
            CProcessedGridLine* line = manager.GetProcessedLine(alongX ? x++ : y++, alongX ? eXLine : eYLine);
            ASSERT_NE(line, nullptr) << l.name;
            int busy = 0;
            const BrixDataPtr* slices = line->GetProcessedData(Line::eSlice, busy);
            ASSERT_NE(slices, nullptr) << l.name;
            // One value per metre of line and per half metre of depth down to 10 m.
            EXPECT_EQ(slices->view.axis[0].last + 1, static_cast<int>(0.25 * l.traces + 0.5)) << l.name;
            EXPECT_EQ(slices->view.axis[1].last + 1, 20) << l.name;
            const BrixDataPtr* gained = line->GetProcessedData(Line::eSecGain, busy);
            ASSERT_NE(gained, nullptr) << l.name;
            EXPECT_EQ(gained->view.axis[0].last + 1, l.traces) << l.name;
        }
        EXPECT_TRUE(p.AutoGain.Valid);
    }
}

} // namespace
