// The document's project commands driven through the running application: the project editor
// (a recording stand-in for the started program), the load-error and GPS questions, the
// advanced file options, the fiducial check and the opening's processing dialog.

#include "common/FileBytes.h"
#include "common/TempHome.h"

#include "EditorRegistry.h"

#include "SurveyFolder.h"

#include "karvel/data/ProcessedGridLine.h"
#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/Slice.h"
#include "karvel/doc/DocIniSettings.h"
#include "karvel/doc/DocMainFrame.h"
#include "karvel/doc/DocView.h"
#include "karvel/doc/GridSelectionPrompt.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/INIAccess.h"
#include "karvel/runtime/RegistryValues.h"
#include "karvel/shell/DataProcessingDlg.h"
#include "karvel/shell/DataProcessingDlgIds.h"
#include "karvel/shell/KVL.h"

#include "ktq_utils/CMeasure.h"
#include "platform/gui/CCmdUI.h"
#include "platform/gui/CDialog.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CMultiDocTemplate.h"
#include "platform/gui/CView.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/ScriptedCommonDialogs.h"
#include "platform/gui/ScriptedDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/win/LastError.h"
#include "platform/win/ProcessRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Compared with the shown box character by character, so the line breaks and blanks have to match
// the program's text exactly.
constexpr const char* kGpsAdvice =
    "GPS information is available for loaded data.\nIt is recommended the GPS data be imported, and the\n"
    "relationship between local XY Coordinates and World\nCoordinates (GPS latitude & longitude or UTM) be "
    "defined.\n\nLaunch QSF_Edit to import available GPS information?";
constexpr const char* kFileErrors = "QSF File errors.\nDo you want to edit and fix the QSF File?";
constexpr const char* kRemoveQuestion =
    "In order to remove Karvel processing settings from the QSF file,\n the "
    "file must be closed. Do you want to proceed?";
// The blank in the folder name is deliberate test data: a command line split at blanks would no
// longer match the two elements that the tests expect.
constexpr const char* kEditor = "/opt/qsf edit/QSF_Edit";

// Replaces the whole mode instead of adding to it, so the owner loses the right to write as well.
// Call it after the project is open, as the point is to make a later save fail.
void ReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// With `gps` false, opening asks no GPS question and a test need not queue an answer for it. With
// true, the question comes during the opening itself.
SurveyGen::SurveyOptions Survey(bool gps) {
    SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
    options.gps = gps;
    return options;
}

// The program's application object, writing down the commands that nothing before it handled.
class RecordingApp : public CKVLApp {
public:
    // Only plain commands count: a state query comes with another code and a `CCmdUI` in `extra`.
    // The id is noted before the base class sees it, so a command that the application itself
    // handles is listed too.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override {
        if (code == CN_COMMAND && !extra && !handlerInfo)
            commands.push_back(id);
        return CKVLApp::OnCmdMsg(id, code, extra, handlerInfo);
    }
    std::vector<UINT> commands;
};

// Runs a whole application for each test, with every outside partner scripted. A test queues its
// answers first, then opens a project or sends a command, and afterwards compares what was shown,
// started and written. Answers left over fail the test in the destructor, so a test queues exactly
// as many as it expects to be used.
class DocCommands : public ::testing::Test {
protected:
    DocCommands() {
        // The program folder and the variable naming it have to be in place before `InitInstance`,
        // which starts the application on them.
        fs::create_directories(programDir / "ColMap");
        // The stream is a temporary that closes at the end of the statement, so the colour map is
        // complete on disk before the application starts.
        std::ofstream(programDir / "ColMap" / "jet.cmp") << "jet\n0,0,1\n";
        setenv("KARVEL_PROGRAM_DIR", programDir.c_str(), 1);
        // Only kept here, because a fatal gtest assertion cannot be used in a constructor. Each
        // test asserts it before doing anything else.
        started = app.InitInstance() == TRUE;
        // Answers the grid choice with OK and selection 0, so that opening a project never waits
        // for a user.
        GridSelectionPrompt::Install([](CStringArray*, CArray<int>*, int* result) {
            *result = 0;
            return IDOK;
        });
        // The opening's own processing dialog has its own test.
        app.GetIniAccess()->WriteLogical("Processing", "AutoProcessingDlgOpen", false);
        // Stands in for starting a program. The registry value is noted before `editor` runs, so
        // it shows what the started program would find and not what it leaves behind.
        ProcessRunner::Install([this](const std::vector<std::string>& arguments) {
            runs.push_back(arguments);
            lastSaveWhenRun.push_back(Registry(kEditorLastSaveValue));
            return editor ? editor(arguments) : DWORD(ERROR_SUCCESS);
        });
    }
    // The order matters: first the hooks go, one of which holds a pointer to this fixture, then
    // the documents, the main window and the application. The survey folders are members and so
    // outlive this body, which lets closing documents still reach their files.
    ~DocCommands() override {
        ProcessRunner::Install({});
        GridSelectionPrompt::Install({});
        // `Documents` returns a list of its own, so closing a document does not disturb this loop
        // although it changes the template's list.
        for (CKVLDoc* doc : Documents())
            doc->OnCloseDocument();
        if (app.m_pMainWnd)
            app.m_pMainWnd->DestroyWindow();
        app.ExitInstance();
        unsetenv("KARVEL_PROGRAM_DIR");
        // A queued answer that nothing asked for means an expected question never came, which
        // would otherwise pass unnoticed.
        EXPECT_EQ(boxes.Unused(), 0u);
        EXPECT_EQ(files.Unused(), 0u);
        EXPECT_EQ(dialogs.Unused(), 0u);
    }

    // Questions asked during the opening take their answers from the queue, so those must be
    // queued before this call. Returns null when no `CKVLDoc` results, which the tests assert
    // against before going on.
    CKVLDoc* Open(const fs::path& path) {
        auto* doc = dynamic_cast<CKVLDoc*>(app.OpenDocumentFile(path.c_str()));
        // What the opening posted while it worked waits for the work's end, a turn or more later.
        for (int turn = 0; turn < 5; ++turn)
            GuiApplication::ProcessEvents();
        return doc;
    }
    std::vector<CKVLDoc*> Documents() const {
        std::vector<CKVLDoc*> documents;
        // Without a template the list is simply empty, which lets the destructor run even after a
        // failed start.
        CMultiDocTemplate* t = app.GetCrossSectionTemplate();
        // `GetNextDoc` moves the position on by itself, hence the loop without a step.
        for (POSITION p = t ? t->GetFirstDocPosition() : nullptr; p;)
            documents.push_back(dynamic_cast<CKVLDoc*>(t->GetNextDoc(p)));
        return documents;
    }
    // The path of the only open document; empty when none or several are open.
    std::string OpenProjectPath() const {
        const std::vector<CKVLDoc*> documents = Documents();
        // Because several documents also give an empty string, comparing the result with a path
        // checks two things at once: the right project is open, and the earlier document has gone.
        return documents.size() == 1 ? documents[0]->GetProjectFilePath().GetString() : std::string();
    }
    // Outlives every document, which the fixture closes before the folders go.
    SurveyFolder& NewSurvey(const SurveyGen::SurveyOptions& options) {
        // Each folder is held by pointer, so references handed out earlier stay valid when the
        // vector grows.
        surveys.push_back(std::make_unique<SurveyFolder>(options));
        return *surveys.back();
    }
    // Goes through the document's command routing, as a menu choice does, and fails the test when
    // nothing handles the id. Tests that call a handler directly leave that routing out.
    static void Command(CKVLDoc* doc, UINT id) {
        EXPECT_TRUE(doc->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr));
    }

    // The declaration order is needed: `programDir` is built from `home`, and members are
    // destroyed in reverse, so the application goes before the scripted dialogs, the survey
    // folders and the home.
    TempHome home;
    std::vector<std::unique_ptr<SurveyFolder>> surveys;
    fs::path programDir = fs::path(home.Root()) / "program";
    // A problem that a script reports becomes a test failure but does not stop the test, so later
    // checks still run.
    ScriptedMessageBoxes boxes{[](const std::string& problem) { ADD_FAILURE() << problem; }};
    ScriptedCommonDialogs files{[](const std::string& problem) { ADD_FAILURE() << problem; }};
    ScriptedDialogs dialogs{[](const std::string& problem) { ADD_FAILURE() << problem; }};
    RecordingApp app;
    bool started = false;
    // What the started editor does; nothing by default.
    std::function<DWORD(const std::vector<std::string>&)> editor;
    // One entry per start, the program's path first and its arguments after it.
    std::vector<std::vector<std::string>> runs;
    // Grows together with `runs`, so equal indexes belong to the same start as long as a test
    // clears both.
    std::vector<std::string> lastSaveWhenRun;
};

TEST_F(DocCommands, TheEditorGetsTheProjectAsOneArgumentAndTheProjectOpensAgain) {
    struct Case {
        // Names the case in the failure trace.
        const char* name;
        std::function<void(DocCommands&, CKVLDoc*)> act;
        // Queued in this order before `act`; an empty list says that the command must ask nothing.
        std::vector<int> answers;
        std::vector<std::string> questions;
        const char* suffix; // after the project path, inside the one argument
    };
    const Case cases[] = {
        {"EditCurrentProject",
         [](DocCommands&, CKVLDoc* d) { Command(d, CKVLDoc::kEditProjectCommand); },
         {},
         {},
         ""},
        {"FixingTheFileErrors",
         [](DocCommands&, CKVLDoc* d) { Command(d, CKVLDoc::kFileErrorsCommand); },
         {IDYES},
         {kFileErrors},
         ""},
        {"ImportingTheGPSData",
         [](DocCommands&, CKVLDoc* d) { Command(d, CKVLDoc::kGPSImportCommand); },
         {IDYES},
         {kGpsAdvice},
         " CheckGPSImport"},
    };
    ASSERT_TRUE(started);
    SetRegistry(kEditorPathValue, kEditor);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurveyFolder& survey = NewSurvey(Survey(false));
        const std::string project = survey.summary().projectPath;
        CKVLDoc* doc = Open(project);
        ASSERT_NE(doc, nullptr);
        runs.clear();
        lastSaveWhenRun.clear();
        // A leftover from an earlier run. If it survived, it would be taken for the project this
        // run saved, and the wrong file would be opened afterwards.
        SetRegistry(kEditorLastSaveValue, "/somewhere/else.qsf");
        // The list of shown boxes grows over all cases, so only the entries from this index on
        // belong to the current one.
        const std::size_t shown = boxes.Shown().size();
        for (int answer : c.answers)
            boxes.Answer(answer);
        // The command closes the document and opens the project anew, so `doc` must not be used
        // after this. The checks below ask `Documents` again.
        c.act(*this, doc);
        std::vector<std::string> asked;
        for (std::size_t i = shown; i < boxes.Shown().size(); ++i)
            asked.push_back(boxes.Shown()[i].text);
        EXPECT_EQ(asked, c.questions);
        // Fatal, since the next checks read element 0.
        ASSERT_EQ(runs.size(), 1u);
        // Two elements even for the GPS case: its suffix is joined to the path, giving the editor
        // `<project> CheckGPSImport` as a single argument.
        EXPECT_EQ(runs[0], (std::vector<std::string>{kEditor, project + c.suffix}));
        // The value of an earlier run is gone before the editor starts; it saved nothing.
        EXPECT_EQ(lastSaveWhenRun[0], "");
        EXPECT_EQ(OpenProjectPath(), project);
        // Leaves no document for the next case, whose path check needs exactly one to be open.
        for (CKVLDoc* open : Documents())
            open->OnCloseDocument();
    }
}

TEST_F(DocCommands, NoToTheQuestionsStartsNoEditor) {
    ASSERT_TRUE(started);
    SetRegistry(kEditorPathValue, kEditor);
    SurveyFolder& survey = NewSurvey(Survey(false));
    CKVLDoc* doc = Open(survey.summary().projectPath);
    ASSERT_NE(doc, nullptr);
    boxes.Answer(IDNO);
    Command(doc, CKVLDoc::kFileErrorsCommand);
    EXPECT_TRUE(runs.empty());
    // Compares the pointer and not just the path: the document was left open, not closed and
    // opened again.
    EXPECT_EQ(Documents(), std::vector<CKVLDoc*>{doc});
}

TEST_F(DocCommands, ClosingForTheEditorWritesTheChangedSettingsFirst) {
    ASSERT_TRUE(started);
    SetRegistry(kEditorPathValue, kEditor);
    SurveyFolder& survey = NewSurvey(Survey(false));
    const fs::path project = survey.summary().projectPath;
    CKVLDoc* doc = Open(project);
    ASSERT_NE(doc, nullptr);
    SViewSettings view = *doc->GetViewSettings();
    // Gives a value that differs from the old one and stays within 0 to 99: 50 becomes 57, and 95
    // becomes 2. Without a real change there would be nothing to write.
    view.Slice_Contrast = (view.Slice_Contrast + 7) % 100;
    doc->SaveViewSettings(&view);
    std::string seen;
    // Reads the project file at the moment the editor starts. Looking only after the command would
    // not tell whether the settings were written before the start or later.
    editor = [&](const std::vector<std::string>&) {
        seen = FileBytes(project);
        return DWORD(ERROR_SUCCESS);
    };
    doc->OnFileEditCurrentQSF();
    EXPECT_NE(seen.find("Karvel_Settings"), std::string::npos);
    ASSERT_EQ(Documents().size(), 1u);
    // The value has made the whole way through the file, since this is a newly opened document.
    EXPECT_EQ(Documents()[0]->GetViewSettings()->Slice_Contrast, view.Slice_Contrast);
    Documents()[0]->OnCloseDocument();
}

TEST_F(DocCommands, TheProjectTheEditorSavedLastIsOpened) {
    ASSERT_TRUE(started);
    SetRegistry(kEditorPathValue, kEditor);
    SurveyFolder& first = NewSurvey(Survey(false));
    SurveyFolder& second = NewSurvey(Survey(false));
    const std::string saved = second.summary().projectPath;
    CKVLDoc* doc = Open(first.summary().projectPath);
    ASSERT_NE(doc, nullptr);
    // The value has to be set during the run, as the program clears it before the start.
    editor = [&](const std::vector<std::string>&) {
        SetRegistry(kEditorLastSaveValue, saved);
        return DWORD(ERROR_SUCCESS);
    };
    doc->OnFileEditCurrentQSF();
    // Also shows that the first project was closed, because two open documents would give an empty
    // path.
    EXPECT_EQ(OpenProjectPath(), saved);
}

// With no editor path recorded, the program asks one question. No opens the project again without
// a start; Yes leads to a file dialog, and the chosen file is both recorded and started in the
// same go.
TEST_F(DocCommands, WithoutAnEditorTheUserIsAskedAndMayLocateIt) {
    struct Case {
        const char* name;
        std::vector<int> answers;
        bool locate;
        bool ran;
    };
    const Case cases[] = {
        {"NoReopensTheProjectAtOnce", {IDNO}, false, false},
        {"YesLocatesItAndRecordsIt", {IDYES}, true, true},
    };
    ASSERT_TRUE(started);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed for each case, so the result does not depend on what an earlier case recorded.
        RegistryDeleteValue(kEditorRegistryKey, kEditorPathValue);
        SurveyFolder& survey = NewSurvey(Survey(false));
        const std::string project = survey.summary().projectPath;
        CKVLDoc* doc = Open(project);
        ASSERT_NE(doc, nullptr);
        runs.clear();
        const std::size_t shown = boxes.Shown().size();
        for (int answer : c.answers)
            boxes.Answer(answer);
        // Queued only where the file dialog is expected, as an unused answer would fail the test
        // at its end.
        if (c.locate)
            files.AnswerFile("/usr/local/bin/QSF_Edit");
        doc->OnFileEditCurrentQSF();
        // Exactly one new box, so neither a refusal nor a successful search brings a further
        // message.
        ASSERT_EQ(boxes.Shown().size(), shown + 1);
        EXPECT_EQ(boxes.Shown().back().text, kInstalledQuestion);
        if (c.locate) {
            ASSERT_FALSE(files.FileRequests().empty());
            EXPECT_EQ(files.FileRequests().back().title,
                      "Please locate and select the 'QSF_Edit.exe' application file");
        }
        EXPECT_EQ(runs.size(), c.ran ? 1u : 0u);
        if (c.ran) {
            EXPECT_EQ(runs[0], (std::vector<std::string>{"/usr/local/bin/QSF_Edit", project}));
        }
        // After No the value is still missing, which reads as an empty string here.
        EXPECT_EQ(Registry(kEditorPathValue), c.ran ? "/usr/local/bin/QSF_Edit" : "");
        EXPECT_EQ(OpenProjectPath(), project);
        for (CKVLDoc* open : Documents())
            open->OnCloseDocument();
    }
}

// The program started for real: what reaches it is one argument per element, blanks, quotes
// and a ';' in the project's path included.
TEST_F(DocCommands, ARealEditorReceivesTheArgumentUnchanged) {
    ASSERT_TRUE(started);
    ProcessRunner::Install({});
    // Blank, apostrophe, semicolon and double quotes each mean something to a shell, so a path
    // passed through one without care would arrive changed or in pieces.
    const fs::path folder = fs::path(home.Root()) / "it's a; \"survey\"";
    fs::create_directories(folder);
    SurveyGen::SurveyOptions options = Survey(false);
    options.outputDir = folder.string();
    const std::string project = SurveyGen::SurveyGenerator::write(options).projectPath;
    const fs::path record = fs::path(home.Root()) / "arguments";
    const fs::path script = fs::path(home.Root()) / "editor";
    // The script writes each argument followed by a bar. One argument gives `<project>
    // CheckGPSImport|`, while a split at the last blank would give `<project>|CheckGPSImport|`.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done > '" << record.string()
                          << "'\n";
    // A newly written file is not executable, and without this the start would fail.
    fs::permissions(script, fs::perms::owner_all);
    SetRegistry(kEditorPathValue, script.string());
    CKVLDoc* doc = Open(project);
    ASSERT_NE(doc, nullptr);
    boxes.Answer(IDYES);
    doc->OnGPSImportCheck();
    // Read as soon as the command returns, which works only because the command waits for the
    // editor to end.
    EXPECT_EQ(FileBytes(record), project + " CheckGPSImport|");
    EXPECT_EQ(OpenProjectPath(), project);
}

TEST_F(DocCommands, NoToTheGPSAdviceEndsItForTheProject) {
    ASSERT_TRUE(started);
    SurveyFolder& survey = NewSurvey(Survey(true));
    const fs::path project = survey.summary().projectPath;
    // Queued before the opening, since this project carries GPS data and the advice appears while
    // it opens.
    boxes.Answer(IDNO);
    CKVLDoc* doc = Open(project);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, kGpsAdvice);
    EXPECT_FALSE(doc->m_pLocalWorldSettings->AutoImport);
    // Checked while the document is still open: the refusal is written at once and not left for
    // closing.
    EXPECT_NE(FileBytes(project).find("LocalWorld_Settings"), std::string::npos);
    doc->OnCloseDocument();
    // Opened again, the project gives no advice.
    doc = Open(project);
    ASSERT_NE(doc, nullptr);
    // The count covers both openings, so an unchanged 1 means that the second one asked nothing.
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(runs.empty());
}

// In both cases a question is answered so that the program has to write the project file, and the
// write fails. Two boxes must follow each other, the question and the access error, and neither
// the file nor the open document may change.
TEST_F(DocCommands, SavingFailuresAreReportedAndLeaveTheFileAsItWas) {
    struct Case {
        const char* name;
        // The first answer is for the question, the second closes the error message.
        std::vector<int> answers;
        std::function<void(CKVLDoc*)> act;
        std::string question;
    };
    const Case cases[] = {
        {"NoToTheGPSAdvice", {IDNO, IDOK}, [](CKVLDoc* d) { d->OnGPSImportCheck(); }, kGpsAdvice},
        {"RemovingTheSettingsBlock",
         {IDYES, IDOK},
         [](CKVLDoc* d) { d->OnAdvancedfileoptionsRemovekarvel(); },
         kRemoveQuestion},
    };
    ASSERT_TRUE(started);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurveyFolder& survey = NewSurvey(Survey(false));
        const fs::path project = survey.summary().projectPath;
        CKVLDoc* doc = Open(project);
        ASSERT_NE(doc, nullptr);
        // Done after the opening, so that only the save under test meets the write protection.
        ReadOnly(project);
        const std::string before = FileBytes(project);
        const std::size_t shown = boxes.Shown().size();
        for (int answer : c.answers)
            boxes.Answer(answer);
        c.act(doc);
        ASSERT_EQ(boxes.Shown().size(), shown + 2);
        EXPECT_EQ(boxes.Shown()[shown].text, c.question);
        EXPECT_EQ(boxes.Shown()[shown + 1].text, kQsfAccessError);
        // The mask cuts out the icon bits, so the check does not depend on the buttons or other
        // flags.
        EXPECT_EQ(boxes.Shown()[shown + 1].type & MB_ICONMASK, UINT(MB_ICONERROR));
        EXPECT_EQ(FileBytes(project), before);
        // The document stays open.
        EXPECT_EQ(Documents(), std::vector<CKVLDoc*>{doc});
        // The next case expects its own document to be the only one in the list.
        doc->OnCloseDocument();
    }
}

TEST_F(DocCommands, RemovingTheSettingsBlockSavesAndClosesWithOrWithoutOne) {
    struct Case {
        const char* name;
        bool withBlock;
    };
    const Case cases[] = {{"WithTheBlock", true}, {"WithoutTheBlock", false}};
    ASSERT_TRUE(started);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurveyFolder& survey = NewSurvey(Survey(false));
        const fs::path project = survey.summary().projectPath;
        CKVLDoc* doc = Open(project);
        ASSERT_NE(doc, nullptr);
        // The block is produced by the program itself: a changed view setting is written on
        // closing, and the project is then opened again from that file.
        if (c.withBlock) {
            SViewSettings view = *doc->GetViewSettings();
            view.Slice_Contrast = (view.Slice_Contrast + 7) % 100;
            doc->SaveViewSettings(&view);
            doc->OnCloseDocument();
            ASSERT_NE(FileBytes(project).find("Karvel_Settings"), std::string::npos);
            doc = Open(project);
            ASSERT_NE(doc, nullptr);
        }
        // Changed settings would write the block again on closing: removing it drops them.
        SViewSettings view = *doc->GetViewSettings();
        view.Slice_Contrast = (view.Slice_Contrast + 3) % 100;
        doc->SaveViewSettings(&view);
        // Taken just before the command, after the last write of the preparation.
        const auto written = fs::last_write_time(project);
        boxes.Answer(IDYES);
        Command(doc, CKVLDoc::kRemoveSettingsCommand);
        EXPECT_TRUE(Documents().empty());
        // Looked at after the document has closed, so it also covers a write that closing might
        // have made.
        EXPECT_EQ(FileBytes(project).find("Karvel_Settings"), std::string::npos);
        EXPECT_EQ(boxes.Shown().back().text, kRemoveQuestion);
        EXPECT_EQ(boxes.Shown().back().type, UINT(MB_YESNO | MB_ICONQUESTION));
        if (!c.withBlock) {
            // The text alone could not show this, as the block is absent before and after. The
            // changed file time is the evidence of a save.
            EXPECT_NE(fs::last_write_time(project), written); // saved all the same
        }
    }
}

TEST_F(DocCommands, NoToRemovingTheSettingsBlockKeepsEverything) {
    ASSERT_TRUE(started);
    SurveyFolder& survey = NewSurvey(Survey(false));
    const fs::path project = survey.summary().projectPath;
    CKVLDoc* doc = Open(project);
    ASSERT_NE(doc, nullptr);
    const std::string before = FileBytes(project);
    boxes.Answer(IDNO);
    doc->OnAdvancedfileoptionsRemovekarvel();
    // Compares the whole file, so a write that altered anything before or despite the No would
    // show.
    EXPECT_EQ(FileBytes(project), before);
    EXPECT_EQ(Documents(), std::vector<CKVLDoc*>{doc});
}

// Every level file that processing leaves in the project's temporary folder.
std::set<fs::path> FilesUnder(const fs::path& folder) {
    std::set<fs::path> found;
    // Goes through all depths and passes over directories. A missing folder throws, so the survey
    // has to exist. As a set the result holds each path once, which lets the sizes be added up by
    // the caller.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            found.insert(entry.path());
    return found;
}

// Compares the folder before and after the command. A migrated level is made first so that there
// is something to remove, and a foreign file is put beside it that has to stay.
TEST_F(DocCommands, CleaningRemovesExactlyTheLevelFiles) {
    ASSERT_TRUE(started);
    SurveyFolder& survey = NewSurvey(Survey(false));
    CKVLDoc* doc = Open(survey.summary().projectPath);
    ASSERT_NE(doc, nullptr);
    CProcessedGridLine* line = doc->GetLineManager()->GetProcessedLine(0, eXLine);
    int busy = 0;
    // Asking for the data makes sure that the level is computed and its file exists. The call
    // fills `busy`, which then goes to the busy indicator's `End`.
    ASSERT_NE(line->GetProcessedData(CProcessedGridLine::eMigr, busy), nullptr);
    app.GetBusyIndicator()->End(busy);
    const fs::path migrated = line->GetTempFileName(CProcessedGridLine::eMigr).GetString();
    ASSERT_TRUE(fs::exists(migrated));
    // Lies in the same folder as the level files, so a cleaning that emptied the folder instead of
    // choosing files would be caught.
    std::ofstream(migrated.parent_path() / "notes.txt") << "mine";

    const std::set<fs::path> before = FilesUnder(survey.dir());
    boxes.Answer(IDOK);
    Command(doc, CKVLDoc::kCleanTempFilesCommand);
    EXPECT_EQ(boxes.Shown().back().text, "Intermediate files have been removed successfuly.\n");
    EXPECT_EQ(boxes.Shown().back().type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    const std::set<fs::path> after = FilesUnder(survey.dir());
    // The files that were there before and are gone now.
    std::set<fs::path> removed;
    for (const fs::path& file : before)
        if (!after.count(file))
            removed.insert(file);
    EXPECT_TRUE(removed.count(migrated));
    for (const fs::path& file : removed) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(file.extension(), ".tmp");
        EXPECT_EQ(file.parent_path(), migrated.parent_path());
    }
    for (const fs::path& file : after)
        EXPECT_NE(file.extension(), ".tmp") << file;
    EXPECT_TRUE(after.count(migrated.parent_path() / "notes.txt"));
    // Shows that cleaning created nothing. With 12 files before and 3 removed, 9 must remain; one
    // new file would make it 10 + 3 = 13.
    EXPECT_EQ(after.size() + removed.size(), before.size());
}

TEST_F(DocCommands, ALevelFileThatCannotGoIsReported) {
    ASSERT_TRUE(started);
    SurveyFolder& survey = NewSurvey(Survey(false));
    CKVLDoc* doc = Open(survey.summary().projectPath);
    ASSERT_NE(doc, nullptr);
    const fs::path blocked = doc->GetLineManager()
                                 ->GetProcessedLine(0, eXLine)
                                 ->GetTempFileName(CProcessedGridLine::eMigr)
                                 .GetString();
    // The opening's slice has made the level already: a folder takes its place.
    fs::remove(blocked);
    // A folder with a file inside cannot be deleted as a plain file can, and unlike an empty one
    // it also resists a simple removal. It thus forces the failure without touching permissions.
    fs::create_directories(blocked);
    std::ofstream(blocked / "inside") << "x";
    boxes.Answer(IDOK);
    doc->OnAdvancedfileoptionsDeletetemporaryfiles();
    EXPECT_EQ(
        boxes.Shown().back().text,
        "An error occured while attempting to remove intermediate files.\n The files could not be removed.");
    EXPECT_EQ(boxes.Shown().back().type & MB_ICONMASK, UINT(MB_ICONERROR));
    // Clears the obstacle away before the fixture closes the document.
    fs::remove_all(blocked);
}

TEST_F(DocCommands, FiducialCommentsAreFoundInTheOpenGrid) {
    struct Case {
        const char* name;
        int fiducials;
        bool expected;
    };
    const Case cases[] = {{"WithFiducials", 2, true}, {"WithoutFiducials", 0, false}};
    ASSERT_TRUE(started);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurveyGen::SurveyOptions options = Survey(false);
        options.fiducials = c.fiducials;
        SurveyFolder& survey = NewSurvey(options);
        CKVLDoc* doc = Open(survey.summary().projectPath);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->CheckFiducialsPresent(), c.expected);
        // Each case opens its own survey, so the grid searched is the one with this case's number
        // of fiducials.
        doc->OnCloseDocument();
    }
    // A document that has opened no project must answer false instead of failing.
    CKVLDoc empty;
    EXPECT_FALSE(empty.CheckFiducialsPresent());
}

TEST_F(DocCommands, TheMessageMapEnablesTheExportsOnlyWithASliceImage) {
    ASSERT_TRUE(started);
    SurveyFolder& survey = NewSurvey(Survey(false));
    // The plan view is a posted command: until it runs, there is no slice image.
    auto* doc = dynamic_cast<CKVLDoc*>(app.OpenDocumentFile(survey.summary().projectPath.c_str()));
    ASSERT_NE(doc, nullptr);
    const UINT exports[] = {CKVLDoc::kExport3DCommand, CKVLDoc::kExportAllSlicesCommand,
                            CKVLDoc::kExportCurrentSliceCommand};
    // The order of the two passes counts: the first looks at the state before the events run, the
    // second runs them once and expects the same commands to be enabled.
    for (const bool image : {false, true}) {
        if (image)
            GuiApplication::ProcessEvents();
        for (UINT id : exports) {
            SCOPED_TRACE(id);
            CCmdUI ui(id);
            // The return value says only that the document has a handler for the query; whether
            // the command is enabled is told by `ui`.
            EXPECT_TRUE(doc->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr));
            EXPECT_EQ(ui.m_bEnabled, image);
        }
    }
    CCmdUI ui(CKVLDoc::kDataProcessingCommand);
    EXPECT_TRUE(doc->OnCmdMsg(CKVLDoc::kDataProcessingCommand, CN_UPDATE_COMMAND_UI, &ui, nullptr));
    EXPECT_TRUE(ui.m_bEnabled);
    // File Close is the framework's.
    Command(doc, ID_FILE_CLOSE);
    EXPECT_TRUE(Documents().empty());
}

TEST_F(DocCommands, ACalibrationAsksTheMainFrameForACrossSectionViewWhenItHasNone) {
    ASSERT_TRUE(started);
    SurveyFolder& survey = NewSurvey(Survey(false));
    CKVLDoc* doc = Open(survey.summary().projectPath);
    ASSERT_NE(doc, nullptr);
    // Counts by walking the positions, which `GetNextView` moves on.
    auto views = [doc] {
        int count = 0;
        for (POSITION p = doc->GetFirstViewPosition(); p; ++count)
            doc->GetNextView(p);
        return count;
    };
    // The project opens with a cross-section view; once its window is closed the document has none.
    for (POSITION p = doc->GetFirstViewPosition(); p;) {
        CView* view = doc->GetNextView(p);
        const auto* kind = dynamic_cast<const IDocView*>(view);
        if (kind && kind->GetDocViewKind() == IDocView::EKind::crossSection) {
            // Closes the frame around the view, as a user closing the window would. The view list
            // has changed after that, so the loop is left at once.
            view->GetParentFrame()->DestroyWindow();
            break;
        }
    }
    // Lets whatever the closing posted run out before the views are counted.
    GuiApplication::ProcessEvents();
    const int before = views();
    // Forgets commands noted so far, so that the list below speaks of the calibration alone.
    app.commands.clear();
    Command(doc, CKVLDoc::kCalibrationCommand);
    GuiApplication::ProcessEvents();
    EXPECT_EQ(doc->GetCalibrationState(), 1);
    // The main frame took the command and gave the document another view.
    EXPECT_TRUE(app.commands.empty());
    EXPECT_EQ(views(), before + 1);
    // The main frame tells the document whether the program is closing.
    const auto* frame = dynamic_cast<const IDocMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->IsClosing());
    // Ended at once: nothing was fitted, so nothing is asked.
    Command(doc, CKVLDoc::kCalibrationCommand);
    EXPECT_EQ(doc->GetCalibrationState(), 0);
    EXPECT_TRUE(boxes.Shown().empty());
}

// The cell size that the processing dialog selects on opening for the document's data rectangle.
KTQ::SMeasure DialogSuggestion(CKVLDoc& doc, INIAccess& ini) {
    // The cast is not checked: it needs a document whose parameters really are an `SKVLSettings`,
    // the type that adds the data rectangle and display unit.
    const SKVLSettings& s = *static_cast<const SKVLSettings*>(doc.GetProcessParams());
    const KTQ::SRectMeasure& d = s.DataLimit;
    // The rectangle is stored in its own unit, while the suggestion is worked out in the display
    // unit, so each side is converted first.
    auto in = [&](double side) { return KTQ::CMeasure::ConvertTo(side, d.unit, s.DisplayUnit); };
    const KTQ::SRectMeasure rectangle(in(d.left), in(d.top), in(d.right), in(d.bottom), s.DisplayUnit);
    // The three counts come from the settings, with 250, 500 and 1000 where none are stored. They
    // must be in the order low, medium, high.
    const int counts[3] = {CDocIniSettings::ReadResolutionCount(ini, "LowResolution", 250),
                           CDocIniSettings::ReadResolutionCount(ini, "MediumResolution", 500),
                           CDocIniSettings::ReadResolutionCount(ini, "HighResolution", 1000)};
    KTQ::SMeasure suggested;
    CDataProcessingDlg::CalculateSuggestedResolutions(
        rectangle, counts, doc.GetLineManager()->GetMaxResolution(), suggested, nullptr);
    return suggested;
}

// Whether the dialog opens depends on two things: the setting must be on, and the project must
// lack either the processing settings or the slice cell size. In every case the project has to end
// up with a usable cell size and slices.
TEST_F(DocCommands, AProjectWithoutProcessingSettingsOpensTheDialogFirst) {
    struct Case {
        const char* name;
        bool processed; // the project holds the program's processing settings
        bool cell;      // ... with the slice cell size
        bool setting;   // AutoProcessingDlgOpen
        bool dialog;
    };
    const Case cases[] = {
        {"NeverProcessed", false, false, true, true},
        // Nobody chooses the cell size: the document takes the dialog's suggestion.
        {"SwitchedOff", false, false, false, false},
        {"AlreadyProcessed", true, true, true, false},
        {"AlreadyProcessedSwitchedOff", true, true, false, false},
        // As the project editor writes them: no slice could be made without asking.
        {"ProcessedWithoutCellSize", true, false, true, true},
        {"ProcessedWithoutCellSizeSwitchedOff", true, false, false, false},
    };
    ASSERT_TRUE(started);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurveyFolder& survey = NewSurvey(Survey(false));
        const fs::path project = survey.summary().projectPath;
        if (c.processed) {
            // The preparation must not open the dialog itself, whatever the previous case left in
            // this setting.
            app.GetIniAccess()->WriteLogical("Processing", "AutoProcessingDlgOpen", false);
            CKVLDoc* doc = Open(project);
            ASSERT_NE(doc, nullptr);
            SProcessParams params = *doc->GetProcessParams();
            // Differs from the 40 typed into the dialog, so the overlap found later tells where it
            // came from.
            params.SliceOverlap = 25.0;
            params.SliceResolution = KTQ::SMeasure(0.05, KTQ::eMeter);
            doc->SaveProcessParams(&params);
            doc->OnCloseDocument();
        }
        if (c.processed && !c.cell) {
            // Drops each line holding the cell size element and keeps the rest, which relies on
            // the element standing on a line of its own.
            std::ifstream in(project);
            std::ostringstream kept;
            for (std::string line; std::getline(in, line);)
                if (line.find("<SliceResolution") == std::string::npos)
                    kept << line << "\n";
            // The same file is written next, and opening it for writing empties it; by now the
            // text to keep is all in memory.
            in.close();
            std::ofstream(project) << kept.str();
        }
        app.GetIniAccess()->WriteLogical("Processing", "AutoProcessingDlgOpen", c.setting);
        // Starts as true so that the later check fails if the dialog step never ran.
        bool builders = true;
        if (c.dialog)
            dialogs.Expect(IDD_DATAPROCESSING)
                .Do([&](CDialog&) {
                    // Before anything is drawn: the slice builder is made after the dialog.
                    const std::vector<CKVLDoc*> open = Documents();
                    builders = !open.empty() && open.back()->GetSlice() != nullptr;
                })
                .Type(IDC_OVERLAP, "40")
                .Click(IDOK);
        // Taken after the preparation, so it is the state that an opening without the dialog has
        // to preserve.
        const std::string bytes = FileBytes(project);
        CKVLDoc* doc = Open(project);
        ASSERT_NE(doc, nullptr);
        // Checked right after the opening, to show that the dialog came during it and not at some
        // later time.
        EXPECT_EQ(dialogs.Unused(), 0u);
        const double overlap = doc->GetProcessParams()->SliceOverlap;
        EXPECT_EQ(overlap == 40.0, c.dialog);
        if (c.processed && !c.dialog) {
            EXPECT_EQ(overlap, 25.0);
        }
        if (c.dialog) {
            EXPECT_FALSE(builders);
        }
        // Whichever way the cell size came, slices are made.
        const KTQ::SMeasure cell = doc->GetProcessParams()->SliceResolution;
        if (c.cell) {
            // Converted to metres first, as the stored unit need not be the one the size was given
            // in.
            EXPECT_DOUBLE_EQ(KTQ::CMeasure::ConvertTo(cell, KTQ::eMeter).value, 0.05);
        }
        if (!c.cell && !c.dialog) {
            const KTQ::SMeasure suggested = DialogSuggestion(*doc, *app.GetIniAccess());
            // Without this, two sizes of zero would agree and the comparison would prove nothing.
            EXPECT_GT(suggested.value, 0.0);
            EXPECT_EQ(cell.unit, suggested.unit);
            EXPECT_DOUBLE_EQ(cell.value, suggested.value);
        }
        EXPECT_GT(doc->GetLineManager()->m_sliceList.GetSize(), 0);
        SSliceRaster raster;
        // Goes as far as an actual raster with both sides above zero, since a slice list alone
        // would not show that the cell size is usable.
        EXPECT_TRUE(doc->GetSlice()->MakeRaster(raster));
        EXPECT_GT(raster.nx, 0);
        EXPECT_GT(raster.ny, 0);
        doc->OnCloseDocument();
        // Nothing was changed by hand: the project file stays as it was.
        if (!c.dialog) {
            EXPECT_EQ(FileBytes(project), bytes);
        }
    }
}

} // namespace
