// Where the keyboard goes after what the program shows on its own (a message that came while it
// drew, a menu left with Escape, the help's failure), and what it writes where: a processed
// project reopened on a full disk, help without a PDF viewer.

#include "E2eTest.h"

#include "harness/Menus.h"
#include "harness/ScreenRegion.h"
#include "harness/Surveys.h"

#include "common/TempFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

using KeyboardAfterBoxesTest = E2eTest;

// Every file of the folder with its size and time: what a run changed there.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> FolderState(const fs::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> state;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            state[entry.path().filename().string()] = {entry.file_size(), entry.last_write_time()};
    return state;
}

// Page Down in the active view steps to the next slice: the main window's picture changes.
bool PageDownReachesTheView(const XSession& session, KarvelProgram& karvel, const std::string& main) {
    EXPECT_TRUE(karvel.WaitUntilIdle());
    session.MoveMouse(0, 0);
    const DecodedImage before = session.WindowShot(main);
    session.Key({"Next"});
    EXPECT_TRUE(karvel.WaitUntilIdle());
    return session
        .WaitForWindowShot(
            main,
            [&](const DecodedImage& shot) {
                return ShareChanged(before, shot, ScreenRegion::Whole(shot)) > 0.01;
            },
            20s)
        .second;
}

// A project processed once and reopened where its level cache cannot be written (every file may
// grow to half the size of a line's recording): the views draw the levels made anew, the message
// that the cache stopped comes once, after the drawing (from inside it the program used to free
// the picture it was drawing), and the keyboard is back in the active view after it. The
// program's own folder is not written.
TEST_F(KeyboardAfterBoxesTest, AProcessedProjectReopensOnAFullDiskWithOneMessage) {
    TempFolder folder;
    const std::string project = GenerateSurvey(folder.dir(), "full");
    ASSERT_FALSE(project.empty());
    const fs::path programFolder = KarvelProgram::ProgramFolder();
    const auto programFiles = FolderState(programFolder);
    {
        KarvelProgram karvel(session);
        karvel.Start({project});
        const std::string main =
            karvel.WaitForMainWindow(KarvelProgram::MainWindowPattern(project), {AcceptProcessing()});
        ASSERT_FALSE(main.empty()) << karvel.Output();
        const std::optional<int> exitCode = karvel.CloseMainWindow();
        ASSERT_TRUE(exitCode);
        ASSERT_EQ(*exitCode, 0) << karvel.Output();
    }
    // The levels must be made again.
    fs::remove_all(folder.dir() / "temp");
    std::uintmax_t smallest = UINTMAX_MAX;
    for (const auto& entry : fs::directory_iterator(folder.dir()))
        if (entry.path().extension() == ".DT1")
            smallest = std::min(smallest, entry.file_size());
    ASSERT_NE(smallest, UINTMAX_MAX);

    KarvelProgram karvel(session);
    karvel.fileSizeLimit = smallest / 2;
    karvel.Start({project});
    const std::string main = karvel.WaitForMainWindow(KarvelProgram::MainWindowPattern(project),
                                                      {Message("cannot write its processed data", "Return")});
    ASSERT_FALSE(main.empty()) << karvel.Output();
    EXPECT_TRUE(PageDownReachesTheView(session, karvel, main))
        << "Page Down after the message changed nothing";
    const std::optional<int> exitCode = karvel.CloseMainWindow();
    ASSERT_TRUE(exitCode);
    EXPECT_EQ(*exitCode, 0) << karvel.Output();
    EXPECT_TRUE(FolderState(programFolder) == programFiles) << "the program wrote into " << programFolder;
}

// A menu opened with Alt and its letter and left with Escape, and the menu bar alone: the view's
// keys reach the view again at once.
TEST_F(KeyboardAfterBoxesTest, AMenuLeftWithEscapeGivesTheKeysBackToTheView) {
    TempFolder folder;
    const std::string project = GenerateSurvey(folder.dir(), "menu");
    ASSERT_FALSE(project.empty());
    KarvelProgram karvel(session);
    karvel.Start({project});
    const std::string main =
        karvel.WaitForMainWindow(KarvelProgram::MainWindowPattern(project), {AcceptProcessing()});
    ASSERT_FALSE(main.empty()) << karvel.Output();

    session.Key({"alt+f"});
    ASSERT_TRUE(WaitForPopup(session, true)) << "Alt+F opened no menu";
    session.Key({"Escape"});
    ASSERT_TRUE(WaitForPopup(session, false)) << "Escape did not close the menu";
    EXPECT_TRUE(PageDownReachesTheView(session, karvel, main)) << "Page Down after the menu changed nothing";

    EXPECT_EQ(karvel.CloseMainWindow(), std::optional<int>(0)) << karvel.Output();
}

// F1 where the desktop's opener finds no program for PDF files (a stand-in that exits 3 at once):
// the help's failure is shown, and the keyboard comes back to the main window after it.
TEST_F(KeyboardAfterBoxesTest, HelpWhoseOpenerFailsSaysSo) {
    ASSERT_TRUE(fs::exists(KarvelProgram::ProgramFolder() / "MANUAL" / "KarvelHelp.pdf"));
    TempFolder bin;
    const fs::path opener = bin.dir() / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nexit 3\n";
    fs::permissions(opener, fs::perms::owner_all);
    KarvelProgram karvel(session);
    const char* path = std::getenv("PATH");
    karvel.extraEnvironment["PATH"] = bin.dir().string() + ":" + (path ? path : "/usr/bin:/bin");
    karvel.Start({});
    const std::string main = karvel.WaitForMainWindow("^Karvel$");
    ASSERT_FALSE(main.empty()) << karvel.Output();

    session.Key({"F1"});
    const std::string failure = session.WaitForWindow("^Loading Error$", 30s);
    ASSERT_FALSE(failure.empty()) << "F1 said nothing";
    EXPECT_TRUE(session.WaitUntilActive(failure));
    session.Key({"Return"});
    EXPECT_TRUE(session.WaitUntilGone(failure));
    EXPECT_TRUE(session.WaitUntilActive(main)) << "the keyboard did not come back to the main window";

    EXPECT_EQ(karvel.CloseMainWindow(), std::optional<int>(0)) << karvel.Output();
}

} // namespace
