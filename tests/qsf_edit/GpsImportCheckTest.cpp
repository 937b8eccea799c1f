/*
 * Runs the GPS check through the command line and looks at the project file it leaves. ProjectView
 * parses that file directly with pugixml, apart from the editor's own ProjectDocument, and reduces
 * it to the file kinds of each line and the GPS switch. One test covers lines with usable
 * positions, including a second check of the same project; the other covers lines without any.
 */
#include "EditorRun.h"

#include "common/NmeaChecksum.h"

#include "platform/qsf_edit/EditorRegistry.h"

#include "common/TempHome.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Takes the sentence without its leading "$". A correct checksum matters here: the bad field has
// to be the reason a sentence is refused, not a damaged sentence.
std::string Sentence(const std::string& data) {
    return WithNmeaChecksum(data) + "\r\n";
}

// Reads the file once, on construction, so a new view is needed after each run of the editor. If
// the file cannot be read, the lookups find empty nodes and give an empty string or list, which
// fails the comparisons.
struct ProjectView {
    explicit ProjectView(const std::string& path) { loaded = xml.load_file(path.c_str()); }
    std::string EnableGps() const {
        return xml.child("QsfProject")
            .child("Karvel_Settings")
            .child("LocalWorld_Settings")
            .child("EnableGPS")
            .text()
            .get();
    }
    // Kinds of the files of each line, in order.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (pugi::xml_node line : xml.child("QsfProject").child("Data").child("Grid").children("Line")) {
            std::string text;
            // Each kind is followed by a space, the last one too, so a line with both files reads
            // "GPR GPS ".
            for (pugi::xml_node file : line.children("File"))
                text += std::string(file.attribute("type").value()) + " ";
            kinds.push_back(text);
        }
        return kinds;
    }
    pugi::xml_document xml;
    bool loaded = false;
};

// The real lines carry NMEA files beside them: the check registers each, once.
TEST(GpsImportCheck, TheFieldLinesGetTheirGpsFilesAndTheProgramsGpsModeIsOn) {
    // The home must exist before the first run: the editor inherits it, and the registry value
    // read below in the test process comes from the same store.
    const TempHome home;
    const FieldFolder folder;
    ASSERT_EQ(RunEditorProgram(FieldCreateArgs(folder)).exitCode, 0);
    // The starting point is five lines with a recording only, so the GPS entries found later can
    // come from the check alone.
    EXPECT_EQ(ProjectView(folder.Project()).Kinds(), std::vector<std::string>(5, "GPR "));

    EditorRun run = RunEditorProgram({"--check-gps", folder.Project()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("XLINEA0: 1240 of 1240 marked traces have a position fix; imported."),
              std::string::npos)
        << run.output;
    EXPECT_EQ(QsfEdit::EditorRegistry::Read("LAST_SAVE"), folder.Project());
    const ProjectView checked(folder.Project());
    EXPECT_EQ(checked.Kinds(), std::vector<std::string>(5, "GPR GPS "));
    EXPECT_EQ(checked.EnableGps(), "1");

    // The second check still succeeds and says that the files are known. The kinds must stay as
    // they were; a repeated import would show as "GPR GPS GPS ".
    run = RunEditorProgram({"--check-gps", folder.Project()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("(already imported)"), std::string::npos) << run.output;
    EXPECT_EQ(ProjectView(folder.Project()).Kinds(), std::vector<std::string>(5, "GPR GPS "));
}

// Without usable positions nothing is registered and the program's GPS mode goes off, which ends
// its import advice.
TEST(GpsImportCheck, FilesWithoutFixesAreLeftOutAndTheGpsModeGoesOff) {
    const TempHome home;
    const TempFolder folder;
    // X1 gets a .gps file without a usable fix and X2 gets none, so both reasons for leaving a
    // line out appear in one run. The file name is in lower case while the recording's is not, and
    // it still has to be found.
    WriteDt1(folder.dir() / "X1.DT1", 5, 64, 50.0);
    WriteDt1(folder.dir() / "X2.DT1", 5, 64, 50.0);
    // No fix yet, a "nan" latitude and an altitude of 1e20 m: what the program's readers refuse
    // is no fix either.
    std::ofstream(folder.dir() / "x1.gps")
        << "Trace #1 at position 0.00\r\n$GPGGA,101010.00,,,,,0,00,,,M,,M,,*66\r\n"
        << "Trace #2 at position 0.10\r\n"
        << Sentence("GPGGA,101011.00,nan,N,00944.160,E,1,08,0.9,1800.0,M,46.9,M,,")
        << "Trace #3 at position 0.20\r\n"
        << Sentence("GPGGA,101012.00,4624.960,N,00944.160,E,1,08,0.9,99999999999999999999,M,46.9,M,,");
    const std::string project = (folder.dir() / "survey.qsf").string();
    const EditorRun run = RunEditorProgram({"--create", folder.dir().string(), "--out", project, "--x-lines",
                                            "X1,X2", "--x-spacing", "1", "--trace-step", "0.1",
                                            "--separation", "0.1", "--frequency", "500", "--gps"});
    // Lines without positions are no error: the project is made and the exit code is 0.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("X1: the GPS file holds no position fix; not imported."), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("X2: no GPS file."), std::string::npos) << run.output;
    const ProjectView view(project);
    EXPECT_EQ(view.Kinds(), std::vector<std::string>(2, "GPR "));
    // The switch is written as "0"; a missing element would read as an empty string and fail.
    EXPECT_EQ(view.EnableGps(), "0");
}

} // namespace
