/*
 * Checks that the data block built from the fixture project answers its queries as the file
 * describes. A hand-written table of lines, files and fiducials drives a walk over the
 * combinations of grid and line type, and further tests compare single records with literal
 * values. Lines are addressed by an index that counts only those matching a grid and a type, where
 * -1 stands for any, and the calls differ in the order of these arguments. FixtureBlock loads the
 * project anew for each test. The last tests read the example from the schema document and check
 * how a file's kind is recognised.
 */
#include "LoadedProject.h"
#include "SurveyFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using KTQ::CQsfDataBlockInterface;
using SFidComment = KTQ::CQsfDataBlock_V110::CDataFile::SFidComment;

// The fiducial texts stand in index order, and positions is only a count. A count of 0 also means
// that the block must hand out a null pointer for the records.
struct ExpectedFile {
    const char* name;
    const char* type;
    int samples;
    int traces;
    const char* settings;
    int positions;
    std::vector<const char*> fiducials;
};

// The row's place in fixtureLines is itself an expected value, the line's index in the whole
// project, so rows must keep the document's order. The number counts X and Y lines of a grid
// together: S-Y1 is the second Y line of grid 2 but has number 2, after S-Y0 and S-X0.
struct ExpectedLine {
    const char* name;
    ELineType type;
    int grid;
    int number; // among the lines of its grid; among all lines when in none
    std::vector<ExpectedFile> files;
};

// The fixture's lines in document order, written out by hand.
const std::vector<ExpectedLine> fixtureLines = {
    {"LOOSE0", eAnyLine, -1, 0, {{"loose/L0", "GPR", 64, 11, "A", 2, {}}}},
    {"N-X0", eXLine, 0, 0, {{"north/NX0", "GPR", 128, 201, "A", 2, {"N-X0 kerb"}}}},
    {"N-Y0", eYLine, 0, 1, {{"NY0", "gpr", 128, 121, "A", 2, {}}}},
    {"S-Y0", eYLine, 2, 0, {{"S-Y0", "GPR", 256, 161, "B", 0, {}}}},
    {"S-X0", eXLine, 2, 1, {{"S-X0_a", "GPR", 256, 40, "B", 2, {}}, {"S-X0_b", "GPR", 256, 41, "B", 2, {}}}},
    {"S-Y1",
     eYLine,
     2,
     2,
     {{"S-Y1_a", "GPR", 256, 80, "B", 2, {"S-Y1 a0"}},
      {"S-Y1_b", "GPR", 256, 81, "B", 3, {"S-Y1 b0", "S-Y1 b1", "S-Y1 b2"}},
      {"S-Y1_a", "GPS", 256, 80, "B", 0, {}}}},
    {"S-X1", eXLine, 2, 3, {{"S-X1", "GPR", 256, 81, "A", 0, {}}}},
    {"LOOSE1", eXLine, -1, 7, {}},
};

class FixtureBlock : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps GoogleTest from running the test body, which is why block()
    // can dereference the pointer without a check.
    void SetUp() override { ASSERT_TRUE(project.block) << project.error.GetString(); }

    KTQ::CQsfDataBlockInterface_V110& block() { return *project.block; }

    LoadedProject project{FixturePath()};
};

// Every grid (and "any grid") with every line type: counts, line records, addresses, files and
// fiducials agree with the hand-written table.
TEST_F(FixtureBlock, WalksEveryGridLineFileAndFiducial) {
    EXPECT_EQ(block().GetGridCount(), 3);
    for (int grid = -1; grid < block().GetGridCount(); ++grid) {
        for (const int type : {-1, 0, 2, 3}) {
            // Holds the project-wide indices of the lines that match the filter; a place in this
            // list is the index the block expects. For grid 2 and type 3 it is {3, 5}, so index 1
            // means row 5, S-Y1. For grid 1 it stays empty, and only the checks past the end run.
            std::vector<int> selected;
            for (int k = 0; k < static_cast<int>(fixtureLines.size()); ++k) {
                const ExpectedLine& e = fixtureLines[k];
                if ((grid == -1 || e.grid == grid) && (type == -1 || e.type == type))
                    selected.push_back(k);
            }
            SCOPED_TRACE("grid " + std::to_string(grid) + " type " + std::to_string(type));
            ASSERT_EQ(block().GetLineCount(grid, type), static_cast<int>(selected.size()));
            for (int i = 0; i < static_cast<int>(selected.size()); ++i) {
                const ExpectedLine& e = fixtureLines[selected[i]];
                SCOPED_TRACE(e.name);
                CQsfDataBlockInterface::SLineInfo info, same;
                // Both calls must find the same line although FindLineInfo takes the grid before
                // the type and GetLineInfo the type before the grid.
                ASSERT_TRUE(block().FindLineInfo(&info, i, grid, type, 0));
                ASSERT_EQ(block().GetLineInfo(&same, i, type, grid, 1), 1);
                EXPECT_STREQ(info.name, e.name);
                EXPECT_STREQ(same.name, e.name);
                EXPECT_EQ(info.type, e.type);
                EXPECT_EQ(info.grid, e.grid);
                EXPECT_EQ(info.line, e.number);

                // GetLineAddress writes its answer into its arguments, so it gets copies of the
                // loop variables. It returns the project-wide index and leaves the line's number
                // and its real grid behind, also when the question was for any grid.
                int line = i, lineType = type, lineGrid = grid;
                EXPECT_EQ(block().GetLineAddress(&line, &lineType, &lineGrid, 2), selected[i]);
                EXPECT_EQ(line, e.number);
                EXPECT_EQ(lineGrid, e.grid);

                ASSERT_EQ(block().GetFileCount(i, grid, type, 1), static_cast<int>(e.files.size()));
                for (int f = 0; f < static_cast<int>(e.files.size()); ++f) {
                    const ExpectedFile& ef = e.files[f];
                    CQsfDataBlockInterface::SFileInfo file;
                    ASSERT_TRUE(block().GetFileInfo(&file, f, i, type, grid, 1));
                    EXPECT_STREQ(file.name, ef.name);
                    EXPECT_STREQ(file.type, ef.type);
                    EXPECT_EQ(file.lineType, e.type);
                    EXPECT_EQ(file.samples, ef.samples);
                    EXPECT_EQ(file.traces, ef.traces);
                    EXPECT_EQ(file.format, 2);
                    ASSERT_NE(file.settings, nullptr);
                    EXPECT_STREQ(file.settings->id, ef.settings);
                    EXPECT_EQ(file.positionCount, ef.positions);
                    // The pointer must be null exactly when the table expects no positions.
                    EXPECT_EQ(file.positions == nullptr, ef.positions == 0);

                    const int count = static_cast<int>(ef.fiducials.size());
                    // Runs one past the last fiducial on purpose: that final call must fail, and
                    // for a file without fiducials it is the only one.
                    for (int n = 0; n <= count; ++n) {
                        SFidComment comment;
                        ASSERT_EQ(block().GetFidComment(&comment, grid, i, f, n, type, 0), n < count);
                        if (n < count) {
                            EXPECT_STREQ(comment.text, ef.fiducials[n]);
                        }
                    }
                }
                CQsfDataBlockInterface::SFileInfo none;
                EXPECT_FALSE(block().GetFileInfo(&none, static_cast<int>(e.files.size()), i, type, grid, 1));
            }
            // The first index behind the selection must find no line and count no files. With an
            // empty selection this is index 0.
            const int past = static_cast<int>(selected.size());
            CQsfDataBlockInterface::SLineInfo none;
            EXPECT_FALSE(block().FindLineInfo(&none, past, grid, type, 0));
            EXPECT_EQ(block().GetFileCount(past, grid, type, 1), 0);
        }
    }
}

// Grid 2, Y line 1 (S-Y1), its file 0 and its file 1's fiducial 0: every number differs, so an
// argument taken from the wrong place finds another record or none.
TEST_F(FixtureBlock, TakesEachCallsArgumentsInItsOwnOrder) {
    CQsfDataBlockInterface::SLineInfo line;
    ASSERT_TRUE(block().FindLineInfo(&line, 1, 2, 3, 0));
    EXPECT_STREQ(line.name, "S-Y1");
    ASSERT_TRUE(block().GetLineInfo(&line, 1, 3, 2, 1));
    EXPECT_STREQ(line.name, "S-Y1");
    EXPECT_EQ(block().GetLineCount(2, 3), 2);
    EXPECT_EQ(block().GetFileCount(1, 2, 3, 1), 3);

    CQsfDataBlockInterface::SFileInfo file;
    ASSERT_TRUE(block().GetFileInfo(&file, 0, 1, 3, 2, 1));
    EXPECT_STREQ(file.name, "S-Y1_a");
    // Files 0 and 2 of this line share the name S-Y1_a, so only the type tells that the right one
    // was found.
    ASSERT_TRUE(block().GetFileInfo(&file, 2, 1, 3, 2, 1));
    EXPECT_STREQ(file.type, "GPS");

    SFidComment comment;
    ASSERT_TRUE(block().GetFidComment(&comment, 2, 1, 1, 0, 3, 0));
    EXPECT_STREQ(comment.text, "S-Y1 b0");
    EXPECT_DOUBLE_EQ(comment.position, 3.5);
    ASSERT_TRUE(block().GetFidComment(&comment, 2, 1, 1, 2, 3, 0));
    EXPECT_STREQ(comment.text, "S-Y1 b2");

    // Index 1 among the Y lines goes in and number 2 among all lines of grid 2 comes out, while
    // the return value 5 is the place in the whole project.
    int lineIndex = 1, type = 3, grid = 2;
    EXPECT_EQ(block().GetLineAddress(&lineIndex, &type, &grid, 2), 5);
    EXPECT_EQ(lineIndex, 2);
    EXPECT_EQ(grid, 2);
    EXPECT_EQ(type, 3);
}

TEST_F(FixtureBlock, AddressesOutsideTheProjectFindNothing) {
    struct Address {
        int file, line, type, grid;
    };
    // Each row breaks one part of an address: a grid above or below the range, a type that no line
    // has, a negative line or file, file 3 of a line with three files, and grid 1, which exists
    // but holds no lines.
    const Address addresses[] = {
        {0, 0, -1, 3},  {0, 0, -1, -2}, {0, 0, 1, 0}, {0, 0, 4, -1},
        {0, -1, -1, 0}, {-1, 0, -1, 0}, {3, 1, 3, 2}, {0, 0, -1, 1},
    };
    for (const Address& a : addresses) {
        SCOPED_TRACE(std::to_string(a.file) + " " + std::to_string(a.line) + " " + std::to_string(a.type) +
                     " " + std::to_string(a.grid));
        CQsfDataBlockInterface::SFileInfo file;
        EXPECT_FALSE(block().GetFileInfo(&file, a.file, a.line, a.type, a.grid, 1));
        SFidComment comment;
        EXPECT_FALSE(block().GetFidComment(&comment, a.grid, a.line, a.file, 0, a.type, 0));
    }
    // These addresses are valid (N-X0, its first file and its fiducial), so the null target alone
    // must cause the refusal.
    EXPECT_FALSE(block().GetFileInfo(nullptr, 0, 0, -1, 0, 1));
    EXPECT_FALSE(block().FindLineInfo(nullptr, 0, 0, -1, 0));
    EXPECT_FALSE(block().GetFidComment(nullptr, 0, 0, 0, 0, -1, 0));
    EXPECT_EQ(block().GetLineCount(3, -1), 0);

    int line = 0, grid = 0;
    EXPECT_EQ(block().GetLineAddress(&line, nullptr, &grid, 1), -1);
    EXPECT_EQ(block().GetLineAddress(nullptr, nullptr, &grid, 2), -1);
    line = 2;
    EXPECT_EQ(block().GetLineAddress(&line, nullptr, &grid, 2), -1);
    EXPECT_EQ(line, 2) << "a failed call leaves the address alone";
    line = 5;
    grid = -1;
    EXPECT_EQ(block().GetLineAddress(&line, nullptr, &grid, 2), 5);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(grid, 2);
}

// The exact comparisons hold because the block passes these values on as written: an offset of 100
// ft stays 100 with the unit foot beside it. The grid index -1, which means any grid in line
// queries, names no record here.
TEST_F(FixtureBlock, GridRecordsCarryRotationOffsetAndName) {
    CQsfDataBlockInterface::SGridInfo grid;
    ASSERT_TRUE(block().GetGridInfo(&grid, 2));
    EXPECT_EQ(grid.rotation[0], 0.8);
    EXPECT_EQ(grid.rotation[1], 0.6);
    EXPECT_EQ(grid.offset[0], 100.0);
    EXPECT_EQ(grid.offset[1], 200.0);
    EXPECT_EQ(grid.offsetUnit, KTQ::eFoot);
    EXPECT_STREQ(grid.name, "South");
    ASSERT_TRUE(block().GetGridInfo(&grid, 0));
    EXPECT_EQ(grid.rotation[0], 1.0);
    EXPECT_EQ(grid.rotation[1], 0.0);
    EXPECT_EQ(grid.offset[0], 0.0);
    EXPECT_STREQ(grid.name, "North");
    EXPECT_FALSE(block().GetGridInfo(&grid, 3));
    EXPECT_FALSE(block().GetGridInfo(&grid, -1));
}

// Antennas come in metres whatever the position unit; the separation in the position unit.
TEST_F(FixtureBlock, SettingsBlocksAreSharedAndConvertedAsDocumented) {
    // The two files belong to different lines, S-Y0 and S-Y1, and both name settings "B". The
    // pointers are compared, not the contents, so a copy for each file would fail.
    CQsfDataBlockInterface::SFileInfo a, b;
    ASSERT_TRUE(block().GetFileInfo(&a, 0, 0, 3, 2, 1));
    ASSERT_TRUE(block().GetFileInfo(&b, 1, 1, 3, 2, 1));
    EXPECT_EQ(a.settings, b.settings) << "files naming one id share one block";

    const KTQ::CQsfSettingsBlock_V110& s = *a.settings;
    EXPECT_EQ(s.timeZeroSample, 12.5);
    EXPECT_DOUBLE_EQ(s.samplingInterval, 0.1);
    EXPECT_EQ(s.traceStep.value, 2.0);
    EXPECT_EQ(s.traceStep.unit, KTQ::eInch);
    EXPECT_EQ(s.frequency, 250.0);
    EXPECT_EQ(s.surveyMode, 1);
    EXPECT_EQ(s.positionUnit, KTQ::eCentimeter);
    EXPECT_DOUBLE_EQ(s.transmitter.y, -0.25);
    EXPECT_DOUBLE_EQ(s.receiver.y, 0.25);
    EXPECT_DOUBLE_EQ(s.receiver.z, 0.1);
    // The antennas lie 0.5 m apart in y and 0.1 m in z. In this block's centimetres that is 50 and
    // 10, so the result is about 50.99, not 0.51.
    EXPECT_NEAR(s.AntennaSeparation(s.transmitter, s.receiver), std::sqrt(50.0 * 50.0 + 10.0 * 10.0), 1e-9);

    CQsfDataBlockInterface::SFileInfo other;
    ASSERT_TRUE(block().GetFileInfo(&other, 0, 0, -1, 0, 1));
    EXPECT_NE(other.settings, a.settings);
    EXPECT_NEAR(other.settings->AntennaSeparation(other.settings->transmitter, other.settings->receiver),
                0.15, 1e-12);

    // Assignment takes a pointer to a block. The cast below gives the null that same pointer type,
    // so the same kind of assignment is tested with nothing to copy.
    KTQ::CQsfSettingsBlock_V110 copy;
    copy = a.settings;
    EXPECT_STREQ(copy.id, "B");
    EXPECT_EQ(copy.timeZeroSample, 12.5);
    copy = static_cast<const KTQ::CQsfSettingsBlock_V110*>(nullptr);
    EXPECT_STREQ(copy.id, "B") << "a null block changes nothing";
}

// The four coordinates are the x of both ends followed by the y of both ends. S-X0 therefore reads
// 0, 10, 5, 5: x runs along the line and y stays at 5.
TEST_F(FixtureBlock, LineCoordinatesArePlanningPointsInTheStartsUnit) {
    CQsfDataBlockInterface::SLineInfo line;
    ASSERT_TRUE(block().GetLineInfo(&line, 0, 2, 2, 1));
    EXPECT_STREQ(line.name, "S-X0");
    EXPECT_EQ(line.unit, KTQ::eFoot);
    EXPECT_DOUBLE_EQ(line.coordinates[0], 0.0);
    EXPECT_NEAR(line.coordinates[1], 10.0, 1e-12);
    EXPECT_DOUBLE_EQ(line.coordinates[2], 5.0) << "the third coordinate is an X line's y";
    EXPECT_NEAR(line.coordinates[3], 5.0, 1e-12);
    ASSERT_TRUE(block().GetLineInfo(&line, 1, 3, 2, 1));
    EXPECT_DOUBLE_EQ(line.coordinates[0], 2.0) << "the first coordinate is a Y line's x";
}

TEST_F(FixtureBlock, PositionRecordsStayPutWhileTheBlockLives) {
    CQsfDataBlockInterface::SFileInfo first, again;
    ASSERT_TRUE(block().GetFileInfo(&first, 1, 1, 3, 2, 1));
    ASSERT_EQ(first.positionCount, 3);
    EXPECT_EQ(first.positions[1].y, 2.0);
    EXPECT_EQ(first.positions[1].fraction, 0.5);
    EXPECT_EQ(first.positions[2].unit, KTQ::eMeter);
    ASSERT_TRUE(block().GetFileInfo(&again, 1, 5, -1, -1, 1));
    EXPECT_EQ(again.positions, first.positions);

    // The unit belongs to each position record: this file's first is in feet, while the last one
    // of S-Y1_b is in metres.
    ASSERT_TRUE(block().GetFileInfo(&first, 0, 0, 2, 2, 1));
    ASSERT_EQ(first.positionCount, 2);
    EXPECT_EQ(first.positions[0].z, 0.5);
    EXPECT_EQ(first.positions[0].unit, KTQ::eFoot);
}

// The schema document's example reads as the survey it describes.
TEST(DataBlock, ReadsTheDocumentedExample) {
    // The XML is cut out of the README, so an edit to the example there can break this test. The
    // offset 7 is the length of the opening fence with its line break; searching for the closing
    // fence from behind it keeps the opening one from being found again.
    const SurveyFolder survey(SurveyFolder::smallOptions());
    const std::string readme = readText(std::filesystem::path(KARVEL_SOURCE_DIR) / "platform/qsf3/README.md");
    const auto begin = readme.find("```xml\n");
    ASSERT_NE(begin, std::string::npos);
    const auto end = readme.find("```", begin + 7);
    std::ofstream(survey.path("example.qsf")) << readme.substr(begin + 7, end - begin - 7);

    const LoadedProject project(survey.path("example.qsf").string());
    ASSERT_TRUE(project.block) << project.error.GetString();
    auto& block = *project.block;
    EXPECT_EQ(block.GetLineCount(0, 2), 1);
    ASSERT_EQ(block.GetFileCount(0, 0, 3, 1), 3);
    CQsfDataBlockInterface::SFileInfo file;
    ASSERT_TRUE(block.GetFileInfo(&file, 1, 0, 3, 0, 1));
    EXPECT_STREQ(file.name, "YLINE00_B");
    EXPECT_EQ(file.settings->timeZeroSample, 38.0);
    SFidComment comment;
    ASSERT_TRUE(block.GetFidComment(&comment, 0, 0, 1, 0, 3, 0));
    EXPECT_STREQ(comment.text, "Kerb");
}

// The whole word must match, so "GPR2" is refused. An empty kind and a null pointer are answered
// with false.
TEST(DataBlock, IsGprDataComparesTheKindWithoutCase) {
    const struct {
        const char* type;
        bool gpr;
    } cases[] = {{"GPR", true},  {"gpr", true},   {"Gpr", true}, {"GPS", false},
                 {"CTP", false}, {"GPR2", false}, {"", false},   {nullptr, false}};
    for (const auto& c : cases)
        EXPECT_EQ(KTQ::CQsfDataBlockInterface_V110::IsGPRData(c.type), c.gpr) << (c.type ? c.type : "null");
}

} // namespace
