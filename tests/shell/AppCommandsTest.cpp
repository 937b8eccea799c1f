/*
 * Runs the menu commands of CKVLApp without a person at the screen. The AppCommands fixture gives
 * each test its own home and program folder, starts the application there and puts recorders in
 * place of message boxes, file choosers, started processes and document opening. Tests queue the
 * answers first, because a command asks for them while it runs, then call the command and compare
 * the boxes, runs, registry values and files it left. A few tests start real processes for the
 * editor or the help opener, with the runner or PATH changed for the time.
 */
#include "common/FileBytes.h"
#include "common/TempFolder.h"
#include "common/TempHome.h"

#include "EditorRegistry.h"

#include "karvel/runtime/RegistryValues.h"
#include "karvel/shell/AboutDlg.h"
#include "karvel/shell/HelpErrDlg.h"
#include "karvel/shell/KVL.h"

#include "platform/gui/CCmdUI.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/ScriptedCommonDialogs.h"
#include "platform/gui/ScriptedDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ShellExecute.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/LastError.h"
#include "platform/win/ProcessRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The application with the framework's document opening recorded instead of done.
class RecordingApp : public CKVLApp {
public:
    CDocument* OpenDocumentFile(LPCTSTR path) override {
        opened.push_back(path);
        return nullptr;
    }
    std::vector<std::string> opened;
};

class CheckRecorder : public CCmdUI {
public:
    explicit CheckRecorder(UINT id) : CCmdUI(id) {}
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
    // FALSE and -1 are values the handler shouldn't leave, so an update that never ran can't pass
    // for one that did.
    BOOL enabled = FALSE;
    int checked = -1;
};

class AppCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // The program folder and the variable that names it are set before InitInstance, so the
        // application already sees them while it starts.
        fs::create_directories(programDir / "ColMap");
        std::ofstream(programDir / "ColMap" / "jet.cmp") << "jet\n0,0,1\n";
        setenv("KARVEL_PROGRAM_DIR", programDir.c_str(), 1);
        ASSERT_EQ(app.InitInstance(), TRUE);
        // Each start is noted before the editor function runs, so runs holds the arguments even
        // when that function starts something else. With no editor set the start counts as
        // successful.
        ProcessRunner::Install([this](const std::vector<std::string>& arguments) {
            runs.push_back(arguments);
            return editor ? editor(arguments) : DWORD(ERROR_SUCCESS);
        });
    }
    void TearDown() override {
        // The installed function holds a pointer to this fixture, so it has to go before the
        // fixture does.
        ProcessRunner::Install({});
        app.ExitInstance();
        unsetenv("KARVEL_PROGRAM_DIR");
    }
    fs::path IniPath() const {
        const std::string program = fs::path(KnownFolders::ProgramPath()).stem().string();
        return fs::path(home.Root()) / "data" / "Korvane" / program / "kvl.ini";
    }

    // home comes first because programDir is built from it; as members are destroyed in reverse,
    // it also outlives the application.
    TempHome home;
    fs::path programDir = fs::path(home.Root()) / "program";
    ScriptedMessageBoxes boxes{[](const std::string& problem) { ADD_FAILURE() << problem; }};
    ScriptedCommonDialogs files{[](const std::string& problem) { ADD_FAILURE() << problem; }};
    RecordingApp app;
    // What the started editor does; nothing by default.
    std::function<DWORD(const std::vector<std::string>&)> editor;
    std::vector<std::vector<std::string>> runs;
};

TEST_F(AppCommands, CleanOnExitTogglesTheKeepBitAndItsCheckMark) {
    // 3 is 1 | 2; the command flips the 2, giving 1 and then 3 again. The check mark shows while
    // that bit is clear. The toggle stands at the end of the loop so that the first turn sees the
    // starting state, and each value must be in the ini file before the next toggle.
    struct Step {
        int word;
        int checked;
    };
    const Step steps[] = {{3, 0}, {1, 1}, {3, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(app.GetTempFilesFlags(), steps[i].word);
        CheckRecorder ui(32884);
        app.OnUpdateCleanOnExit(&ui);
        EXPECT_TRUE(ui.enabled);
        EXPECT_EQ(ui.checked, steps[i].checked);
        EXPECT_NE(FileBytes(IniPath()).find("TempFiles=" + std::to_string(steps[i].word)), std::string::npos);
        app.OnCleanOnExit();
    }
}

TEST_F(AppCommands, RestoringDefaultsDeletesTheIniFileOnce) {
    ASSERT_TRUE(fs::exists(IniPath()));
    // One answer for each call: the first deletes the file and reports success, the second finds
    // nothing to delete and reports an error.
    boxes.Answer(IDOK);
    boxes.Answer(IDOK);
    app.OnAdvancedfileoptionsRestoredefaultsettings();
    EXPECT_FALSE(fs::exists(IniPath()));
    app.OnAdvancedfileoptionsRestoredefaultsettings();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "Current settings have been deleted successfuly.\n The application must be "
              "restarted for the default settings to take effect.");
    EXPECT_EQ(boxes.Shown()[0].type & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_EQ(
        boxes.Shown()[1].text,
        "An error occured while attempting to delete kvl.ini file.\nDefault settings could not be restored.");
    EXPECT_EQ(boxes.Shown()[1].type & MB_ICONMASK, MB_ICONERROR);
}

TEST_F(AppCommands, AnOldEditorIsRefusedAndTheUserMayDecline) {
    SetRegistry(kEditorPathValue, OLD_EDITOR);
    boxes.Answer(IDOK);
    boxes.Answer(IDNO);
    app.OnFileNewQSF();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, "Please make sure you have installed QSF_Edit Version 4");
    EXPECT_EQ(boxes.Shown()[1].text, kInstalledQuestion);
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(app.opened.empty());
    EXPECT_EQ(Registry(kEditorPathValue), OLD_EDITOR);
}

// The located editor is started as {editor, "new"}; it reports the project it created.
TEST_F(AppCommands, ALocatedEditorIsRecordedAndItsNewProjectOpened) {
    SetRegistry(kEditorPathValue, OLD_EDITOR);
    // A path left by an earlier run must be emptied before the editor starts, or an editor that
    // made nothing would cause the old project to be opened. The editor function below checks this
    // before it writes its own result.
    SetRegistry(kEditorNewFileValue, "/stale/from/before.qsf");
    boxes.Answer(IDOK);
    boxes.Answer(IDYES);
    files.AnswerFile("/opt/editors/qsf edit");
    editor = [](const std::vector<std::string>&) {
        EXPECT_EQ(Registry(kEditorNewFileValue), "");
        SetRegistry(kEditorNewFileValue, "/surveys/new site.qsf");
        return DWORD(ERROR_SUCCESS);
    };
    app.OnFileNewQSF();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (std::vector<std::string>{"/opt/editors/qsf edit", "new"}));
    EXPECT_EQ(Registry(kEditorPathValue), "/opt/editors/qsf edit");
    EXPECT_EQ(app.opened, std::vector<std::string>{"/surveys/new site.qsf"});
    ASSERT_EQ(files.FileRequests().size(), 1u);
    EXPECT_EQ(files.FileRequests()[0].title, "Please locate and select the 'QSF_Edit.exe' application file");
}

// Our own editor, of version 4, run as the user would run it: it creates a project and reports it.
TEST_F(AppCommands, OurEditorCreatesTheProjectThatOpens) {
    SetRegistry(kEditorPathValue, QSF_EDIT_PROGRAM);
    const TempFolder survey;
    const fs::path project = survey.dir() / "site.qsf";
    {
        std::ofstream dt1(survey.dir() / "X1.DT1", std::ios::binary);
        // Each trace is a 128-byte header, with three floats set, followed by its samples: 8
        // samples of 2 bytes make the 16 bytes written here, so the file is 3 * 144 = 432 bytes
        // long.
        for (int trace = 0; trace < 3; ++trace) {
            std::string header(128, '\0');
            const float samples = 8.0f, bytes = 2.0f, window = 16.0f;
            std::memcpy(&header[8], &samples, 4);
            std::memcpy(&header[20], &bytes, 4);
            std::memcpy(&header[24], &window, 4);
            dt1 << header << std::string(16, '\0');
        }
    }
    // The application asks for the editor with "new"; this function keeps the program path and
    // passes options that make the project without user input. The recorded run still holds the
    // original arguments.
    editor = [&](const std::vector<std::string>& arguments) {
        std::vector<std::string> user = {
            arguments[0],   "--create", survey.dir().string(), "--out", project.string(), "--x-lines", "X1",
            "--trace-step", "0.1",      "--separation",        "0.2",   "--frequency",    "400"};
        std::vector<char*> argv;
        // argv only points into the strings of user, so that vector must not change or go away
        // before the call; posix_spawn needs the null at the end.
        for (std::string& argument : user)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        // -1 stays if the program can't be spawned, so the check below fails in that case too.
        int status = -1;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0)
            waitpid(pid, &status, 0);
        EXPECT_EQ(status, 0);
        return DWORD(ERROR_SUCCESS);
    };
    app.OnFileNewQSF();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (std::vector<std::string>{QSF_EDIT_PROGRAM, "new"}));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(app.opened, std::vector<std::string>{project.string()});
}

TEST_F(AppCommands, AnEditorThatCannotStartIsReportedAndSearchedFor) {
    // Removing the recorder lets the start really be tried; the chosen file is plain text, and the
    // start fails with 5, the system's code for access denied. The answers are, in order: yes to
    // locating an editor, the file, OK to the failure, and no to another search.
    ProcessRunner::Install({});
    const TempFolder folder;
    const std::string notAProgram = folder.Write("qsf_edit", "text");
    boxes.Answer(IDYES);
    files.AnswerFile(notAProgram);
    boxes.Answer(IDOK);
    boxes.Answer(IDNO);
    app.OnFileNewQSF();
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[1].text, "CreateProcess failed (5).\n" + notAProgram + " new");
    EXPECT_EQ(boxes.Shown()[2].text, kInstalledQuestion);
    EXPECT_EQ(Registry(kEditorPathValue), "");
    EXPECT_TRUE(app.opened.empty());
}

TEST_F(AppCommands, HelpOpensTheManualBesideTheProgramOrShowsWhyNot) {
    std::vector<std::string> opened;
    // ShellExecute reports success by a value above 32, so 42 stands for an opened manual;
    // SE_ERR_FNF, which is 2, for a missing file.
    int answer = 42;
    ShellExecuteProvider::Install([&](const char*, const char* file, const char*, const char* folder, int) {
        opened.push_back(std::string(file) + "|" + folder);
        return answer;
    });
    app.OnHelpFinder();
    CString folder;
    app.GetAppFolder(folder);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::string("MANUAL/KarvelHelp.pdf|") + folder.GetString());

    answer = SE_ERR_FNF;
    ScriptedDialogs dialogs([](const std::string& problem) { ADD_FAILURE() << problem; });
    CString heading, detail, link;
    dialogs.Expect(CHelpErrDlg::IDD)
        .Do([&](CDialog& dialog) {
            dialog.GetDlgItemText(CHelpErrDlg::IDC_HEADING, heading);
            dialog.GetDlgItemText(CHelpErrDlg::IDC_DETAIL, detail);
            dialog.GetDlgItemText(CHelpErrDlg::IDC_LINK, link);
        })
        .Click(IDOK);
    app.OnHelpFinder();
    ShellExecuteProvider::Install({});
    EXPECT_STREQ(heading.GetString(), "Unable to display help file.");
    EXPECT_EQ(std::string(detail.GetString()),
              std::string("The system cannot find the file specified.\nHelp File is ") + folder.GetString() +
                  "MANUAL/KarvelHelp.pdf");
    EXPECT_STREQ(link.GetString(), "https://pdfreaders.org/");
}

// The desktop's own opener on a machine where no viewer can be started: the message says so and
// names the manual.
TEST_F(AppCommands, HelpWithoutAViewerSaysSoAndNamesTheManual) {
    fs::create_directories(programDir / "MANUAL");
    std::ofstream(programDir / "MANUAL" / "KarvelHelp.pdf") << "%PDF-1.4\n";
    const fs::path emptyBin = fs::path(home.Root()) / "bin";
    fs::create_directories(emptyBin);
    // The value is copied because setenv may invalidate the pointer getenv returned.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // With PATH reduced to an empty folder no opener can be found. The manual itself exists, so
    // the message must be about the missing program and not about a missing file.
    setenv("PATH", emptyBin.c_str(), 1);
    ScriptedDialogs dialogs([](const std::string& problem) { ADD_FAILURE() << problem; });
    CString detail;
    dialogs.Expect(CHelpErrDlg::IDD)
        .Do([&](CDialog& dialog) { dialog.GetDlgItemText(CHelpErrDlg::IDC_DETAIL, detail); })
        .Click(IDOK);
    app.OnHelpFinder();
    setenv("PATH", path.c_str(), 1);
    CString folder;
    app.GetAppFolder(folder);
    EXPECT_EQ(std::string(detail.GetString()),
              std::string("No application is associated with the specified file for this operation.\n"
                          "Help File is ") +
                  folder.GetString() + "MANUAL/KarvelHelp.pdf");
}

// The desktop's opener starts, finds no program for PDF files and ends with its status 3 (or,
// with a program, 0): the window goes on meanwhile, and only the failure is reported, naming the
// manual.
TEST_F(AppCommands, HelpWhoseOpenerEndsInFailureSaysSoOnceItEnds) {
    fs::create_directories(programDir / "MANUAL");
    std::ofstream(programDir / "MANUAL" / "KarvelHelp.pdf") << "%PDF-1.4\n";
    const fs::path bin = fs::path(home.Root()) / "bin";
    fs::create_directories(bin);
    const fs::path ran = fs::path(home.Root()) / "opener-ran";
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    CString folder;
    app.GetAppFolder(folder);
    // With 3 the opener fails and one dialog is expected; with 0 no dialog is scripted, so showing
    // one would be an error.
    for (const int status : {3, 0}) {
        SCOPED_TRACE(status);
        fs::remove(ran);
        // The script writes its first argument to the marker file, then ends with the status. The
        // temporary stream closes at the end of the statement, which matters because a file still
        // open for writing can't be executed.
        std::ofstream(bin / "xdg-open")
            << "#!/bin/sh\necho \"$1\" > '" << ran.string() << "'\nexit " << status << "\n";
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        // The folder goes in front of the old PATH so that this xdg-open is found before an
        // installed one.
        setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
        ScriptedDialogs dialogs([](const std::string& problem) { ADD_FAILURE() << problem; });
        CString detail;
        bool shown = false;
        if (status != 0)
            dialogs.Expect(CHelpErrDlg::IDD)
                .Do([&](CDialog& dialog) {
                    dialog.GetDlgItemText(CHelpErrDlg::IDC_DETAIL, detail);
                    shown = true;
                })
                .Click(IDOK);
        app.OnHelpFinder();
        setenv("PATH", path.c_str(), 1);
        // Nothing is known until the opener ends.
        EXPECT_FALSE(shown);
        // Until the opener has been seen to end, and a while after.
        int quietTurns = 0;
        // At most 1000 turns of 10 ms, about ten seconds. Once the marker exists the loop runs
        // about 30 more turns, some 300 ms, so a late dialog still has time to appear; events are
        // processed in each turn because nothing else in the test does so.
        for (int turn = 0; turn < 1000 && !shown && quietTurns < 30; ++turn) {
            GuiApplication::ProcessEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (fs::exists(ran))
                ++quietTurns;
        }
        EXPECT_EQ(FileBytes(ran), (programDir / "MANUAL" / "KarvelHelp.pdf").string() + "\n");
        EXPECT_EQ(shown, status != 0);
        if (status != 0) {
            EXPECT_EQ(std::string(detail.GetString()),
                      std::string("No application is associated with the specified file for this operation.\n"
                                  "Help File is ") +
                          folder.GetString() + "MANUAL/KarvelHelp.pdf");
        }
    }
}

// A project of one line whose program block the command removes.
std::string WriteProject(const TempFolder& folder) {
    // 11 traces at a step of 0.1 m cover exactly the line from 0 to 1, since 11 traces have 10
    // gaps. Both the line and the settings block are looked for later, the one to stay and the
    // other to go.
    return folder.Write("survey.qsf",
                        R"(<?xml version="1.0" encoding="UTF-8"?>
<QsfProject version="1.10"><Data>
<Settings id="S1" timeZeroSample="0" samplingIntervalNs="1" traceStep="0.1" traceStepUnit="m" frequencyMHz="400" surveyMode="0" positionUnit="m"><Transmitter x="0" y="0" z="0"/><Receiver x="0" y="0" z="0"/></Settings>
<Grid name="G"><Rotation x="1" y="0"/><Offset x="0" y="0" unit="m"/>
<Line name="X1" type="X" index="0"><Start x="0" y="0" unit="m"/><End x="1" y="0" unit="m"/>
<File name="X1" type="GPR" samples="8" traces="11" format="2" settings="S1"/></Line></Grid></Data>
<Karvel_Settings><Processing><GPRVelocity units="m/ns">0.1</GPRVelocity></Processing></Karvel_Settings>
</QsfProject>
)");
}

TEST_F(AppCommands, RemovingTheProgramBlockFromAChosenProject) {
    const TempFolder folder;
    const std::string project = WriteProject(folder);
    files.AnswerFile(project);
    app.OnAdvancedfileoptionsRemovekarvel();
    EXPECT_EQ(FileBytes(project).find("Karvel_Settings"), std::string::npos);
    EXPECT_NE(FileBytes(project).find("<Line name=\"X1\""), std::string::npos);
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_EQ(files.FileRequests().size(), 1u);
    EXPECT_EQ(files.FileRequests()[0].filters.at(0).second, "*.qsf");
}

TEST_F(AppCommands, RemovingFromAReadOnlyOrBrokenProjectIsReported) {
    const TempFolder folder;
    const std::string project = WriteProject(folder);
    chmod(project.c_str(), 0444);
    const std::string before = FileBytes(project);
    const std::string broken = folder.Write("broken.qsf", "<QsfProject version=\"1.10\">");
    // Files and box answers wait in separate queues, each used in order, so both projects can be
    // prepared before the two commands run.
    for (const std::string& path : {project, broken}) {
        SCOPED_TRACE(path);
        files.AnswerFile(path);
        boxes.Answer(IDOK);
    }
    app.OnAdvancedfileoptionsRemovekarvel();
    app.OnAdvancedfileoptionsRemovekarvel();
    EXPECT_EQ(FileBytes(project), before);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    for (const auto& box : boxes.Shown())
        EXPECT_EQ(box.text, kQsfAccessError);
}

TEST_F(AppCommands, OpenAndAboutAndFont) {
    files.AnswerFile("/surveys/site.qsf");
    app.OnFileOpen();
    EXPECT_EQ(app.opened, std::vector<std::string>{"/surveys/site.qsf"});

    ScriptedDialogs dialogs([](const std::string& problem) { ADD_FAILURE() << problem; });
    dialogs.Expect(CAboutDlg::kTemplate).Click(IDOK);
    app.OnAppAbout();
    EXPECT_EQ(dialogs.Unused(), 0u);

    LOGFONTA font{};
    // A negative height asks for the character height and not the cell height; the sign has to
    // survive the way through the application.
    font.lfHeight = -21;
    std::strcpy(font.lfFaceName, "Liberation Serif");
    files.AnswerFont(font);
    app.OnViewFont();
    LOGFONTA now{};
    ASSERT_TRUE(app.GetPrgFont()->GetLogFont(&now));
    EXPECT_STREQ(now.lfFaceName, "Liberation Serif");
    EXPECT_EQ(now.lfHeight, -21);
}

} // namespace
