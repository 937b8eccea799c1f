/*
 * Starts and ends CKVLApp in a temporary home and checks what it leaves in memory, on disk and on
 * the screen. The tests follow the life of the program: InitInstance finds the colour maps,
 * settings and templates, RunAndWait starts another program with the main window hidden, and End
 * closes the window before ExitInstance. The program folder variable must be set and a colour map
 * must exist before InitInstance, or the start is refused.
 */
#include "common/TempHome.h"

#include "karvel/shell/KVL.h"

#include "karvel/runtime/CodeLogger.h"

#include "common/FileBytes.h"
#include "platform/gui/CDocTemplate.h"
#include "platform/gui/CMultiDocTemplate.h"
#include "platform/gui/CWnd.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/ProcessRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

class KVLAppTest : public ::testing::Test {
protected:
    KVLAppTest() {
        // Creates an empty colour map folder; a test that wants the start to succeed adds a map
        // with AddColourMap.
        fs::create_directories(programDir / "ColMap");
        setenv("KARVEL_PROGRAM_DIR", programDir.c_str(), 1);
    }
    ~KVLAppTest() override { unsetenv("KARVEL_PROGRAM_DIR"); }

    void AddColourMap(const char* name) { std::ofstream(programDir / "ColMap" / name) << "jet\n0,0,1\n"; }
    fs::path IniPath() const {
        const std::string program = fs::path(KnownFolders::ProgramPath()).stem().string();
        return fs::path(home.Root()) / "data" / "Korvane" / program / "kvl.ini";
    }
    // Beside the settings file: an installed program's folder is not the user's to write.
    fs::path LogFile() const {
        // Iterating over a folder that does not exist would throw, so this case is answered with
        // an empty path, the same as a folder without a log.
        if (!fs::exists(IniPath().parent_path()))
            return {};
        for (const auto& entry : fs::directory_iterator(IniPath().parent_path())) {
            if (entry.path().extension() == ".log")
                return entry.path();
        }
        return {};
    }

    // As the framework ends a program: the main window goes, then ExitInstance.
    static int End(CKVLApp& app) {
        if (app.m_pMainWnd)
            app.m_pMainWnd->DestroyWindow();
        return app.ExitInstance();
    }

    TempHome home;
    // Built from home, so it must be declared after it: members are initialised in the order of
    // their declaration.
    fs::path programDir = fs::path(home.Root()) / "program";
    ScriptedMessageBoxes boxes{[](const std::string& problem) { ADD_FAILURE() << problem; }};
};

TEST_F(KVLAppTest, StartUpMakesTheServicesAndExitEndsThemInOrder) {
    AddColourMap("jet.cmp");
    CKVLApp app;
    // The settings object is already reachable from the constructed application, before
    // InitInstance has made any file.
    EXPECT_EQ(GetAppIniAccess(), app.GetIniAccess());
    ASSERT_FALSE(fs::exists(IniPath()));

    ASSERT_EQ(app.InitInstance(), TRUE);
    EXPECT_TRUE(boxes.Shown().empty());

    CString folder;
    EXPECT_EQ(std::string(app.GetAppFolder(folder).GetString()), programDir.string() + "/");
    EXPECT_EQ(std::string(app.GetRegistryKey().GetString()), "Local AppWizard-Generated Applications");
    // First start: the folders and the INI file are made, and the file fills itself.
    ASSERT_TRUE(fs::exists(IniPath()));
    EXPECT_NE(FileBytes(IniPath()).find("TempFiles=3"), std::string::npos);
    EXPECT_EQ(app.GetTempFilesFlags(), 3);
    EXPECT_FALSE(app.GetPrgFont()->IsEmpty());
    CString text;
    EXPECT_EQ(std::string(app.GetInternalName(text).GetString()), "Karvel");
    EXPECT_EQ(std::string(app.GetSoftwareDip(text).GetString()), "Karvel");
    EXPECT_FALSE(app.GetProductVersion(text).IsEmpty());
    // The clock runs before the logger is made, and the logger is the program's one.
    EXPECT_EQ(app.GetUsageClock()->SetState(0), 1);
    ASSERT_NE(g_pCodeLogger, nullptr);
    // No log file is there yet while the program runs; it appears during the exit below.
    EXPECT_TRUE(LogFile().empty());

    // The main window is shown with no document; both templates make the program's document.
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(app.m_pMainWnd->IsWindowVisible());
    ASSERT_NE(app.GetCrossSectionTemplate(), nullptr);
    ASSERT_NE(app.GetPlanTemplate(), nullptr);
    POSITION position = app.GetFirstDocTemplatePosition();
    // The order of registration matters to callers that walk the templates: cross-section first,
    // then plan.
    EXPECT_EQ(app.GetNextDocTemplate(position), app.GetCrossSectionTemplate());
    EXPECT_EQ(app.GetNextDocTemplate(position), app.GetPlanTemplate());
    EXPECT_EQ(app.GetCrossSectionTemplate()->GetFirstDocPosition(), nullptr);
    CString docString;
    app.GetCrossSectionTemplate()->GetDocString(docString, CDocTemplate::docName);
    EXPECT_EQ(std::string(docString.GetString()), "KVL");
    app.GetCrossSectionTemplate()->GetDocString(docString, CDocTemplate::filterExt);
    EXPECT_TRUE(docString.IsEmpty());
    EXPECT_EQ(app.GetMouseMode(), 0);

    EXPECT_EQ(End(app), 0);
    // The log is written while the clock still runs, then the clock stops.
    EXPECT_EQ(g_pCodeLogger, nullptr);
    EXPECT_FALSE(LogFile().empty());
    EXPECT_TRUE(fs::exists(IniPath().parent_path() / "ProgramFont.bin"));
    EXPECT_EQ(app.GetUsageClock()->SetState(0), 0);
    // Nothing of the user's lies beside the program.
    std::vector<std::string> programFiles;
    // The program folder must still hold just the colour map folder, so settings, font and log all
    // went to the user's data folder.
    for (const auto& entry : fs::directory_iterator(programDir))
        programFiles.push_back(entry.path().filename().string());
    EXPECT_EQ(programFiles, std::vector<std::string>{"ColMap"});
}

TEST_F(KVLAppTest, TheStoredTemporaryFileWordIsKeptWhenItIsOne) {
    // The upper-case extension also shows that maps are found whatever the case of their
    // extension, since the start must succeed with this one alone.
    AddColourMap("bone.CMP");
    // An output stream does not create folders, and here the settings are written before any start
    // could have made theirs.
    fs::create_directories(IniPath().parent_path());
    // Any word of the three bits is kept; anything else reads as 3 and is written back.
    for (const auto& [stored, flags] :
         {std::pair{"5", 5}, std::pair{"0", 0}, std::pair{"7", 7}, std::pair{"99999999999", 3},
          std::pair{"8", 3}, std::pair{"-1", 3}, std::pair{"1e999", 3}}) {
        SCOPED_TRACE(stored);
        // Opening the stream truncates the file, so no round sees the value left by the one
        // before.
        std::ofstream(IniPath()) << "[General]\nTempFiles=" << stored << "\n";
        CKVLApp app;
        ASSERT_EQ(app.InitInstance(), TRUE);
        EXPECT_EQ(app.GetTempFilesFlags(), flags);
        // Read before End, so the corrected value has to be on disk once the start is over. The
        // line end in the search keeps 3 from matching a longer number that begins with 3.
        EXPECT_NE(FileBytes(IniPath()).find("TempFiles=" + std::to_string(flags) + "\r\n"),
                  std::string::npos);
        End(app);
    }
}

TEST_F(KVLAppTest, NoColourMapStopsTheStartWithItsMessage) {
    // The folder is not empty, which shows that the start looks for colour maps and not just for
    // any file.
    std::ofstream(programDir / "ColMap" / "readme.txt") << "not a colour map\n";
    boxes.Answer(IDOK);
    CKVLApp app;
    EXPECT_EQ(app.InitInstance(), FALSE);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "Colour Map files not found in ColMap directory\nRe-Install application...");
    // The main window object exists even though the start was refused, but it was never shown, so
    // End still has a window to destroy.
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_FALSE(app.m_pMainWnd->IsWindowVisible());
    // The framework still ends the services that start-up made.
    End(app);
    EXPECT_EQ(g_pCodeLogger, nullptr);
    EXPECT_EQ(app.GetUsageClock()->SetState(0), 0);
}

TEST_F(KVLAppTest, RunAndWaitPassesEachArgumentUnchangedAndWaitsForTheEnd) {
    AddColourMap("jet.cmp");
    CKVLApp app;
    ASSERT_EQ(app.InitInstance(), TRUE);
    // A program and an argument with blanks and shell characters: no shell may split or run them.
    const fs::path folder = fs::path(home.Root()) / "an editor folder";
    fs::create_directories(folder);
    const fs::path program = folder / "fake editor";
    const fs::path log = folder / "arguments.txt";
    // The script sleeps before writing, so a call that returned at once would find no file. It
    // writes one line for each argument it receives, which would make a split argument visible as
    // several lines.
    std::ofstream(program) << "#!/bin/sh\nsleep 0.2\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \""
                           << log.string() << "\"; done\n";
    fs::permissions(program, fs::perms::owner_all);
    // One argument with blanks and a semicolon. Passed through a shell it would be cut at the
    // semicolon and the rest run as a command; passed directly it arrives as a single line.
    const std::string project =
        fs::path(home.Root()).string() + "/my survey; rm -rf x/grid.qsf CheckGPSImport";

    EXPECT_TRUE(app.RunAndWait({program.string(), project}));
    // Waited for: the program had written its arguments before the call returned.
    EXPECT_EQ(FileBytes(log), project + "\n");
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(app.m_pMainWnd->IsWindowVisible());
    End(app);
}

TEST_F(KVLAppTest, AProgramThatCannotStartIsReportedAndTheWindowComesBack) {
    AddColourMap("jet.cmp");
    CKVLApp app;
    ASSERT_EQ(app.InitInstance(), TRUE);
    boxes.Answer(IDOK);
    // The folder itself does not exist, so the program cannot be started and the failure comes
    // from the start, not from the program's own exit.
    const std::string missing = fs::path(home.Root()).string() + "/no such/editor";

    EXPECT_FALSE(app.RunAndWait({missing, "/data/a b.qsf"}));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The 2 is the Windows code for a file not found. The message repeats the command with each
    // argument in quotes, so that blanks inside a path stay readable.
    EXPECT_EQ(boxes.Shown()[0].text, "CreateProcess failed (2).\n\"" + missing + "\" \"/data/a b.qsf\"");
    EXPECT_TRUE(app.m_pMainWnd->IsWindowVisible());
    End(app);
}

TEST_F(KVLAppTest, TheMainWindowIsHiddenWhileTheOtherProgramRuns) {
    AddColourMap("jet.cmp");
    CKVLApp app;
    ASSERT_EQ(app.InitInstance(), TRUE);
    bool hiddenWhileRunning = false;
    std::vector<std::string> received;
    // The handler takes the place of the real start and runs inside RunAndWait, the one moment
    // when the hidden window can be observed. Its return of 0 counts as success.
    const auto previous = ProcessRunner::Install([&](const std::vector<std::string>& arguments) -> DWORD {
        hiddenWhileRunning = !app.m_pMainWnd->IsWindowVisible();
        received = arguments;
        return 0;
    });
    EXPECT_TRUE(app.RunAndWait({"/opt/editor/QSF_Edit", "/data/a.qsf"}));
    // Put back before the checks, since the handler refers to locals of this test.
    ProcessRunner::Install(previous);
    EXPECT_TRUE(hiddenWhileRunning);
    EXPECT_EQ(received, (std::vector<std::string>{"/opt/editor/QSF_Edit", "/data/a.qsf"}));
    EXPECT_TRUE(app.m_pMainWnd->IsWindowVisible());
    End(app);
}

TEST(FileMajorVersion, TheMajorNumberOfAProgramsVersionBlock) {
    EXPECT_EQ(GetFileMajorVersion(nullptr), KARVEL_VERSION_MAJOR); // this test program's own block
    EXPECT_EQ(GetFileMajorVersion(KnownFolders::ProgramPath().c_str()), KARVEL_VERSION_MAJOR);
    // Both a file without a version block and a missing file give -1, so a caller cannot tell the
    // two apart by the result.
    EXPECT_EQ(GetFileMajorVersion("/bin/sh"), -1); // a program without a block
    EXPECT_EQ(GetFileMajorVersion("/no/such/program"), -1);
}

} // namespace
