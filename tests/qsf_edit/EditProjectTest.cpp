/*
 * Creates a small project through the editor, changes it with --edit and reads it back to see what
 * changed and what did not. The fixture makes the project and clears the LAST_SAVE registry value,
 * so a value found later comes from the edit under test. Successful edits are checked through
 * ProjectDocument and ProjectEditor; refused or empty ones by comparing the file's bytes before
 * and after.
 */
#include "EditorRun.h"

#include "platform/qsf_edit/EditorRegistry.h"
#include "platform/qsf_edit/ProjectDocument.h"
#include "platform/qsf_edit/ProjectEditor.h"

#include "common/TempHome.h"
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using QsfEdit::ProjectDocument;
using QsfEdit::ProjectEditor;
using QsfEdit::SLineRow;

// Two X lines of 11 traces 0.5 m apart (5 m long) and one Y line, created through the program.
class EditFixture : public ::testing::Test {
protected:
    void SetUp() override {
        WriteDt1(m_folder.dir() / "X1.DT1", 11, 64, 50.0);
        WriteDt1(m_folder.dir() / "X2.DT1", 11, 64, 50.0);
        // The Y line has 21 traces and so 20 gaps of 0.5 m, which makes it 10 m long, twice the X
        // lines.
        WriteDt1(m_folder.dir() / "Y1.DT1", 21, 64, 50.0);
        // The spacing of 2 puts X1 at 0 and X2 at 2, the positions that the edit cases start from.
        // --overwrite lets a test call SetUp again to get a fresh project over the old one.
        const EditorRun run =
            RunEditorProgram({"--create", m_folder.dir().string(), "--out", Project(), "--x-lines", "X*",
                              "--y-lines", "Y1", "--x-spacing", "2", "--trace-step", "0.5", "--separation",
                              "0.2", "--frequency", "250", "--overwrite"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The program deletes it before it starts the editor.
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, QsfEdit::EditorRegistry::kKey, 0, KEY_ALL_ACCESS, &key),
                  ERROR_SUCCESS);
        RegDeleteValue(key, QsfEdit::EditorRegistry::kLastSave);
        RegCloseKey(key);
    }

    std::string Project() const { return (m_folder.dir() / "survey.qsf").string(); }

    // Reads the file anew on every call, so the rows show what was saved. They come in the order
    // X1, X2, Y1.
    std::vector<SLineRow> Lines() const {
        ProjectDocument project;
        std::string error;
        EXPECT_TRUE(project.Load(Project(), error)) << error;
        return ProjectEditor::Lines(project, 0);
    }

    // Takes the options by value because it puts --edit and the project's path in front of them.
    EditorRun Edit(std::vector<std::string> options) const {
        options.insert(options.begin(), {"--edit", Project()});
        return RunEditorProgram(options);
    }

    const TempHome m_home;
    const TempFolder m_folder;
};

TEST_F(EditFixture, LinePositionsDirectionsAndLayoutsChange) {
    struct Expected {
        char type;
        // The position across the line's axis and the start along it, in metres. For an X line,
        // across is a y coordinate.
        double across, from;
        bool reversed;
    };
    struct Case {
        const char* name;
        std::vector<std::string> options;
        Expected x1, x2, y1;
    };
    // Each case lists all three lines, so a line that the options do not mention is checked to
    // have stayed put. A new start of 10 with a spacing of 3 puts X1 at 10 and X2 at 13; a new Y
    // start alone leaves the X lines at 0 and 2. The pattern x[2-9] finds X2 in spite of its lower
    // case. X1 keeps its place in the list when it becomes a Y line.
    const Case cases[] = {
        {"one line moved and reversed",
         {"--line", "X2:across=7.5,from=1,direction=reversed"},
         {'X', 0, 0, false},
         {'X', 7.5, 1, true},
         {'Y', 0, 0, false}},
        {"X lines laid out again",
         {"--x-spacing", "3", "--x-start", "10"},
         {'X', 10, 0, false},
         {'X', 13, 0, false},
         {'Y', 0, 0, false}},
        {"Y lines moved, X lines turned",
         {"--y-start", "4", "--reverse", "X1,X2"},
         {'X', 0, 0, true},
         {'X', 2, 0, true},
         {'Y', 4, 0, false}},
        {"lines turned by a pattern",
         {"--reverse", "x[2-9],Y*"},
         {'X', 0, 0, false},
         {'X', 2, 0, true},
         {'Y', 0, 0, true}},
        {"a line becomes a Y line",
         {"--line", "X1:type=Y,across=6"},
         {'Y', 6, 0, false},
         {'X', 2, 0, false},
         {'Y', 0, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the unedited project, since the edits would otherwise add up. This also
        // removes LAST_SAVE again, so the check below sees what this edit wrote and not what the
        // case before it left.
        SetUp();
        const EditorRun run = Edit(c.options);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(QsfEdit::EditorRegistry::Read("LAST_SAVE"), Project());
        const std::vector<SLineRow> rows = Lines();
        ASSERT_EQ(rows.size(), 3u);
        for (size_t i = 0; i < rows.size(); ++i) {
            // The rows keep the order in which the lines were created, so the index decides which
            // expectation applies, even for a line whose type has changed.
            const Expected& e = i == 0 ? c.x1 : i == 1 ? c.x2 : c.y1;
            SCOPED_TRACE(rows[i].name);
            EXPECT_EQ(rows[i].place.type, e.type);
            EXPECT_DOUBLE_EQ(rows[i].place.across, e.across);
            EXPECT_DOUBLE_EQ(rows[i].place.from, e.from);
            EXPECT_EQ(rows[i].place.reversed, e.reversed);
        }
    }
}

TEST_F(EditFixture, GridParametersChange) {
    const EditorRun run =
        Edit({"--trace-step", "0.25", "--rotation", "90", "--offset", "100,200", "--separation", "0.5",
              "--frequency", "500", "--time-zero", "12.5", "--velocity", "0.08", "--grid-name", "Car park"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ProjectDocument project;
    std::string error;
    ASSERT_TRUE(project.Load(Project(), error)) << error;
    const QsfEdit::SGridParameters p = ProjectEditor::Parameters(project, 0);
    EXPECT_EQ(*p.name, "Car park");
    // The angle is compared with a small tolerance; the other numbers must match as doubles.
    EXPECT_NEAR(*p.rotationDegrees, 90.0, 1e-9);
    EXPECT_DOUBLE_EQ(*p.offsetX, 100.0);
    EXPECT_DOUBLE_EQ(*p.offsetY, 200.0);
    EXPECT_DOUBLE_EQ(*p.traceStep, 0.25);
    EXPECT_DOUBLE_EQ(*p.separation, 0.5);
    EXPECT_DOUBLE_EQ(*p.frequencyMHz, 500.0);
    EXPECT_DOUBLE_EQ(*p.timeZeroSample, 12.5);
    EXPECT_DOUBLE_EQ(*p.velocity, 0.08);
    // A new trace step makes every line shorter: 10 gaps of 0.25 m.
    for (const SLineRow& row : ProjectEditor::Lines(project, 0)) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(row.step, 0.25);
    }
    // The first Line element is X1, which starts at 0 and runs along x, so its stored end must
    // move from 5 m to 2.5 m. Changing the step without the end would leave the two in conflict.
    const pugi::xml_node x1 = project.Grid(0).child("Line");
    EXPECT_DOUBLE_EQ(x1.child("End").attribute("x").as_double(), 2.5);
    EXPECT_STREQ(project.Root()
                     .child("Karvel_Settings")
                     .child("Processing")
                     .child("GPRVelocity")
                     .attribute("units")
                     .value(),
                 "m/ns");
}

// The time zero of single lines, the sampling interval and the date are corrected after
// creating: a line gets a settings block of its own; one that no line uses any more goes.
TEST_F(EditFixture, CorrectsTheTimeZeroOfSingleLinesTheSamplingAndTheDate) {
    const std::string zeros = m_folder.Write("zeros.txt", "X1 12\n");
    // Three sources at once: X1 takes 12 from the file, Y1 takes 14.5 from the pattern Y?, and X2
    // is left with the general 10. The window of 64 ns over 64 samples makes the sampling interval
    // 1 ns, where the 50 ns of the recordings gave 0.78125 ns.
    EditorRun run = Edit({"--time-zero", "10", "--time-zero-file", zeros, "--time-zero-line", "Y?=14.5",
                          "--time-window", "64", "--date", "2019-07-14"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Returns the time zero of each line and the number of Settings blocks, and checks on the way
    // that the date and the sampling interval are right. It is called after both edits, so the
    // second edit must leave those two values alone.
    const auto zerosOf = [&] {
        ProjectDocument project;
        std::string error;
        EXPECT_TRUE(project.Load(Project(), error)) << error;
        std::vector<double> zero;
        for (const SLineRow& row : ProjectEditor::Lines(project, 0))
            zero.push_back(row.timeZeroSample);
        EXPECT_EQ(project.SurveyDate(), "2019-07-14");
        EXPECT_DOUBLE_EQ(*ProjectEditor::Parameters(project, 0).samplingIntervalNs, 1.0);
        return std::pair{zero, std::distance(project.Data().children("Settings").begin(),
                                             project.Data().children("Settings").end())};
    };
    auto [zero, blocks] = zerosOf();
    EXPECT_EQ(zero, (std::vector<double>{12.0, 10.0, 14.5}));
    // One block for each different time zero: 12, 10 and 14.5.
    EXPECT_EQ(blocks, 3);
    // X1 back to the others' time zero: it takes their block, and its own goes.
    run = Edit({"--time-zero-line", "x1=10"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::tie(zero, blocks) = zerosOf();
    EXPECT_EQ(zero, (std::vector<double>{10.0, 10.0, 14.5}));
    // X1 and X2 now share the block for 10, and Y1 keeps its own for 14.5.
    EXPECT_EQ(blocks, 2);
    // Given a project file in place of a folder, --list prints what the project holds.
    const EditorRun listed = RunEditorProgram({"--list", Project()});
    EXPECT_NE(listed.output.find("Survey date 2019-07-14"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("sampling interval 1 ns"), std::string::npos) << listed.output;
}

TEST_F(EditFixture, RefusedEditsLeaveTheFileAsItWas) {
    const std::string before = ReadFile(Project());
    struct Case {
        const char* name;
        std::vector<std::string> options;
        const char* message;
    };
    // All cases run on the project from one SetUp, which works because a refused edit must leave
    // nothing to undo. The time zeros of 65 lie just past the 64 samples, and 2019-02-30 has the
    // right form but is no day of the calendar.
    const Case cases[] = {
        {"unknown line", {"--line", "Z9:across=1"}, "no X or Y line named"},
        {"pattern of no line", {"--forward", "Z*"}, "no X or Y line that matches \"Z*\""},
        {"no such grid", {"--grid", "2", "--rotation", "5"}, "no grid 2"},
        {"zero spacing", {"--x-spacing", "0"}, "--x-spacing: 0 is outside"},
        {"time zero beyond the trace", {"--time-zero", "65"}, "sample 65 lies beyond the 64 samples"},
        {"velocity of light in m/s", {"--velocity", "3e8"}, "--velocity: 3e+08 is outside"},
        {"date that is none", {"--date", "2019-02-30"}, "is not a date"},
        {"line time zero beyond the trace", {"--time-zero-line", "X2=65"}, "time zero 65 of X2 lies outside"},
        {"line time zero of no line", {"--time-zero-line", "Z*=3"}, "\"Z*\" matches no line of the grid"},
        {"time-zero file that is none", {"--time-zero-file", "/nonexistent/zeros"}, "cannot be read"},
        {"bad line key", {"--line", "X1:colour=red"}, "is not one of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EditorRun run = Edit(c.options);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // Compared after every case, so a change is reported under the case that made it.
        EXPECT_EQ(ReadFile(Project()), before);
    }
    // One check after the loop is enough: SetUp removed the value, so a save by any of the cases
    // would show here.
    EXPECT_EQ(QsfEdit::EditorRegistry::Read("LAST_SAVE"), "");
}

TEST_F(EditFixture, AReadOnlyProjectIsReportedAndKept) {
    const std::string before = ReadFile(Project());
    // This takes the write permission from the file but not from its folder. Renaming a new file
    // over the project would still work, so the bytes are compared below as well as the message.
    chmod(Project().c_str(), 0444);
    const EditorRun run = Edit({"--rotation", "30"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("read-only"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(Project()), before);
    EXPECT_EQ(QsfEdit::EditorRegistry::Read("LAST_SAVE"), "");
}

TEST_F(EditFixture, NothingToChangeWritesNothing) {
    const std::string before = ReadFile(Project());
    // X1 already lies at 0, so the option is valid but changes no value. The editor must count
    // that as success and say so.
    const EditorRun run = Edit({"--line", "X1:across=0"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("Nothing to change"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(Project()), before);
}

} // namespace
