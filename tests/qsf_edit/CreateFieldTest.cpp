/*
 * Runs the editor program on a folder of field recordings, then opens the project it wrote with
 * the program's own survey classes, so that writer and reader are checked against each other. The
 * expected lines stand in one table; each is looked up by type and index and compared in position,
 * direction and recording parameters. A slice is drawn last, which needs the temporary program
 * folder to be in place.
 */
#include "EditorRun.h"

#include "platform/qsf_edit/EditorRegistry.h"
#include "tools/survey-render/SurveyProject.h"

#include "common/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The program folder with the colour maps that slice drawing reads.
class ProgramFolder {
public:
    ProgramFolder() {
        const fs::path colmap = m_folder.dir() / "COLMAP";
        fs::create_directory(colmap);
        for (const char* name : {"jet.cmp", "bone.cmp"})
            fs::copy_file(fs::path(KARVEL_SOURCE_DIR) / "karvel/res/COLMAP" / name, colmap / name);
        setenv("KARVEL_PROGRAM_DIR", m_folder.dir().c_str(), 1);
    }
    // The body runs before m_folder is destroyed, so the variable is gone before the folder it
    // names.
    ~ProgramFolder() { unsetenv("KARVEL_PROGRAM_DIR"); }

private:
    TempFolder m_folder;
};

struct FieldLine {
    const char* name;
    ELineType type;
    // Counted from 0 within the line's own type, so XLINEA0 and YLINEA0 both have 0.
    int index;
    int traces;
    double start, end, cross; // along the line's axis and across it, m
};

// The real lines as the create command lays them out: X lines 20 m apart, Y lines 100 m apart
// from 100 m, XLINEA1 recorded backwards.
const FieldLine kLines[] = {
    {"XLINEA0", eXLine, 0, 1246, 0.0, 311.25, 0.0}, {"XLINEA1", eXLine, 1, 1227, 306.5, 0.0, 20.0},
    {"XLINEA2", eXLine, 2, 1089, 0.0, 272.0, 40.0}, {"YLINEA0", eYLine, 0, 195, 0.0, 48.5, 100.0},
    {"YLINEA1", eYLine, 1, 441, 0.0, 110.0, 200.0},
};

TEST(EditorCreate, FieldLinesByNameMakeAProjectThatTheProgramOpensAndSlices) {
    const TempHome home;
    const ProgramFolder program;
    const FieldFolder folder;
    const EditorRun run = RunEditorProgram(FieldCreateArgs(folder));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(QsfEdit::EditorRegistry::Read("NEW FILE"), folder.Project());
    EXPECT_EQ(QsfEdit::EditorRegistry::Read("LAST_SAVE"), folder.Project());

    SurveySettings settings;
    settings.cell = 1.0;
    settings.thickness = 0.5;
    settings.maxDepth = 5.0;
    SurveyProject project;
    std::string error;
    ASSERT_TRUE(project.Open(folder.Project(), settings, error)) << error;
    EXPECT_EQ(project.Lines().GetLineCount(eXLine), 3);
    EXPECT_EQ(project.Lines().GetLineCount(eYLine), 2);
    for (const FieldLine& expected : kLines) {
        SCOPED_TRACE(expected.name);
        const CProcessedGridLine* line = project.Lines().GetProcessedLine(expected.index, expected.type);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetTraceCount(), expected.traces);
        const KTQ::CQsfDataBlockInterface::SLineInfo info = line->GetLineInfo();
        EXPECT_STREQ(info.name.GetString(), expected.name);
        const double* c = info.coordinates; // start x, end x, start y, end y
        const bool alongX = expected.type == eXLine;
        EXPECT_DOUBLE_EQ(alongX ? c[0] : c[2], expected.start);
        // The length follows from the trace count at 0.25 m a step: the 1246 traces of XLINEA0
        // have 1245 gaps, and 1245 * 0.25 = 311.25 m.
        EXPECT_DOUBLE_EQ(alongX ? c[1] : c[3], expected.end);
        EXPECT_DOUBLE_EQ(alongX ? c[2] : c[0], expected.cross);
        // A backwards line has its first trace at the far end: XLINEA1 runs from 306.5 to 0, so it
        // alone must report itself reversed.
        EXPECT_EQ(line->IsReversed(), expected.start > expected.end);
        const CProcessedGridLine::SGPRParam& gpr = *line->GetGPRParam();
        EXPECT_EQ(gpr.samplesPerTrace, 1000);
        EXPECT_DOUBLE_EQ(gpr.timeZeroSample, 76.0);
        EXPECT_DOUBLE_EQ(gpr.samplingInterval.value, 0.4);
        EXPECT_DOUBLE_EQ(gpr.antennaSeparation.value, 1.0);
        EXPECT_DOUBLE_EQ(gpr.frequency, 100.0);
    }
    // Slice 0 is drawn next, so an empty list has to end the test here.
    ASSERT_GT(project.Lines().m_sliceList.GetSize(), 0);
    KTQCBitmap bitmap;
    ASSERT_TRUE(project.Slice().DrawSlice(0, &bitmap, nullptr));
    EXPECT_NE(bitmap.GetBitmap(), nullptr);
}

} // namespace
