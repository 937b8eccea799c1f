#include "E2eTest.h"

#include "harness/MessageBox.h"
#include "harness/Surveys.h"

#include "common/TempFolder.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

using BadInputTest = E2eTest;

TEST_F(BadInputTest, AMissingProjectFileIsReportedAndNothingIsWritten) {
    TempFolder folder;
    const std::string project = (folder.dir() / "nowhere" / "survey.qsf").string();
    KarvelProgram karvel(session);
    karvel.Start({project});
    const std::string message = ReadMessageAndAnswer(session, "Return");
    EXPECT_NE(message.find("Cannot open the file " + project + "."), std::string::npos) << message;
    const std::optional<int> exitCode = karvel.WaitForExit();
    ASSERT_TRUE(exitCode) << "the program did not end after the message";
    EXPECT_NE(*exitCode, 0) << "a start that failed ends as a success";
    EXPECT_FALSE(std::filesystem::exists(folder.dir() / "nowhere"));
}

// A project whose recordings are damaged on disk still opens; closing it changes no file.
TEST_F(BadInputTest, AProjectWithAMissingOrTruncatedRecordingOpensAndLosesNothing) {
    const struct {
        const char* name;
        bool remove; // else cut in the middle of a trace
    } cases[] = {{"missing", true}, {"truncated", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string project = MakeDemoSurvey(folder.dir());
        ASSERT_FALSE(project.empty());
        const std::filesystem::path damaged = folder.dir() / "demo" / "XLINE03.DT1";
        if (c.remove)
            std::filesystem::remove(damaged);
        else
            std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) / 2 + 77);
        const std::string projectBytes = ReadBytes(project);
        const std::string otherLine = ReadBytes(folder.dir() / "demo" / "YLINE02.DT1");
        KarvelProgram karvel(session);
        karvel.Start({project});
        // It asks whether to fix the project in the editor, once, naming the damaged line: not
        // now; then the demo's GPS advice.
        const std::string window = karvel.WaitForMainWindow(
            KarvelProgram::MainWindowPattern(project),
            {DeclineProcessing(),
             Message("QSF File errors.\nThe data files of these lines are missing or cannot be read:\n"
                     "XLINE03 (XLINE03.DT1: ",
                     "n"),
             DeclineGpsImport()});
        ASSERT_FALSE(window.empty()) << karvel.Output();
        const std::optional<int> exitCode = karvel.CloseMainWindow();
        ASSERT_TRUE(exitCode) << "the program did not end when its window was closed";
        EXPECT_EQ(*exitCode, 0) << karvel.Output();
        EXPECT_EQ(WithoutProgramBlock(ReadBytes(project)), WithoutProgramBlock(projectBytes));
        EXPECT_EQ(ReadBytes(folder.dir() / "demo" / "YLINE02.DT1"), otherLine);
    }
}

// Pipes in place of the settings file and of a line's GPS and position files: opening a pipe
// waits for a writer, so each of them held the program before its window came up.
TEST_F(BadInputTest, PipesInPlaceOfTheSettingsAndALinesFilesDoNotHoldTheProgram) {
    TempFolder folder;
    const std::string project = MakeDemoSurvey(folder.dir());
    ASSERT_FALSE(project.empty());
    for (const char* name : {"XLINE00.GPS", "XLINE00.CTP"}) {
        const std::filesystem::path file = folder.dir() / "demo" / name;
        std::filesystem::remove(file);
        ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    }
    KarvelProgram karvel(session);
    const std::filesystem::path settings = karvel.Home() / "data" / "Korvane" / "karvel";
    std::filesystem::create_directories(settings);
    ASSERT_EQ(mkfifo((settings / "kvl.ini").c_str(), 0600), 0);
    const std::string projectBytes = ReadBytes(project);
    karvel.Start({project});
    // The settings cannot be kept in a pipe, which the program says once, before its main window
    // (under the program file's name, whose boxes the harness knows by title only).
    const std::string window =
        karvel.WaitForMainWindow(KarvelProgram::MainWindowPattern(project),
                                 {Question{"karvel", "", "Return"}, DeclineProcessing(), DeclineGpsImport()});
    ASSERT_FALSE(window.empty()) << karvel.Output();
    const std::optional<int> exitCode = karvel.CloseMainWindow();
    ASSERT_TRUE(exitCode) << "the program did not end when its window was closed";
    EXPECT_EQ(*exitCode, 0) << karvel.Output();
    EXPECT_EQ(WithoutProgramBlock(ReadBytes(project)), WithoutProgramBlock(projectBytes));
    EXPECT_TRUE(std::filesystem::is_fifo(settings / "kvl.ini"));
}

} // namespace
