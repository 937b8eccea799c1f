/*
 * Drives the program's application object inside the test process and follows projects from
 * opening to closing. A test prepares a project, starts the program, queues the answers to the
 * dialogs and boxes it expects, and then opens or closes. The answers have to be queued first,
 * because the questions come up while that call is running. What happened is read from the
 * returned document, the boxes shown, the commands that reached the application and the bytes of
 * the project file. The fixture's temporary home, scripts and application object are made anew for
 * each test.
 */
#include "common/FieldProject.h"
#include "common/FileSizeLimit.h"
#include "common/TempHome.h"

#include "SurveyFolder.h"

#include "karvel/data/HdfVolumeFile.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/GridSelectionPrompt.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/shell/DataProcessingDlgIds.h"
#include "karvel/shell/KVL.h"

#include "common/FileBytes.h"
#include "platform/gui/CCmdTarget.h"
#include "platform/gui/CMDIFrameWnd.h"
#include "platform/gui/CMultiDocTemplate.h"
#include "platform/gui/CView.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/ScriptedDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/win/SetAsideFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The program's application object, writing down the commands that nothing before it handled
// and how many views the open documents had when each came.
class RecordingApp : public CKVLApp {
public:
    // A call with extra data or a place for handler information does not carry out a command, so
    // plain commands alone are written down. The base class still gets the call, and the program
    // behaves as it would without the recording.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override {
        if (code == CN_COMMAND && !extra && !handlerInfo) {
            commands.push_back(id);
            // Counted before the base class acts, so a view that this command opens is not
            // included.
            viewCounts.push_back(CountViews());
        }
        return CKVLApp::OnCmdMsg(id, code, extra, handlerInfo);
    }
    int CountViews() const {
        int count = 0;
        // Before the program has started there is no template, and the count is 0.
        CDocTemplate* first = GetCrossSectionTemplate();
        for (POSITION p = first ? first->GetFirstDocPosition() : nullptr; p;) {
            CDocument* doc = first->GetNextDoc(p);
            // GetNextView moves the position on, and the loop adds one for each view passed.
            for (POSITION v = doc->GetFirstViewPosition(); v; ++count)
                doc->GetNextView(v);
        }
        return count;
    }
    std::vector<UINT> commands;
    std::vector<int> viewCounts;
};

// A whole volume of 3 x 2 cells and two planes, the first cell's value given.
void WriteVolume(const fs::path& path, int16_t first) {
    // The 3 x 2 cells need six values. The first one tells two volumes apart, so that their files
    // differ in their bytes.
    SSliceValues plane;
    plane.nx = 3;
    plane.ny = 2;
    plane.values = {first, 2, 3, 4, 5, 6};
    CHdfVolumeFile file;
    // An assertion in here leaves this function and not the test, so the callers wrap the call to
    // stop as well.
    ASSERT_NE(file.Open(path.c_str()), -1);
    ASSERT_NE(file.Create("site", 3, 3, 2, 2, 0.05, 0.05, 0.1, 0.1), -1);
    // The planes are written in the order 1, 0; each goes by its index and not by its turn.
    ASSERT_NE(file.WriteSlice(1, -0.15, plane), -1);
    ASSERT_NE(file.WriteSlice(0, -0.05, plane), -1);
    ASSERT_TRUE(file.SetDimensions());
    ASSERT_NE(file.EndAccess(), -1);
    ASSERT_NE(file.End(), -1);
}

// What an export killed midway leaves: the earlier file aside, half of it under its name.
void WriterDiesMidway(const fs::path& path) {
    // Read before the child starts, since setting the file aside takes it away from this path. An
    // odd size is rounded down.
    const std::string half = FileBytes(path).substr(0, fs::file_size(path) / 2);
    // A separate process can end in the middle of the work without ending the test.
    const pid_t child = fork();
    if (child == 0) {
        // The child leaves through _exit, which runs no destructors, so what this object would do
        // at the end of its life is left undone, as after a kill. The temporary stream is gone by
        // the end of its own statement, so the half file is fully written.
        SetAsideFile earlier(path.string());
        std::ofstream(earlier.Path(), std::ios::binary) << half;
        ::_exit(earlier.Error());
    }
    int status = 0;
    // Waiting makes both files ready before the test goes on. The exit status is the error of
    // setting aside, and 0 means that it worked.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A generated survey whose project file was changed before the program sees it.
SurveyGen::SurveyOptions SmallSurvey(bool gps) {
    SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
    options.gps = gps;
    return options;
}

// Applies a change to the whole text in memory and writes it back over the old file, so the edit
// may shorten or lengthen it.
void EditProject(const fs::path& path, const std::function<void(std::string&)>& edit) {
    std::string text = FileBytes(path);
    edit(text);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Owns one run of the program. A test calls Start once, after setting up whatever has to be there
// at the start, such as a command line.
class OpenProject : public ::testing::Test {
protected:
    // Gives the program a folder of its own files holding a single colour map. The variable is set
    // here, before Start runs InitInstance.
    OpenProject() {
        const fs::path program = fs::path(home.Root()) / "program";
        fs::create_directories(program / "ColMap");
        std::ofstream(program / "ColMap" / "jet.cmp") << "jet\n0,0,1\n";
        setenv("KARVEL_PROGRAM_DIR", program.c_str(), 1);
    }
    ~OpenProject() override {
        // The window goes before the application's own ending. There is none when the program was
        // not started or failed to start.
        if (app.m_pMainWnd)
            app.m_pMainWnd->DestroyWindow();
        app.ExitInstance();
        unsetenv("KARVEL_PROGRAM_DIR");
    }

    void Start() {
        // A project named on the command line is opened within this call, and so before the grid
        // prompt below is in place.
        ASSERT_EQ(app.InitInstance(), TRUE);
        // The first grid whenever a project holds several.
        GridSelectionPrompt::Install([](CStringArray*, CArray<int>*, int* result) {
            *result = 0;
            return IDOK;
        });
    }
    // A project opened here was never processed: its opening asks for the processing, which
    // these tests decline (the dialog has tests of its own).
    void ExpectProcessingDeclined() { dialogs.Expect(IDD_DATAPROCESSING).Close(); }
    CKVLDoc* Open(const fs::path& path) {
        // Queued before the opening that shows the dialog. If it is still unused afterwards, the
        // test fails, but the document is returned all the same.
        ExpectProcessingDeclined();
        CKVLDoc* doc = OpenFailing(path);
        EXPECT_EQ(dialogs.Unused(), 0u) << "the opening did not ask for the processing";
        return doc;
    }
    // Opened, with a view setting changed so that closing has something to write.
    CKVLDoc* OpenChanged(const fs::path& path) {
        CKVLDoc* doc = Open(path);
        if (!doc)
            return nullptr;
        // The change is made in a copy and handed to SaveViewSettings, so that the document can
        // tell it from the settings it holds.
        SViewSettings view = *doc->GetViewSettings();
        view.Slice_Contrast += 7;
        doc->SaveViewSettings(&view);
        return doc;
    }
    // An opening that fails before anything is asked.
    CKVLDoc* OpenFailing(const fs::path& path) {
        // A failed opening gives null, and the cast passes null on.
        auto* doc = dynamic_cast<CKVLDoc*>(app.OpenDocumentFile(path.c_str()));
        // What the opening posted while it worked waits for the work's end, a turn or more later.
        for (int turn = 0; turn < 5; ++turn)
            GuiApplication::ProcessEvents();
        return doc;
    }
    // Adds up the documents of both templates, so one left behind under either of them shows.
    int OpenDocuments() const {
        int count = 0;
        for (CDocTemplate* t : {static_cast<CDocTemplate*>(app.GetCrossSectionTemplate()),
                                static_cast<CDocTemplate*>(app.GetPlanTemplate())}) {
            for (POSITION p = t->GetFirstDocPosition(); p;) {
                t->GetNextDoc(p);
                ++count;
            }
        }
        return count;
    }
    // Answers 1 when some child frame is active and 0 when there is none; it does not count the
    // frames.
    int ChildFrames() const {
        auto* main = dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd);
        return main && main->MDIGetActive() ? 1 : 0;
    }

    // Members are destroyed in reverse order. The application goes first, while the scripts that
    // answer its boxes and the home it writes to still exist.
    TempHome home;
    ScriptedMessageBoxes boxes{[](const std::string& problem) { ADD_FAILURE() << problem; }};
    ScriptedDialogs dialogs{[](const std::string& problem) { ADD_FAILURE() << problem; }};
    RecordingApp app;
};

TEST_F(OpenProject, AGeneratedProjectOpensWithItsFirstLineAndSlice) {
    SurveyFolder survey(SmallSurvey(false));
    Start();
    const fs::path path = survey.summary().projectPath;
    CKVLDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(boxes.Shown().empty());

    // The title is the whole path and not just the file name.
    EXPECT_EQ(std::string(doc->GetTitle().GetString()), path.string());
    EXPECT_EQ(std::string(doc->GetProjectFilePath().GetString()), path.string());
    EXPECT_EQ(doc->GetDocNumber(), 1);
    ASSERT_NE(doc->GetLineManager(), nullptr);
    ASSERT_NE(doc->GetSlice(), nullptr);
    ASSERT_NE(doc->GetCrossSection(), nullptr);
    EXPECT_EQ(doc->GetGridIndex(), 0);
    EXPECT_EQ(doc->GetLinePosition()->line, 0);
    EXPECT_EQ(doc->GetLinePosition()->lineSet, 0);
    EXPECT_EQ(doc->GetLineManager()->GetLineCount(eXLine), survey.options().xLines);
    EXPECT_EQ(doc->GetLineManager()->GetLineCount(eYLine), survey.options().yLines);
    // Settings: the antenna's slice thickness (25 / 500 MHz) unless the file holds its own.
    EXPECT_NEAR(doc->GetProcessParams()->SliceThickness(KTQ::eMeter), 0.05, 1e-9);
    EXPECT_EQ(doc->GetViewSettings()->DisplayUnit, KTQ::eMeter);
    const int slices = doc->GetLineManager()->m_sliceList.GetSize();
    // The first slice is current after the opening; without slices the index is -1.
    EXPECT_EQ(doc->GetCurrentSlice(true), slices > 0 ? 0 : -1);
    if (slices > 0) {
        // The selection has to start at the same time as the slice that is current.
        EXPECT_EQ(doc->GetSelection()->m_slice.timeRange.x,
                  doc->GetLineManager()->m_sliceList[0].timeRange.x);
    }
    // No GPS files: nothing to advise; the main frame opened the plan view that was asked for.
    EXPECT_TRUE(app.commands.empty());
    // One cross-section view and one plan view.
    EXPECT_EQ(app.CountViews(), 2);
}

// An export stopped midway left the earlier volume aside beside the project: the opening puts it
// back where a cut file stands under its name, and names it where a whole volume does.
TEST_F(OpenProject, AnEarlierVolumeLeftAsideIsPutBackOrNamed) {
    // One run handles both situations, each with a survey of its own.
    Start();
    for (const bool wholeUnder : {false, true}) {
        SCOPED_TRACE(wholeUnder ? "a whole volume under its name" : "a cut file under its name");
        SurveyFolder survey(SmallSurvey(false));
        const fs::path project = survey.summary().projectPath;
        const fs::path volume = project.parent_path() / "site.hdf";
        ASSERT_NO_FATAL_FAILURE(WriteVolume(volume, 1));
        // Kept to recognise the earlier volume later, wherever it then lies.
        const std::string earlier = FileBytes(volume);
        ASSERT_NO_FATAL_FAILURE(WriterDiesMidway(volume));
        std::string aside;
        // The file set aside is hidden and starts with the volume's name; the rest of its name is
        // not fixed, so the folder is searched.
        for (const auto& entry : fs::directory_iterator(project.parent_path()))
            if (entry.path().filename().string().starts_with(".site.hdf."))
                aside = entry.path().string();
        ASSERT_FALSE(aside.empty());
        if (wholeUnder) {
            // First value 7 where the earlier volume has 1, so the two files cannot be mistaken
            // for each other.
            ASSERT_NO_FATAL_FAILURE(WriteVolume(volume, 7));
        }
        const std::string under = FileBytes(volume);
        const std::size_t before = boxes.Shown().size();
        // For the cut file no answer is queued: the earlier volume has to come back without a
        // question.
        if (wholeUnder)
            boxes.Answer(IDOK);
        ASSERT_NE(Open(project), nullptr);
        if (!wholeUnder) {
            EXPECT_EQ(boxes.Shown().size(), before);
            // Compared as a truth value, so that a failure prints the message and not the bytes of
            // both files.
            EXPECT_TRUE(FileBytes(volume) == earlier) << "the earlier volume is not back";
            EXPECT_FALSE(fs::exists(aside));
            continue;
        }
        ASSERT_EQ(boxes.Shown().size(), before + 1);
        // The box gives both full paths, the file set aside first.
        EXPECT_NE(boxes.Shown().back().text.find(aside + "\nbeside " + volume.string()), std::string::npos)
            << boxes.Shown().back().text;
        // Where both volumes are whole, neither is changed or moved.
        EXPECT_TRUE(FileBytes(volume) == under);
        EXPECT_TRUE(FileBytes(aside) == earlier);
    }
}

TEST_F(OpenProject, PostedCommandsComeInTheirOrder) {
    // The main frame opens the plan view; the document answers the other two with its
    // questions, after the plan view.
    const std::string fileErrors = "QSF File errors.";
    const std::string gpsAdvice = "GPS information is available for loaded data.";
    struct Case {
        const char* name;
        bool gps;
        bool unreadableLine;
        std::vector<std::string> questions; // first lines, in order
    };
    // The two flags give the four combinations. With both set, the file errors have to come before
    // the advice.
    const Case cases[] = {
        {"PlainSurvey", false, false, {}},
        {"GPSFilesAskForTheImport", true, false, {gpsAdvice}},
        {"AnUnreadableLineComesBeforeTheGPSAdvice", true, true, {fileErrors, gpsAdvice}},
        {"AnUnreadableLineAlone", false, true, {fileErrors}},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurveyFolder survey(SmallSurvey(c.gps));
        if (c.unreadableLine)
            fs::remove(survey.path("YLINE00.DT1"));
        // The application lives through all the cases, so what the last one recorded is cleared
        // and its boxes are left out of the count.
        app.commands.clear();
        const std::size_t shown = boxes.Shown().size();
        // One No for each question expected; a question too many finds no answer in the script.
        for (std::size_t i = 0; i < c.questions.size(); ++i)
            boxes.Answer(IDNO);
        CKVLDoc* doc = Open(survey.summary().projectPath);
        ASSERT_NE(doc, nullptr);
        // The GPS advice is posted once the file errors are answered.
        GuiApplication::ProcessEvents();
        // The main frame opened the plan view; nothing reached the application.
        EXPECT_TRUE(app.commands.empty());
        EXPECT_EQ(app.CountViews(), 2);
        std::vector<std::string> asked;
        // Starts behind the boxes of earlier cases and keeps the first line of each text.
        for (std::size_t i = shown; i < boxes.Shown().size(); ++i)
            asked.push_back(boxes.Shown()[i].text.substr(0, boxes.Shown()[i].text.find('\n')));
        EXPECT_EQ(asked, c.questions);
        // The advice is given once: the pending check is cleared.
        EXPECT_EQ(doc->m_pLocalWorldSettings->Configuration.mode, 0);
        // Closed before the next case, whose view count covers all open documents.
        doc->OnCloseDocument();
    }
}

TEST_F(OpenProject, FailuresAreToldWithTheirReasonAndLeaveNothingOpen) {
    // One way to spoil a project and the message it has to give. Of edit and replace one is set
    // and the other null: edit changes the text, replace puts something else in the file's place.
    struct Case {
        const char* name;
        std::function<void(std::string&)> edit; // or
        std::function<void(const fs::path&)> replace;
        std::string message; // %s the path
    };
    // The text of the first case is 15 characters long, and its message says byte 15: the parser
    // reached the end without finding an element. CutShort ends 20 characters after the start of
    // the first line element, so what remains open is never closed.
    const Case cases[] = {
        {"NotAProjectFile", [](std::string& text) { text = "this is not XML"; }, nullptr,
         "Error Loading %s XmlFile.\nnot XML: No document element found at byte 15"},
        {"CutShort", [](std::string& text) { text.resize(text.find("<Line ") + 20); }, nullptr,
         "Error Loading %s XmlFile.\nnot XML: "},
        {"AnotherKindOfXml", [](std::string& text) { text = "<?xml version=\"1.0\"?>\n<Other/>\n"; }, nullptr,
         "Error Loading %s XmlFile.\nnot a project file: <Other>: the root of a project file is "
         "<QsfProject>"},
        // The first line of the grid has no data file at all.
        {"FirstLineWithoutDataFile",
         [](std::string& text) {
             // Everything from the line's first file element up to its end tag goes. The line
             // itself stays, well formed but without data.
             const std::size_t line = text.find("<Line name=\"XLINE00\"");
             const std::size_t first = text.find("<File", line);
             const std::size_t end = text.find("</Line>", line);
             text.erase(first, end - first);
         },
         nullptr,
         "Error Loading %s XmlFile.\nline XLINE00, the first of its grid, has no data file with settings"},
        {"ALineWithoutPositions",
         [](std::string& text) {
             // Each removal shortens the text, so the line's end is looked for again on every
             // turn; the 2 takes in the closing characters of the element.
             const std::size_t line = text.find("<Line name=\"YLINE00\"");
             for (std::size_t at = text.find("<Position", line);
                  at != std::string::npos && at < text.find("</Line>", line);
                  at = text.find("<Position", line))
                 text.erase(at, text.find("/>", at) + 2 - at);
         },
         nullptr, "Error Loading Data Set\nError Loading Data, Set 0."},
        {"Missing", nullptr, [](const fs::path& path) { fs::remove(path); },
         "Cannot open the file %s.\nNo such file or directory"},
        // Opening a pipe would wait for a writer for ever.
        {"APipe", nullptr,
         [](const fs::path& path) {
             // The pipe takes the project's own name, so the regular file has to go first.
             fs::remove(path);
             ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
         },
         "Cannot open the file %s.\nNot a regular file"},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurveyFolder survey(SmallSurvey(false));
        const fs::path path = survey.summary().projectPath;
        if (c.edit)
            EditProject(path, c.edit);
        else
            c.replace(path);
        // A failure is told in one box, which is answered with OK.
        boxes.Answer(IDOK);
        app.commands.clear();
        const std::size_t shown = boxes.Shown().size();
        EXPECT_EQ(OpenFailing(path), nullptr);
        ASSERT_EQ(boxes.Shown().size(), shown + 1);
        // The path is filled in where the message has a place for it; the message about the data
        // set has none and stays as it is.
        std::string expected = c.message;
        if (const std::size_t at = expected.find("%s"); at != std::string::npos)
            expected.replace(at, 2, path.string());
        // The parser's own words and place follow "not XML: ".
        EXPECT_EQ(boxes.Shown().back().text.substr(0, expected.size()), expected);
        // A message that ends in a space is open at its end, and its beginning alone is compared.
        // That is CutShort; the others have to match to the last character.
        if (expected.back() != ' ') {
            EXPECT_EQ(boxes.Shown().back().text, expected);
        }
        // Neither a document nor a child frame may remain from an opening that failed halfway.
        EXPECT_EQ(OpenDocuments(), 0);
        EXPECT_EQ(ChildFrames(), 0);
        EXPECT_TRUE(app.commands.empty());
        // The failed opening wrote nothing into the project file.
        if (fs::is_regular_file(path)) {
            // The program's settings go under this name when a changed project is saved, so it
            // must not occur here.
            EXPECT_EQ(FileBytes(path).find("Karvel_Settings"), std::string::npos);
        } else if (c.replace) {
            // The missing file must not have been created, and the pipe must still be there.
            EXPECT_EQ(fs::exists(path), c.name != std::string("Missing"));
        }
    }
}

TEST_F(OpenProject, TheRealFieldProjectOpens) {
    FieldProject field;
    Start();
    // Answers are used in the order they are queued: OK for the malformed fixes, then No for the
    // advice.
    boxes.Answer(IDOK); // the fixes its receiver recorded without a position
    boxes.Answer(IDNO); // its lines have GPS files: not now
    CKVLDoc* doc = Open(field.projectPath());
    ASSERT_NE(doc, nullptr);
    GuiApplication::ProcessEvents(); // the advice follows the answer to the first box
    ASSERT_EQ(boxes.Shown().size(), 2u);
    const std::string malformed = boxes.Shown()[0].text;
    EXPECT_EQ(malformed.rfind("The following errors occurred when attempting to load GPS data\n", 0), 0u);
    // The file is named by its path within the project, with the folder of the grid.
    EXPECT_NE(malformed.find("\nMalformed GPS data for Trace 233 in isola/XLINEA2.GPS.\n"), std::string::npos)
        << malformed;
    EXPECT_NE(malformed.find(" more in isola/XLINEA2.GPS.\n"), std::string::npos) << malformed;
    EXPECT_EQ(boxes.Shown()[1].text.rfind("GPS information is available for loaded data.", 0), 0u);
    ASSERT_NE(doc->GetLineManager(), nullptr);
    EXPECT_EQ(doc->GetGridIndex(), 0); // "isola", the first grid
    EXPECT_EQ(doc->GetLineManager()->GetLineCount(eXLine), 3);
    EXPECT_EQ(doc->GetLineManager()->GetLineCount(eYLine), 2);
    // 100 MHz antenna: slices 0.25 m thick.
    EXPECT_NEAR(doc->GetProcessParams()->SliceThickness(KTQ::eMeter), 0.25, 1e-9);
    EXPECT_EQ(app.CountViews(), 2);
}

TEST_F(OpenProject, NumbersAreReusedAcrossOpeningsAndClosings) {
    // Three surveys, so that no project is opened twice and the numbers depend on the openings
    // alone.
    SurveyFolder a(SmallSurvey(false)), b(SmallSurvey(false)), c(SmallSurvey(false));
    Start();
    CKVLDoc* first = Open(a.summary().projectPath);
    CKVLDoc* second = Open(b.summary().projectPath);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetDocNumber(), 1);
    EXPECT_EQ(second->GetDocNumber(), 2);
    // Frees number 1 while the second document keeps 2, so the third takes the lowest free number,
    // 1, and not 3.
    first->OnCloseDocument();
    CKVLDoc* third = Open(c.summary().projectPath);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetDocNumber(), 1);
}

TEST_F(OpenProject, AnUnchangedDocumentWritesNothingEvenWhenReadOnly) {
    SurveyFolder survey(SmallSurvey(false));
    Start();
    const fs::path path = survey.summary().projectPath;
    // Read-only before the opening, so neither opening nor closing may need to write.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = FileBytes(path);
    CKVLDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    doc->OnCloseDocument();
    // With nothing changed, closing does not try to save and has no reason to ask.
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(OpenDocuments(), 0);
}

TEST_F(OpenProject, AChangedReadOnlyProjectOffersToRetry) {
    SurveyFolder survey(SmallSurvey(false));
    Start();
    const fs::path path = survey.summary().projectPath;
    CKVLDoc* doc = OpenChanged(path);
    ASSERT_NE(doc, nullptr);
    // Without a registered change, closing would not try to write and the questions would not
    // come.
    ASSERT_FALSE(doc->IsSettingsUnchanged());

    // Taken away after the opening and the change, so the closing is the first to meet it.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = FileBytes(path);
    // Yes tries once more and meets the same obstacle, so the same question returns; No then ends
    // it.
    boxes.Answer(IDYES); // retry: still read-only
    boxes.Answer(IDNO);  // close without writing
    doc->OnCloseDocument();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    const std::string question =
        "Saving changes to " + path.string() +
        "\nfailed because the file is read-only. Would you like to retry?\nAnswering no "
        "will close the application without saving.";
    EXPECT_EQ(boxes.Shown()[0].text, question);
    EXPECT_EQ(boxes.Shown()[1].text, question);
    EXPECT_EQ(boxes.Shown()[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
    // The change is given up and the document closes, with the file as it was.
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(OpenDocuments(), 0);
}

TEST_F(OpenProject, AChangedProjectThatCannotBeWrittenForWantOfRoomOffersToRetry) {
    // What happens while the question is up, and what is left in the file afterwards.
    struct Case {
        const char* name;
        bool roomOnRetry;         // space is made while the question is up
        std::vector<int> answers; // in turn
        std::size_t questions;
        bool written;
    };
    // In the first case the limit is gone by the time Yes is answered, so one question is enough.
    // In the second it stays: Yes fails again, and No at the second question closes without
    // writing.
    const Case cases[] = {
        {"YesWritesOnceThereIsRoom", true, {IDYES}, 1, true},
        {"YesAsksAgainNoClosesWithoutWriting", false, {IDYES, IDNO}, 2, false},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurveyFolder survey(SmallSurvey(false));
        const fs::path path = survey.summary().projectPath;
        CKVLDoc* doc = OpenChanged(path);
        ASSERT_NE(doc, nullptr);
        const std::string before = FileBytes(path);
        // The disk fills up after the opening: the file cannot be written, whatever its
        // permissions.
        auto full = std::make_unique<FileSizeLimit>(16);
        // The limit comes after the opening and after reading the file for comparison, so it meets
        // nothing but the closing.
        std::vector<std::string> asked;
        const auto previous =
            MessageBoxProvider::Install([&](HWND, const char* text, const char*, UINT type) {
                EXPECT_EQ(type, UINT(MB_YESNO | MB_ICONQUESTION));
                asked.push_back(text);
                // Lifted before the answer is returned, so the retry that follows Yes already has
                // room.
                if (c.roomOnRetry)
                    full.reset();
                // Questions beyond the planned ones get No. A closing that kept asking would
                // therefore end, and the list of questions would show the surplus.
                return asked.size() <= c.answers.size() ? c.answers[asked.size() - 1] : IDNO;
            });
        doc->OnCloseDocument();
        // The handler refers to variables of this turn of the loop, so the earlier one returns
        // before they are gone.
        MessageBoxProvider::Install(previous);
        // Does nothing if the handler has lifted the limit already; otherwise the next case could
        // not write its survey.
        full.reset();
        const std::string question = "Saving changes to " + path.string() +
                                     " failed.\nWould you like to retry?\nAnswering no will close the "
                                     "application without saving.";
        // The same text as many times as the case expects questions.
        EXPECT_EQ(asked, std::vector<std::string>(c.questions, question));
        EXPECT_EQ(OpenDocuments(), 0);
        const std::string after = FileBytes(path);
        if (c.written)
            EXPECT_NE(after.find("Karvel_Settings"), std::string::npos);
        else
            EXPECT_EQ(after, before);
    }
}

TEST_F(OpenProject, AChangedSettingIsWrittenAndReadBackOnTheNextOpening) {
    SurveyFolder survey(SmallSurvey(false));
    Start();
    const fs::path path = survey.summary().projectPath;
    CKVLDoc* doc = Open(path);
    ASSERT_NE(doc, nullptr);
    SViewSettings view = *doc->GetViewSettings();
    // Adding 7 and taking the remainder by 100 gives a different value that stays within 0 to 99:
    // 50 becomes 57 and 95 becomes 2.
    const int contrast = (view.Slice_Contrast + 7) % 100;
    view.Slice_Contrast = contrast;
    doc->SaveViewSettings(&view);

    doc->OnCloseDocument();
    // A file that can be written is saved without a question.
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_NE(FileBytes(path).find("Karvel_Settings"), std::string::npos);

    // The processing was declined the first time, so this opening asks for it again, and Open
    // expects that.
    doc = Open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetViewSettings()->Slice_Contrast, contrast);
    doc->OnCloseDocument();
}

TEST_F(OpenProject, AProjectNamedOnTheCommandLineOpensAtStart) {
    SurveyFolder survey(SmallSurvey(false));
    const std::string path = survey.summary().projectPath;
    char program[] = "karvel";
    // The command line takes arrays of characters that may be changed, so the path is copied and
    // given the ending zero that the vector lacks.
    std::vector<char> argument(path.begin(), path.end());
    argument.push_back('\0');
    // Two arguments and a closing null pointer, as main receives them; the null is not counted in
    // the 2.
    char* argv[] = {program, argument.data(), nullptr};
    app.SetCommandLine(2, argv);
    // Queued before Start, because here the opening is part of the start and Open is not used.
    ExpectProcessingDeclined();
    Start();
    EXPECT_EQ(dialogs.Unused(), 0u);
    EXPECT_EQ(OpenDocuments(), 1);
    POSITION position = app.GetCrossSectionTemplate()->GetFirstDocPosition();
    auto* doc = dynamic_cast<CKVLDoc*>(app.GetCrossSectionTemplate()->GetNextDoc(position));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(std::string(doc->GetTitle().GetString()), path);
    // The window has to be on the screen although the project was opened while the program was
    // starting.
    EXPECT_TRUE(app.m_pMainWnd->IsWindowVisible());
}

TEST_F(OpenProject, ADocumentOfFileNewIsSafeToShowAndClose) {
    Start();
    // No dialog and no answer is queued: a new document has nothing to ask.
    app.OnFileNew();
    ASSERT_EQ(OpenDocuments(), 1);
    POSITION position = app.GetCrossSectionTemplate()->GetFirstDocPosition();
    auto* doc = dynamic_cast<CKVLDoc*>(app.GetCrossSectionTemplate()->GetNextDoc(position));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetLineManager(), nullptr);
    // No grid is chosen, as against 0 for the first grid of a project.
    EXPECT_EQ(doc->GetGridIndex(), -1);
    EXPECT_FALSE(doc->GetTitle().IsEmpty());
    // Its view draws (nothing) without a project.
    POSITION views = doc->GetFirstViewPosition();
    CView* view = doc->GetNextView(views);
    ASSERT_NE(view, nullptr);
    // Marks the view as outdated, and the next call paints it at once, so that a failure in
    // drawing shows here and not at some later message.
    view->Invalidate();
    view->UpdateWindow();
    GuiApplication::ProcessEvents();
    // Closing without a project has nothing to save, so no box may appear.
    doc->OnCloseDocument();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(OpenDocuments(), 0);
}

} // namespace
