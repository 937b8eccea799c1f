// The export commands of the program's own views as the menu reaches them: through the main
// frame to the active window's view, with the program's busy indicator.

#include "FrameFixture.h"
#include "SurveyFolder.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/BusyIndicator.h"
#include "karvel/shell/ChildFrm.h"
#include "karvel/views/KVLCrossSectionView.h"
#include "karvel/views/KVLPlanView.h"
#include "karvel/views/ViewCommands.h"

#include "common/HeldKeys.h"
#include "common/PnmReader.h"
#include "common/TempFolder.h"
#include "platform/gui/CCmdUI.h"
#include "platform/gui/ScriptedCommonDialogs.h"
#include "platform/gui/WindowRecord.h"

#include <QStatusBar>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sends export and print commands to the main frame and checks what comes out: files on disk, PDF
// text and page counts, and the status bar's message. Offered asks for a command's menu state
// through a RecordedUI, which keeps the answer in a flag, and Activate decides which view the next
// command reaches. The tests open a survey project, make a view active, queue the answer for the
// coming dialog and only then send the command, because the dialog is answered while the command
// runs. The closing check for unused answers shows that the expected dialogs really came up.
class RecordedUI : public CCmdUI {
public:
    void Enable(BOOL on) override {
        enabled = on;
        // DoUpdate with TRUE falls back to enabling the command by whether a handler exists unless
        // this flag is set, so without it a handler's refusal would be overwritten.
        m_bEnableChanged = TRUE;
    }
    bool enabled = true;
};

class ProgramExportTest : public FrameFixture {
protected:
    // Whether the main frame's menu would offer the command now.
    bool Offered(UINT command) {
        // A fresh object for each query: the flag starts as true, and a refusal left from an
        // earlier command would otherwise carry over.
        RecordedUI ui;
        ui.m_nID = command;
        ui.DoUpdate(Main(), TRUE);
        return ui.enabled;
    }
    void Activate(CView* view) {
        // The view must sit in a CChildFrame, as the cast is not checked. Activating the frame,
        // not just the view, is what makes the main frame route commands here.
        dynamic_cast<CChildFrame*>(view->GetParentFrame())->MDIActivate();
        Pump();
    }

    // GoogleTest builds a new fixture object for each test, so no test finds files written by
    // another.
    TempFolder out;
};

TEST_F(ProgramExportTest, TheActiveCrossSectionViewSavesAndPrintsItsLineButNotEverySlice) {
    SurveyFolder survey(SurveyFolder::smallOptions());
    Start();
    CKVLDoc* doc = Open(survey.summary().projectPath);
    ASSERT_NE(doc, nullptr);
    const std::vector<CView*> views = Views(doc);
    // The tests rely on this order: index 0 is the cross-section view, index 1 the plan view.
    ASSERT_EQ(views.size(), 2u);
    auto* crossSection = dynamic_cast<CKVLCrossSectionView*>(views[0]);
    auto* plan = dynamic_cast<CKVLPlanView*>(views[1]);
    ASSERT_TRUE(crossSection && plan);

    Activate(crossSection);
    EXPECT_TRUE(Offered(ID_VIEW_EXPORT_SAVEASFILE));
    EXPECT_TRUE(Offered(ID_VIEW_EXPORT_PRINTIMAGE));
    EXPECT_FALSE(Offered(ID_SAVE_ALL_SLICES));
    const fs::path image = out.dir() / "line.png";
    commonDialogs.AnswerFile(image.string());
    Main()->SendMessage(WM_COMMAND, ID_VIEW_EXPORT_SAVEASFILE);
    Pump();
    CRect client;
    crossSection->GetClientRect(&client);
    const DecodedImage decoded = DecodeWith("pngtopnm", image);
    // The picture is as large as the view's client area, pixel for pixel.
    EXPECT_EQ(decoded.width, client.Width());
    EXPECT_EQ(decoded.height, client.Height());

    commonDialogs.SetDefaultPrinter("Karvel test printer");
    const fs::path pdf = out.dir() / "line.pdf";
    commonDialogs.AnswerPrint({PrintDialogRequest::Choice::All, "", pdf.string(), true});
    Main()->SendMessage(WM_COMMAND, ID_VIEW_EXPORT_PRINTIMAGE);
    Pump();
    std::string text;
    EXPECT_EQ(runCommand("pdftotext -layout '" + pdf.string() + "' -", text), 0);
    EXPECT_NE(text.find(std::string(crossSection->GetCaption().GetString())), std::string::npos) << text;
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos) << text;
    // The export must have ended its busy state: a nesting count above zero, or a view still
    // disabled, would leave the program unusable after a print.
    EXPECT_EQ(app->GetBusyIndicator()->Nesting(), 0);
    EXPECT_TRUE(crossSection->IsWindowEnabled());

    Activate(plan);
    EXPECT_TRUE(Offered(ID_SAVE_ALL_SLICES)) << "the document's plan view";
    EXPECT_EQ(commonDialogs.Unused(), 0u);
}

// After every export the status bar names what was written: the file, or how many files went
// into which folder. The grid and table names keep the extension's letters as typed.
TEST_F(ProgramExportTest, TheStatusBarNamesWhatEachExportWrote) {
    SurveyFolder survey(SurveyFolder::smallOptions());
    Start();
    CKVLDoc* doc = Open(survey.summary().projectPath);
    ASSERT_NE(doc, nullptr);
    const std::vector<CView*> views = Views(doc);
    ASSERT_EQ(views.size(), 2u);
    auto* plan = dynamic_cast<CKVLPlanView*>(views[1]);
    ASSERT_NE(plan, nullptr);
    auto* bar = window_record::WidgetOf(Main()->GetSafeHwnd())->findChild<QStatusBar*>();
    ASSERT_NE(bar, nullptr);
    const int count = doc->GetLineManager()->m_sliceList.GetSize();
    // With a single slice the "first to last" wording and the split between one picture and many,
    // both checked below, would not be exercised.
    ASSERT_GT(count, 1);
    const int current = doc->GetCurrentSlice(false);
    const std::string folder = out.dir().string();
    // Expected names come from the document's own naming function, so this test checks the message
    // and not the naming rule. Format 0 goes with the grid, 1 with the table.
    const auto slice = [&](const char* chosen, int k, int format) {
        return std::string(doc->MakeSliceExportFileName((out.dir() / chosen).c_str(), k, format));
    };
    const auto name = [](const std::string& path) { return fs::path(path).filename().string(); };
    // For every slice the message gives the count, the folder and the first and last names: with 3
    // slices, "3 files written into", the folder, then the names for indices 0 and 2.
    const struct {
        const char* what;
        CView* active;
        UINT command;
        const char* chosen;
        std::string message;
    } cases[] = {
        {"current slice as a grid", plan, CKVLDoc::kExportCurrentSliceCommand, "grid.GRD",
         "Written: " + slice("grid.GRD", current, 0)},
        {"every slice as a table", plan, CKVLDoc::kExportAllSlicesCommand, "table.csv",
         std::to_string(count) + " files written into " + folder + ": " + name(slice("table.csv", 0, 1)) +
             " to " + name(slice("table.csv", count - 1, 1))},
        {"a volume", plan, CKVLDoc::kExport3DCommand, "volume.hdf", "Written: " + folder + "/volume.hdf"},
        {"a volume table", plan, CKVLDoc::kExport3DCommand, "volume.csv",
         "Written: " + folder + "/volume.csv"},
        {"the line's picture", views[0], ID_VIEW_EXPORT_SAVEASFILE, "line.png",
         "Written: " + folder + "/line.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Activate(c.active);
        // Overwrites the previous case's message, so an export that reports nothing shows up as
        // "Ready".
        bar->showMessage("Ready");
        commonDialogs.AnswerFile((out.dir() / c.chosen).string());
        Main()->SendMessage(WM_COMMAND, c.command);
        Pump();
        EXPECT_EQ(bar->currentMessage().toStdString(), c.message);
    }
    // The plan view's pictures: the written ones are listed in the folder.
    for (const UINT command : {UINT(ID_VIEW_EXPORT_SAVEASFILE), UINT(ID_SAVE_ALL_SLICES)}) {
        // A folder for each command, named by its number, so that the listing below holds only
        // what this one export wrote.
        const fs::path pictures = out.dir() / std::to_string(command);
        fs::create_directories(pictures);
        Activate(plan);
        commonDialogs.AnswerFile((pictures / "plan.png").string());
        Main()->SendMessage(WM_COMMAND, command);
        Pump();
        std::vector<std::string> written;
        for (const auto& entry : fs::directory_iterator(pictures))
            written.push_back(entry.path().string());
        // Stops the test on a wrong count, which also keeps written[0] below from reading an empty
        // list.
        ASSERT_EQ(written.size(), std::size_t(command == ID_SAVE_ALL_SLICES ? count : 1));
        const std::string message = bar->currentMessage().toStdString();
        if (written.size() == 1) {
            EXPECT_EQ(message, "Written: " + written[0]);
            continue;
        }
        // Only the start is compared, as a directory listing has no fixed order to tell first from
        // last. The chosen "plan.png" becomes "plan_1[" for the first slice, so these names count
        // from 1.
        EXPECT_TRUE(message.starts_with(std::to_string(count) + " files written into " + pictures.string() +
                                        ": plan_1["))
            << message;
    }
    EXPECT_EQ(commonDialogs.Unused(), 0u);
}

// Ctrl+P is shown beside the menu's Print: from either view it runs that print job, pages with
// the page header, not one screen-sized picture without it.
TEST_F(ProgramExportTest, CtrlPFromEitherViewPrintsOnePageWithThePageHeader) {
    SurveyFolder survey(SurveyFolder::smallOptions());
    Start();
    CKVLDoc* doc = Open(survey.summary().projectPath);
    ASSERT_NE(doc, nullptr);
    const std::vector<CView*> views = Views(doc);
    ASSERT_EQ(views.size(), 2u);
    commonDialogs.SetDefaultPrinter("Karvel test printer");
    for (CView* view : views) {
        auto* shown = dynamic_cast<CKVLView*>(view);
        ASSERT_NE(shown, nullptr);
        SCOPED_TRACE(shown->GetCaption().GetString());
        Activate(view);
        // The number of print requests so far names the file: 0.pdf for the first view, 1.pdf for
        // the second, so neither overwrites the other.
        const fs::path pdf = out.dir() / (std::to_string(commonDialogs.PrintRequests().size()) + ".pdf");
        commonDialogs.AnswerPrint({PrintDialogRequest::Choice::All, "", pdf.string(), true});
        HeldKeys keys;
        // The key message carries only the P; that Ctrl is down has to come from the key state.
        keys.down = {VK_CONTROL};
        MSG key{};
        key.hwnd = view->m_hWnd;
        key.message = WM_KEYDOWN;
        key.wParam = 'P';
        // Shortcuts are recognised before a message is dispatched, so the key goes to
        // PreTranslateMessage; a true result means the frame took it.
        EXPECT_TRUE(Main()->PreTranslateMessage(&key));
        Pump();
        // The cross-section view prints its line on one page, the plan view a page a slice.
        const bool line = dynamic_cast<CKVLCrossSectionView*>(view) != nullptr;
        const int pages = line ? 1 : doc->GetLineManager()->m_sliceList.GetSize();
        std::string info, text;
        EXPECT_EQ(runCommand("pdfinfo '" + pdf.string() + "'", info), 0);
        // The label is padded as pdfinfo prints it, and the newline makes the count exact: 1 does
        // not match 12.
        EXPECT_NE(info.find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos) << info;
        EXPECT_EQ(runCommand("pdftotext -layout '" + pdf.string() + "' -", text), 0);
        EXPECT_NE(text.find("Page 1 of " + std::to_string(pages)), std::string::npos) << text;
        EXPECT_NE(text.find(std::string(shown->GetCaption().GetString())), std::string::npos) << text;
    }
    EXPECT_EQ(commonDialogs.PrintRequests().size(), 2u);
    EXPECT_EQ(commonDialogs.Unused(), 0u);
}

} // namespace
