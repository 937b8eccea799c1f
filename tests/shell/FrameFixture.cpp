/*
 * Runs a whole CKVLApp inside a temporary home for the frame tests. The constructor lays out the
 * program folder, Start creates the application on top of it, and Open loads projects through the
 * application's own document opening. Posted messages are handled when Pump is called, so the
 * helpers that change windows end with it. Stop undoes Start and may be called more than once.
 */
#include "FrameFixture.h"

#include "karvel/doc/GridSelectionPrompt.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/shell/ChildFrm.h"
#include "karvel/shell/DataProcessingDlgIds.h"

#include "platform/gui/CMultiDocTemplate.h"
#include "platform/gui/CView.h"
#include "platform/gui/GuiApplication.h"
#include "platform/win/KnownFolders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

FrameFixture::FrameFixture() {
    const fs::path program = fs::path(home.Root()) / "program";
    fs::create_directories(program / "ColMap");
    std::ofstream(program / "ColMap" / "jet.cmp") << "jet\n0,0,1\n1,0,0\n";
    setenv("KARVEL_PROGRAM_DIR", program.c_str(), 1);
}

FrameFixture::~FrameFixture() {
    // The application has to end first, while its program folder variable is still set and the
    // temporary home, a member, still exists.
    Stop();
    unsetenv("KARVEL_PROGRAM_DIR");
}

void FrameFixture::Start() {
    app = std::make_unique<CKVLApp>();
    ASSERT_EQ(app->InitInstance(), TRUE);
    // The windows are what these tests look at: a project's opening does not ask for its
    // processing (the dialog has tests of its own).
    app->GetIniAccess()->WriteLogical("Processing", "AutoProcessingDlgOpen", false);
    // Answers the grid question without a dialog: the grid at index 0 is taken.
    GridSelectionPrompt::Install([](CStringArray*, CArray<int>*, int* result) {
        *result = 0;
        return IDOK;
    });
    Pump();
}

void FrameFixture::Stop() {
    if (!app)
        return;
    if (app->m_pMainWnd)
        app->m_pMainWnd->SendMessage(WM_CLOSE);
    app->ExitInstance();
    app.reset();
    Pump();
}

CKVLDoc* FrameFixture::Open(const fs::path& path) {
    auto* doc = dynamic_cast<CKVLDoc*>(app->OpenDocumentFile(path.c_str()));
    Pump();
    return doc;
}

CKVLDoc* FrameFixture::OpenAcceptingProcessing(const fs::path& path) {
    // Reverses what Start wrote, and stays on for later openings in the same test.
    app->GetIniAccess()->WriteLogical("Processing", "AutoProcessingDlgOpen", true);
    // Queued before the opening, because the dialog may come up while Open is still running.
    dialogs.Expect(IDD_DATAPROCESSING).Click(IDOK);
    return Open(path);
}

void FrameFixture::Pump() {
    // Handling one message can post another, so a single round might leave work behind; five is a
    // fixed limit, not a wait for an empty queue.
    for (int i = 0; i < 5; ++i)
        GuiApplication::ProcessEvents();
}

fs::path FrameFixture::IniPath() const {
    // The settings folder carries the running executable's name without extension, so it follows
    // the test binary.
    const std::string program = fs::path(KnownFolders::ProgramPath()).stem().string();
    return fs::path(home.Root()) / "data" / "Korvane" / program / "kvl.ini";
}

std::string FrameFixture::IniText() const {
    std::ifstream in(IniPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<CView*> FrameFixture::Views(CKVLDoc* doc) {
    std::vector<CView*> views;
    for (POSITION p = doc->GetFirstViewPosition(); p;)
        views.push_back(doc->GetNextView(p));
    return views;
}

std::vector<CChildFrame*> FrameFixture::Frames(CKVLDoc* doc) {
    std::vector<CChildFrame*> frames;
    for (CView* view : Views(doc))
        frames.push_back(dynamic_cast<CChildFrame*>(view->GetParentFrame()));
    return frames;
}

int FrameFixture::OpenDocuments() const {
    int count = 0;
    // Counts the documents of the cross-section template alone.
    CDocTemplate* first = app->GetCrossSectionTemplate();
    for (POSITION p = first->GetFirstDocPosition(); p; ++count)
        first->GetNextDoc(p);
    return count;
}
