/*
 * Creates grids from folders of recordings through the editor's command line and reads the saved
 * projects back with ProjectDocument and ProjectEditor. The tests follow which value wins when
 * several sources give one, which lines count as reversed, and which files are kept out of a grid.
 * Both the printed report and the saved project are checked, because the report is what tells the
 * user where a value came from or why a file was dropped.
 */
#include "EditorRun.h"

#include "platform/qsf_edit/ProjectDocument.h"
#include "platform/qsf_edit/ProjectEditor.h"

#include "common/TempHome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class ZigZagFolder {
public:
    explicit ZigZagFolder(int lines) {
        fs::create_directory(Data());
        for (int i = 0; i < lines; ++i)
            WriteRecordedLine(Data(), i);
    }
    fs::path Data() const { return m_folder.dir() / "data"; }
    // The path the editor chooses when --create is given no --out: the folder's own name with
    // .qsf, inside that folder.
    std::string Project() const { return (Data() / "data.qsf").string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        return m_folder.Write(name, text);
    }

private:
    TempFolder m_folder;
};

// Gives an empty string when an element on the path is missing, since pugixml lets child() and
// text() be called on a null node. A test can therefore compare with "" for a project without GPS
// import.
std::string EnableGps(const QsfEdit::ProjectDocument& project) {
    return project.Root()
        .child("Karvel_Settings")
        .child("LocalWorld_Settings")
        .child("EnableGPS")
        .text()
        .get();
}

// One command naming only the line pattern, the spacing and the reversed lines makes the
// project whose values match the recordings; --list of the folder shows the same without
// writing anything.
TEST(EditorGrid, OneCommandMakesAZigZagGridWithPerLineTimeZero) {
    const TempHome home;
    const ZigZagFolder folder(6);
    // The file takes a name or a pattern and a sample on each line, parted by spaces or a tab; the
    // # line and the blank line are there to be skipped. XLINE002 matches the pattern here and is
    // also named on the command line, which makes the two sources compete.
    const std::string zeros =
        folder.Write("zeros.txt", "# line  sample\nXLINE00[0-2] 64\n\nXLINE003\t62.5\n");
    const std::vector<std::string> options = {
        "--x-lines",   "XLINE*", "--x-spacing",      "0.5", "--reverse-every",  "odd",
        "--time-zero", "63",     "--time-zero-file", zeros, "--time-zero-line", "XLINE002=61"};
    std::vector<std::string> list = {"--list", folder.Data().string()};
    list.insert(list.end(), options.begin(), options.end());
    const EditorRun preview = RunEditorProgram(list);
    EXPECT_EQ(preview.exitCode, 0) << preview.output;
    // This has to be checked before the create run below, which writes the very file whose absence
    // shows that --list only previews.
    EXPECT_FALSE(fs::exists(folder.Project()));
    std::vector<std::string> create = {"--create", folder.Data().string()};
    create.insert(create.end(), options.begin(), options.end());
    const EditorRun run = RunEditorProgram(create);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The preview and the real run must report the same values with the same sources, so one list
    // of texts serves both.
    for (const EditorRun* shown : {&preview, &run}) {
        for (const char* said : {"samples per trace   425             (.HD files)",
                                 "sampling interval   0.8 ns          (.HD files)",
                                 "time window         340 ns          (.HD files)",
                                 "date                2019-07-14      (.HD files)",
                                 "time zero           sample 61       (command line; XLINE002)",
                                 "time zero           sample 62.5     (time-zero file; XLINE003)",
                                 "time zero           sample 63       (command line; XLINE004, XLINE005)",
                                 "time zero           sample 64       (time-zero file; XLINE000, XLINE001)",
                                 "differs from the trace header's in XLINE000 (340 ns against 800 ns)"})
            EXPECT_NE(shown->output.find(said), std::string::npos) << said << "\n" << shown->output;
    }
    EXPECT_NE(run.output.find("GPS import (the lines have .GPS files)"), std::string::npos) << run.output;

    QsfEdit::ProjectDocument project;
    std::string error;
    ASSERT_TRUE(project.Load(folder.Project(), error)) << error;
    EXPECT_EQ(project.SurveyDate(), "2019-07-14");
    EXPECT_EQ(EnableGps(project), "1");
    const QsfEdit::SGridParameters p = QsfEdit::ProjectEditor::Parameters(project, 0);
    // The .HD files' 340 ns over 425 samples give 0.8 ns. The trace header's 800 ns would give
    // about 1.88 ns, so this also shows which source won.
    EXPECT_DOUBLE_EQ(*p.samplingIntervalNs, 0.8);
    EXPECT_DOUBLE_EQ(*p.frequencyMHz, 100.0);
    EXPECT_DOUBLE_EQ(*p.traceStep, 0.25);
    // The most specific source wins: --time-zero-line, then the file, then --time-zero. XLINE002
    // gets 61 although the file's pattern gives it 64, XLINE003 gets 62.5 from the file, and
    // XLINE004 and XLINE005 fall back to 63.
    const double zero[] = {64, 64, 61, 62.5, 63, 63};
    const auto rows = QsfEdit::ProjectEditor::Lines(project, 0);
    ASSERT_EQ(rows.size(), 6u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        // With "odd" the lines at index 1, 3 and 5 are reversed, so the first line runs forward.
        EXPECT_EQ(rows[i].place.reversed, i % 2 == 1);
        EXPECT_DOUBLE_EQ(rows[i].timeZeroSample, zero[i]);
        EXPECT_EQ(rows[i].samples, 425);
        EXPECT_EQ(rows[i].traces, 12);
        EXPECT_DOUBLE_EQ(rows[i].place.across, 0.5 * i);
    }
}

// The reversed lines by a pattern, "even" lines, and the GPS default switched off.
TEST(EditorGrid, ReversedLinesByPatternOrEverySecondAndGpsOnRequest) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::vector<bool> reversed;
        const char* gps;
    };
    // The names run from XLINE000 to XLINE003. The pattern's last place takes an odd digit, which
    // picks 001 and 003; the list mixes a plain name in lower case with a pattern, so names must
    // match whatever their case; "even" starts with the first line.
    const Case cases[] = {
        {"pattern", {"--reverse", "XLINE??[13579]"}, {false, true, false, true}, "1"},
        {"list and pattern", {"--reverse", "xline000,XLINE00[3]"}, {true, false, false, true}, "1"},
        {"even, GPS not imported", {"--reverse-every", "even", "--no-gps"}, {true, false, true, false}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempHome home;
        const ZigZagFolder folder(4);
        std::vector<std::string> args = {"--create", folder.Data().string(), "--x-lines",
                                         "XLINE*",   "--x-spacing",          "1"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const EditorRun run = RunEditorProgram(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        QsfEdit::ProjectDocument project;
        std::string error;
        ASSERT_TRUE(project.Load(folder.Project(), error)) << error;
        EXPECT_EQ(EnableGps(project), c.gps);
        const auto rows = QsfEdit::ProjectEditor::Lines(project, 0);
        // The sizes must agree before the loop uses one index for both lists.
        ASSERT_EQ(rows.size(), c.reversed.size());
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].place.reversed, c.reversed[i]) << rows[i].name;
    }
}

// A pipe found or named as a recording does not block; a file whose name a project cannot hold
// is left out and named; the project is well-formed XML.
TEST(EditorGrid, FilesThatCannotBeLinesAreLeftOutAndNamed) {
    const TempHome home;
    const TempFolder folder;
    WriteDt1(folder.dir() / "X1.DT1", 5, 64, 50.0);
    WriteDt1(folder.dir() / "X2.DT1", 5, 64, 50.0);
    WriteDt1(folder.dir() / "C:X3.DT1", 5, 64, 50.0);
    WriteDt1(folder.dir() / "X\xE9.DT1", 5, 64, 50.0); // Latin-1
    // Opening a pipe for reading waits until something opens it for writing, and nothing here
    // does. The editor must therefore look at the file's type before it opens it, or this test
    // would hang.
    ASSERT_EQ(mkfifo((folder.dir() / "X4.DT1").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((folder.dir() / "X1.GPS").c_str(), 0644), 0);
    const std::string project = (folder.dir() / "survey.qsf").string();
    const std::vector<std::string> common = {"--out",        project, "--x-spacing",  "1",
                                             "--trace-step", "0.1",   "--separation", "0.2",
                                             "--frequency",  "250"};
    // The pattern takes in all five recordings, so a file that cannot be a line is dropped with a
    // notice and the run still succeeds.
    std::vector<std::string> args = {"--create", folder.dir().string(), "--x-lines", "*", "--gps"};
    args.insert(args.end(), common.begin(), common.end());
    const EditorRun run = RunEditorProgram(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* said :
         {"Left out: C:X3.DT1 (its name holds ':' or '\\'",
          "Left out: X\\xE9.DT1 (its name is not UTF-8 text", "Left out: X4.DT1 (it is not a regular file",
          "X1: the GPS file", "is not a regular file; not imported."})
        EXPECT_NE(run.output.find(said), std::string::npos) << said << "\n" << run.output;
    // The check inside is EXPECT_TRUE because a fatal ASSERT returns without a value, which a
    // lambda that returns the rows cannot do.
    const auto rows = [&] {
        QsfEdit::ProjectDocument saved;
        std::string error;
        EXPECT_TRUE(saved.Load(project, error)) << error;
        return QsfEdit::ProjectEditor::Lines(saved, 0);
    }();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "X1");
    EXPECT_EQ(rows[1].name, "X2");
    // xmllint exits with 0 only if the file parses; --noout keeps it from printing the document.
    // The tool must be installed where the tests run.
    EXPECT_EQ(std::system(("xmllint --noout '" + project + "'").c_str()), 0);

    // Named: refused with the reason, without blocking.
    args = {"--create", folder.dir().string(), "--x-lines", "X1,X4", "--overwrite"};
    args.insert(args.end(), common.begin(), common.end());
    // The project from the first run still exists, so --overwrite is needed for the refusal to be
    // about X4 and not about that file. Asking for a recording by name makes its failure an error,
    // where the pattern above merely left it out.
    const EditorRun named = RunEditorProgram(args);
    EXPECT_EQ(named.exitCode, 1);
    EXPECT_NE(named.output.find("The recording \"X4\" cannot be a line: X4.DT1: it is not a regular file"),
              std::string::npos)
        << named.output;
}

} // namespace
