/*
 * Drives the export commands of the cross-section view, saving an image and printing, and checks
 * the results with command-line image readers and PDF tools. Scripted dialogs and message boxes
 * play the user: a test queues the answers first, then sends the command, whose handler uses them
 * up inside SendMessage. Afterwards the recorded boxes and print requests, the output folder and
 * the view's own pixels are compared. Several tests also check that the window is enabled again
 * and still shows the line chosen before.
 */
#include "karvel/runtime/BusyIndicator.h"
#include "karvel/views/KVLCrossSectionView.h"
#include "karvel/views/ViewCommands.h"

#include "CrossSectionViewFixture.h"
#include "SurveyFolder.h"
#include "ViewTestDoubles.h"
#include "common/PnmReader.h"

#include "platform/gui/CCmdUI.h"
#include "platform/gui/CDC.h"
#include "platform/gui/ScriptedCommonDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

class CrossSectionViewExportTest : public CrossSectionViewFixture {
protected:
    CrossSectionViewExportTest() {
        // ADD_FAILURE turns whatever the doubles report through their callback into a failed test
        // with that text, instead of a silent pass.
        dialogs = std::make_unique<ScriptedCommonDialogs>([](const std::string& p) { ADD_FAILURE() << p; });
        boxes = std::make_unique<ScriptedMessageBoxes>([](const std::string& p) { ADD_FAILURE() << p; });
    }
    // Builds the path only; nothing is created.
    std::string Out(const std::string& name) const { return (out.dir() / name).string(); }
    // Files in the output folder, decoded copies aside.
    std::vector<std::string> Written() const {
        // The iteration does not enter subfolders and has no fixed order, so callers compare the
        // count or emptiness, not names by position.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(out.dir()))
            if (entry.path().extension() != ".pnm")
                names.push_back(entry.path().filename().string());
        return names;
    }
    // A view of a Y line, painted, as the user sees it before exporting.
    TestCrossSectionView* ShownView(int width = 600, int height = 400) {
        // Line numbers count from 1, so 2 is YLINE01. A new view opens on XLINE00, so an export
        // that lost the chosen line would show up.
        TestCrossSectionView* view = MakeView(width, height);
        view->ShowLine(2, 0, eYLine);
        EndPaint(view, Paint(view));
        return view;
    }

    TempFolder out;
    std::unique_ptr<ScriptedCommonDialogs> dialogs;
    std::unique_ptr<ScriptedMessageBoxes> boxes;
};

// A non-zero exit code fails the test, but the text is still returned. EXPECT is needed here,
// since gtest's ASSERT macros return without a value and cannot be used in a function that has a
// result.
std::string Output(const std::string& command) {
    std::string output;
    EXPECT_EQ(runCommand(command, output), 0) << command;
    return output;
}

TEST_F(CrossSectionViewExportTest, TheSavedImageIsWhatTheViewShowsUnderTheChosenName) {
    TestCrossSectionView* view = ShownView(500, 300);
    struct Case {
        const char* name;
        const char* reader;
        // Mean difference per channel: lossless formats exactly, GIF too as the test palettes
        // keep the view within 256 colours.
        double tolerance;
    };
    // Two names repeat a format with capitals in the extension, to show that the encoder is found
    // regardless of case. JPEG may differ by 6 of 255 levels per channel on average.
    const Case cases[] = {{"line.png", "pngtopnm", 0},       {"line.bmp", "bmptopnm", 0},
                          {"line.tif", "tifftopnm", 0},      {"line.jpg", "jpegtopnm", 6.0},
                          {"line.gif", "giftopnm", 0.0},     {"capitals.PNG", "pngtopnm", 0},
                          {"capitals.Jpg", "jpegtopnm", 6.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Queue the answer first: the dialog opens and closes within the SendMessage below.
        dialogs->AnswerFile(Out(c.name));
        view->SendMessage(WM_COMMAND, ID_VIEW_EXPORT_SAVEASFILE);
        EXPECT_TRUE(boxes->Shown().empty());
        ASSERT_TRUE(fs::exists(Out(c.name))) << "no line or slice information in the name";
        const DecodedImage image = DecodeWith(c.reader, Out(c.name));
        ASSERT_EQ(image.width, 500);
        ASSERT_EQ(image.height, 300);
        CDC* dc = view->GetDC();
        double total = 0.0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 500; ++x) {
                // COLORREF keeps red in the low byte and At() in bits 16 to 23, so the channels
                // are taken apart before comparing. The casts to int keep a negative difference
                // from wrapping as unsigned.
                const COLORREF shown = dc->GetPixel(x, y);
                const std::uint32_t read = image.At(x, y);
                total += std::abs(int(GetRValue(shown)) - int((read >> 16) & 0xFF)) +
                         std::abs(int(GetGValue(shown)) - int((read >> 8) & 0xFF)) +
                         std::abs(int(GetBValue(shown)) - int(read & 0xFF));
            }
        view->ReleaseDC(dc);
        // The divisor is 450000, the number of channel values in a 500 by 300 picture; with
        // tolerance 0 a single differing level fails.
        EXPECT_LE(total / (500 * 300 * 3), c.tolerance);
        EXPECT_TRUE(view->IsWindowEnabled());
    }
    // One file per case: no helper file or second copy was left beside them.
    EXPECT_EQ(Written().size(), std::size(cases));
    EXPECT_EQ(std::string(view->GetLineName()), "YLINE01") << "the line stays";
}

TEST_F(CrossSectionViewExportTest, AnExistingFileIsOnlyOverwrittenWhenTheUserSaysSo) {
    TestCrossSectionView* view = ShownView();
    // The four bytes of "keep" are the mark: a PNG is longer than its 8-byte signature, so a size
    // other than 4 means that the file was replaced.
    const std::string path = out.Write("line.png", "keep");
    struct Case {
        int answer;
        bool written;
    };
    // No comes first, while the file still holds its four bytes; Yes replaces it for good.
    for (const Case c : {Case{IDNO, false}, Case{IDYES, true}}) {
        SCOPED_TRACE(c.answer);
        dialogs->AnswerFile(path);
        boxes->Answer(c.answer);
        view->SendMessage(WM_COMMAND, ID_VIEW_EXPORT_SAVEASFILE);
        // back() on an empty list is undefined, so the test stops here if no box came.
        ASSERT_FALSE(boxes->Shown().empty());
        EXPECT_EQ(boxes->Shown().back().text, "File '" + path + "' Exists.\nDo you want to overwrite?");
        EXPECT_EQ(fs::file_size(path) != 4, c.written);
    }
    EXPECT_EQ(boxes->Shown().size(), 2u) << "no error";
    EXPECT_EQ(DecodeWith("pngtopnm", path).width, 600);
}

// No encoder for the name, or a file that cannot be created: a warning, nothing written, and
// the window usable again.
TEST_F(CrossSectionViewExportTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft) {
    TestCrossSectionView* view = ShownView();
    for (const std::string& path : {Out("line.jpeg"), Out("missing/line.png")}) {
        SCOPED_TRACE(path);
        dialogs->AnswerFile(path);
        boxes->Answer(IDOK);
        view->SendMessage(WM_COMMAND, ID_VIEW_EXPORT_SAVEASFILE);
        ASSERT_FALSE(boxes->Shown().empty());
        EXPECT_EQ(boxes->Shown().back().text, "Error Saving File");
        EXPECT_EQ(boxes->Shown().back().type, UINT(MB_OK | MB_ICONWARNING));
        EXPECT_TRUE(view->IsWindowEnabled());
    }
    // Also catches an empty file that a failed save would leave behind.
    EXPECT_TRUE(Written().empty()) << ::testing::PrintToString(Written());
}

TEST_F(CrossSectionViewExportTest, SaveAllSlicesIsDisabled) {
    TestCrossSectionView* view = ShownView();
    RecordedUI ui;
    ui.m_nID = ID_SAVE_ALL_SLICES;
    // Asks for the state as the framework does for a menu item; a true result proves that a
    // handler answered before enabled is read.
    ASSERT_TRUE(view->OnCmdMsg(ID_SAVE_ALL_SLICES, CN_UPDATE_COMMAND_UI, &ui, nullptr));
    EXPECT_FALSE(ui.enabled);
}

// Whatever the dialog answers, the one page is the line shown, under the page header.
TEST_F(CrossSectionViewExportTest, PrintingPutsTheLineShownOnOnePage) {
    TestCrossSectionView* view = ShownView();
    dialogs->SetDefaultPrinter("Karvel test printer");
    using Choice = PrintDialogRequest::Choice;
    struct Case {
        Choice choice;
        const char* pages;
    };
    const Case cases[] = {{Choice::CurrentPage, ""}, {Choice::All, ""}, {Choice::Selection, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.choice));
        // The choice's number keeps the three PDFs apart, so each check reads the file of its own
        // round.
        const std::string pdf = Out("line" + std::to_string(int(c.choice)) + ".pdf");
        dialogs->AnswerPrint({c.choice, c.pages, pdf, true});
        view->SendMessage(WM_COMMAND, ID_VIEW_EXPORT_PRINTIMAGE);
        // pdfinfo pads its labels to a column, so the blanks belong to the search text.
        EXPECT_NE(Output("pdfinfo '" + pdf + "'").find("Pages:           1"), std::string::npos);
        const std::string text = Output("pdftotext -layout '" + pdf + "' -");
        EXPECT_NE(text.find("Page 1 of 1"), std::string::npos) << text;
        EXPECT_NE(text.find("YLINE01 Y Line"), std::string::npos) << text;
        // The picture is centred on the page: its middle is the radargram's (no green, a fifth
        // of blue), not white paper.
        const std::string page = Out("page");
        // With -singlefile the picture is written to exactly page.ppm, without a page number in
        // the name.
        Output("pdftoppm -r 40 -singlefile '" + pdf + "' '" + page + "'");
        const DecodedImage paper = ReadPnmFile(page + ".ppm");
        ASSERT_GT(paper.width, paper.height) << "landscape";
        const std::uint32_t middle = paper.At(paper.width / 2, paper.height / 2);
        // White paper would have green 255. The cross-section palette has green 0 and blue 0.2,
        // which is 0.2 * 255 = 51; the margins allow for scaling and rounding on the way through
        // the PDF.
        EXPECT_LT((middle >> 8) & 0xFF, 40u) << std::hex << middle;
        EXPECT_NEAR(double(middle & 0xFF), 51.0, 25.0) << std::hex << middle;
        // The next round writes the same name; without the removal a failed conversion would leave
        // this round's picture to be read.
        fs::remove(page + ".ppm");
        EXPECT_TRUE(view->IsWindowEnabled());
        EXPECT_EQ(std::string(view->GetLineName()), "YLINE01");
        EXPECT_EQ(view->ShownType(), eYLine);
    }
    ASSERT_EQ(dialogs->PrintRequests().size(), std::size(cases));
    const PrintDialogRequest& request = dialogs->PrintRequests()[0];
    EXPECT_TRUE(request.landscape) << "landscape by default";
    EXPECT_EQ(request.minPage, 1u);
    EXPECT_EQ(request.maxPage, 1u);
    // The mask leaves other flags free: only the page-range and selection choices must be
    // disabled.
    EXPECT_EQ(request.flags & (PD_NOPAGENUMS | PD_NOSELECTION), DWORD(PD_NOPAGENUMS | PD_NOSELECTION));
    EXPECT_EQ(request.owner, view->m_hWnd);
    EXPECT_TRUE(boxes->Shown().empty());
}

TEST_F(CrossSectionViewExportTest,
       NothingIsPrintedWithoutAPrinterWhenTheDialogIsCancelledOrThePrinterRefuses) {
    TestCrossSectionView* view = ShownView();
    // Without a default printer the warning comes instead of the dialog, so no print request is
    // recorded.
    dialogs->SetDefaultPrinter("");
    boxes->Answer(IDOK);
    view->SendMessage(WM_COMMAND, ID_VIEW_EXPORT_PRINTIMAGE);
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_EQ(boxes->Shown()[0].text,
              "No Default Printer configured\nPlease add a printer in the control panel");
    EXPECT_TRUE(dialogs->PrintRequests().empty());
    EXPECT_TRUE(view->IsWindowEnabled());

    dialogs->SetDefaultPrinter("Karvel test printer");
    // The dialog opens this time, so its request is recorded although it is cancelled. Counts run
    // on through the test: still one box, from the step above.
    dialogs->Cancel();
    view->SendMessage(WM_COMMAND, ID_VIEW_EXPORT_PRINTIMAGE);
    EXPECT_EQ(dialogs->PrintRequests().size(), 1u);
    EXPECT_EQ(boxes->Shown().size(), 1u) << "a cancelled dialog says nothing";
    EXPECT_TRUE(view->IsWindowEnabled());
    EXPECT_EQ(std::string(view->GetLineName()), "YLINE01");

    // A printer that takes no document: here a file in a folder that does not exist.
    dialogs->AnswerPrint({PrintDialogRequest::Choice::All, "", Out("missing/line.pdf"), true});
    boxes->Answer(IDOK);
    view->SendMessage(WM_COMMAND, ID_VIEW_EXPORT_PRINTIMAGE);
    ASSERT_EQ(boxes->Shown().size(), 2u);
    EXPECT_EQ(boxes->Shown()[1].text, "Unable to Open Printer Karvel test printer");
    EXPECT_TRUE(view->IsWindowEnabled());
    EXPECT_TRUE(Written().empty());
}

// Every way out leaves the busy steps as it found them: a bracket the caller holds stays open,
// and none is left open behind it.
TEST_F(CrossSectionViewExportTest, EveryWayOutLeavesTheBusyStepsBalanced) {
    TestCrossSectionView* view = ShownView();
    dialogs->SetDefaultPrinter("Karvel test printer");
    // The fixture's app outlives this local indicator, so its pointer is cleared at the end of the
    // test.
    CBusyIndicator busy;
    app.busy = &busy;
    struct Case {
        const char* name;
        // Queues what the user will answer; it runs just before the command of the same case.
        std::function<void()> script;
        UINT command;
    };
    const Case cases[] = {
        {"saved", [&] { dialogs->AnswerFile(Out("line.png")); }, ID_VIEW_EXPORT_SAVEASFILE},
        {"no encoder",
         [&] {
             dialogs->AnswerFile(Out("line.jpeg"));
             boxes->Answer(IDOK);
         },
         ID_VIEW_EXPORT_SAVEASFILE},
        {"printed",
         [&] {
             dialogs->AnswerPrint({PrintDialogRequest::Choice::All, "", Out("line.pdf"), true});
         },
         ID_VIEW_EXPORT_PRINTIMAGE},
        {"print cancelled", [&] { dialogs->Cancel(); }, ID_VIEW_EXPORT_PRINTIMAGE},
        {"printer refuses",
         [&] {
             dialogs->AnswerPrint({PrintDialogRequest::Choice::All, "", Out("missing/line.pdf"), true});
             boxes->Answer(IDOK);
         },
         ID_VIEW_EXPORT_PRINTIMAGE},
        {"no printer",
         [&] {
             // This case stays last: the default printer remains cleared, and the printing cases
             // need one.
             dialogs->SetDefaultPrinter("");
             boxes->Answer(IDOK);
         },
         ID_VIEW_EXPORT_PRINTIMAGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bracket of a caller. After the command, 1 means balanced; 2 would be a step left
        // open, and 0 would mean that the caller's own was closed.
        busy.Begin();
        c.script();
        view->SendMessage(WM_COMMAND, c.command);
        EXPECT_EQ(busy.Nesting(), 1);
        busy.End(1);
        EXPECT_TRUE(view->IsWindowEnabled());
    }
    // All queued answers were used, which shows that the dialogs and boxes of the cases were
    // really reached.
    EXPECT_EQ(dialogs->Unused(), 0u);
    EXPECT_EQ(boxes->Unused(), 0u);
    app.busy = nullptr;
}

} // namespace
