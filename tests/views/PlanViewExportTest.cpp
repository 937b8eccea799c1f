/*
 * Runs the plan view's export and print commands the way a user would and inspects what they leave
 * behind. Answers to file dialogs, print dialogs and message boxes are queued first, then the
 * command is sent and returns when its work is done, after which the tests look at the recorded
 * requests, the files in a temporary folder and the state of the view. Images and PDF pages are
 * read back with external command-line tools, so those have to be installed. The last tests cover
 * page geometry and caption wrapping as plain functions without a view.
 */
#include "PlanViewFixture.h"
#include "ViewTestDoubles.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/views/ViewCommands.h"
#include "karvel/views/ViewPrintJob.h"

#include "SurveyFolder.h"
#include "common/PnmReader.h"
#include "platform/gui/CCmdUI.h"
#include "platform/gui/CDC.h"
#include "platform/gui/ScriptedCommonDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class PlanViewExportTest : public PlanViewFixture {
protected:
    void SetUp() override {
        PlanViewFixture::SetUp();
        // The callback turns any problem the scripted dialogs report into a test failure.
        dialogs = std::make_unique<ScriptedCommonDialogs>([](const std::string& p) { ADD_FAILURE() << p; });
        boxes = std::make_unique<ScriptedMessageBoxes>([](const std::string& p) { ADD_FAILURE() << p; });
    }
    void TearDown() override {
        // The base class closes down first, while the scripted dialogs and boxes still exist to
        // catch anything it shows.
        PlanViewFixture::TearDown();
        boxes.reset();
        dialogs.reset();
    }
    std::string Out(const std::string& name) const { return (out.dir() / name).string(); }
    // Slices of 0.1 m down to the depth, through the document as the processing dialog sets them.
    void SliceDownTo(double metres) {
        // Works on a copy, because the document takes new parameters only through
        // SaveProcessParams.
        SProcessParams params = *doc->GetProcessParams();
        params.MaxSliceDepth = KTQ::SMeasure(metres, KTQ::eMeter);
        params.MaxSliceDepthUser = true;
        doc->SaveProcessParams(&params);
    }

    TempFolder out;
    std::unique_ptr<ScriptedCommonDialogs> dialogs;
    std::unique_ptr<ScriptedMessageBoxes> boxes;
};

TEST(SliceFileNameTest, TheSliceGoesBeforeTheExtension) {
    struct Case {
        const char* path;
        int number;
        KTQ::S2DMeasure range;
        const char* expected;
    };
    // The slice part goes in front of the last dot of the file name, and the decimal points in the
    // range become underscores, so 0.05 is written 0_050. Both kinds of path separator count. In
    // "/da.ta/grid" the only dot belongs to the folder, so the slice part goes at the end.
    const Case cases[] = {
        {"/data/grid.png", 3, {0.05, 0.075, KTQ::eMeter}, "/data/grid_3[0_050 to 0_075 m].png"},
        {"C:\\data\\grid.png", 3, {0.05, 0.075, KTQ::eMeter}, "C:\\data\\grid_3[0_050 to 0_075 m].png"},
        {"/data/grid.tif", 12, {20.0, 25.5, KTQ::eNanosecond}, "/data/grid_12[20_000 to 25_500 ns].tif"},
        {"/da.ta/grid", 1, {0.0, 0.1, KTQ::eFoot}, "/da.ta/grid_1[0_000 to 0_100 ft]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(SliceFileName(c.path, c.number, c.range).GetString(), c.expected);
    }
}

TEST_F(PlanViewExportTest, SaveAllSlicesWritesOneFilePerSliceAndReturns) {
    SliceDownTo(1.25);
    // 1.25 m holds twelve and a half slices of 0.1 m; the half gives no slice of its own.
    ASSERT_EQ(doc->GetLineManager()->m_sliceList.GetSize(), 12);
    OpenPlanView* plan = MakeView();
    // A slice in the middle is chosen so that a view left on the first or last slice after the
    // export would be noticed.
    plan->SelectSlice(4, true);
    Paint(plan);
    // The answer must be queued before the command is sent, since SendMessage returns only after
    // the dialog has been and gone.
    dialogs->AnswerFile(Out("grid.png"));
    plan->SendMessage(WM_COMMAND, ID_SAVE_ALL_SLICES);
    EXPECT_TRUE(boxes->Shown().empty());
    int files = 0;
    // The comparison adds 1 or 0. With the names checked below, a count of 12 also rules out files
    // under other names.
    for (const auto& entry : fs::directory_iterator(out.dir()))
        files += entry.path().extension() == ".png";
    EXPECT_EQ(files, 12);
    for (int i = 0; i < 12; ++i) {
        const CProcessedGridLine::SSliceInfo& s = doc->GetLineManager()->m_sliceList[i];
        // Slices are counted from 0 in the list and from 1 in file names.
        const CString name = SliceFileName(Out("grid.png").c_str(), i + 1, s.depthRange);
        EXPECT_TRUE(fs::exists(name.GetString())) << name.GetString();
    }
    EXPECT_EQ(plan->GetSliceSelection().slice, 4) << "the view returns to its slice";
    EXPECT_EQ(doc->GetSelection()->m_slice.slice, 4) << "and the document with it";
    EXPECT_TRUE(plan->IsWindowEnabled());
    ASSERT_EQ(dialogs->FileRequests().size(), 1u);
    EXPECT_EQ(dialogs->FileRequests()[0].fileName, "survey_grid_north_2009_final");
}

TEST_F(PlanViewExportTest, SavedImagesEqualWhatTheViewShows) {
    OpenPlanView* plan = MakeView(300, 200);
    plan->SelectSlice(1, true);
    struct Case {
        const char* extension;
        const char* reader;
        double tolerance; // mean difference per channel; lossless formats exactly
    };
    const Case cases[] = {{".png", "pngtopnm", 0},
                          {".bmp", "bmptopnm", 0},
                          {".tif", "tifftopnm", 0},
                          {".jpg", "jpegtopnm", 6.0}};
    // The view stays on slice 1 throughout, so each format is compared with the same picture.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const std::string chosen = Out(std::string("view") + c.extension);
        dialogs->AnswerFile(chosen);
        plan->SendMessage(WM_COMMAND, ID_VIEW_EXPORT_SAVEASFILE);
        KTQ::S2DMeasure range = doc->GetLineManager()->m_sliceList[1].depthRange;
        // The file is not written under the chosen name: the slice part is added, with number 2
        // for index 1.
        const fs::path written = SliceFileName(chosen.c_str(), 2, range).GetString();
        const DecodedImage image = DecodeWith(c.reader, written);
        ASSERT_EQ(image.width, 300);
        ASSERT_EQ(image.height, 200);
        CDC* dc = plan->GetDC();
        double total = 0.0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) {
                const COLORREF shown = dc->GetPixel(x, y);
                const std::uint32_t read = image.At(x, y);
                // A COLORREF keeps red in its lowest byte, while the decoded value keeps it in the
                // highest of three, so the channels are taken apart before they are compared.
                // RGB(30, 120, 200) is 0xC8781E on the screen and 0x1E78C8 in the image.
                total += std::abs(int(GetRValue(shown)) - int((read >> 16) & 0xFF)) +
                         std::abs(int(GetGValue(shown)) - int((read >> 8) & 0xFF)) +
                         std::abs(int(GetBValue(shown)) - int(read & 0xFF));
            }
        plan->ReleaseDC(dc);
        // The sum is spread over 180000 channel values. A tolerance of 0 therefore demands that
        // every channel match, while 6.0 leaves room for JPEG losses.
        EXPECT_LE(total / (300 * 200 * 3), c.tolerance);
    }
}

TEST_F(PlanViewExportTest, AGifOfAFewColoursIsExact) {
    OpenPlanView* plan = MakeView(300, 200);
    // A GIF palette holds at most 256 colours, so an exact match can only be asked of a picture
    // with few of them.
    plan->OnShowSlice(); // the frame, the scales and the lines: fewer than 256 colours
    dialogs->AnswerFile(Out("view.gif"));
    plan->SendMessage(WM_COMMAND, ID_VIEW_EXPORT_SAVEASFILE);
    const fs::path written =
        SliceFileName(Out("view.gif").c_str(), plan->GetSliceSelection().slice + 1,
                      doc->GetLineManager()->m_sliceList[plan->GetSliceSelection().slice].depthRange)
            .GetString();
    const DecodedImage image = DecodeWith("giftopnm", written);
    ASSERT_EQ(image.width, 300);
    ASSERT_EQ(image.height, 200);
    CDC* dc = plan->GetDC();
    int different = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const COLORREF shown = dc->GetPixel(x, y);
            // Puts the bytes into the red, green, blue order of the decoded pixel, so that whole
            // pixels can be compared at once.
            const std::uint32_t expected =
                (GetRValue(shown) << 16) | (GetGValue(shown) << 8) | GetBValue(shown);
            different += image.At(x, y) != expected;
        }
    plan->ReleaseDC(dc);
    EXPECT_EQ(different, 0);
}

TEST_F(PlanViewExportTest, ANameWithoutAnEncoderWritesNothing) {
    OpenPlanView* plan = MakeView();
    // The encoder is chosen by extension, and "jpeg" has none although "jpg" does.
    dialogs->AnswerFile(Out("grid.jpeg"));
    boxes->Answer(IDOK);
    plan->SendMessage(WM_COMMAND, ID_VIEW_EXPORT_SAVEASFILE);
    ASSERT_EQ(boxes->Shown().size(), 1u);
    // A search limited to position 0 tests for the beginning of the text. The path is given
    // without its extension because the slice part follows the name.
    EXPECT_EQ(boxes->Shown()[0].text.rfind("Error Saving File " + Out("grid"), 0), 0u)
        << boxes->Shown()[0].text;
    EXPECT_TRUE(fs::is_empty(out.dir()));
}

TEST_F(PlanViewExportTest, AnExistingFileIsOnlyOverwrittenWhenTheUserSaysSo) {
    OpenPlanView* plan = MakeView();
    plan->SelectSlice(0, true);
    const CString name =
        SliceFileName(Out("grid.png").c_str(), 1, doc->GetLineManager()->m_sliceList[0].depthRange);
    // The file in the way carries the full slice name, not the chosen "grid.png", so the question
    // has to be asked about the name that would really be written.
    out.Write(fs::path(name.GetString()).filename().string(), "keep");
    dialogs->AnswerFile(Out("grid.png"));
    boxes->Answer(IDNO);
    plan->SendMessage(WM_COMMAND, ID_VIEW_EXPORT_SAVEASFILE);
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_EQ(boxes->Shown()[0].text,
              "File '" + std::string(name.GetString()) + "' Exists.\nDo you want to overwrite?");
    // Four bytes are the word "keep"; an image would be larger.
    EXPECT_EQ(fs::file_size(name.GetString()), 4u) << "kept";
}

TEST_F(PlanViewExportTest, SaveAllSlicesOnlyInTheLinkedPlanView) {
    OpenPlanView* first = MakeView();
    auto* second = new OpenPlanView;
    ASSERT_TRUE(second->Create(nullptr, "Plan 2", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &frame, 2));
    doc->AddView(second);
    // Activation makes the second view the document's plan view and takes that role from the
    // first.
    second->OnActivateView(TRUE, second, first);
    RecordedUI ui;
    ui.m_nID = ID_SAVE_ALL_SLICES;
    first->OnCmdMsg(ID_SAVE_ALL_SLICES, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_FALSE(ui.enabled) << "not the document's plan view";
    // The same object serves both calls, so the second view has to switch it on again after the
    // first one switched it off.
    second->OnCmdMsg(ID_SAVE_ALL_SLICES, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_TRUE(ui.enabled);
    // The test created this view itself and not through MakeView, so it also closes it before the
    // fixture is torn down.
    second->DestroyWindow();
}

std::string Output(const std::string& command) {
    std::string output;
    // A failed command is reported but doesn't end the test, so callers still get whatever was
    // printed.
    EXPECT_EQ(runCommand(command, output), 0) << command;
    return output;
}

TEST_F(PlanViewExportTest, PrintingPagesTwoToThreeAndFive) {
    OpenPlanView* plan = MakeView();
    plan->SelectSlice(0, true);
    // The page range asks for page 5, so fewer slices would make the expected page count wrong.
    ASSERT_GE(doc->GetLineManager()->m_sliceList.GetSize(), 5);
    dialogs->SetDefaultPrinter("Karvel test printer");
    const std::string pdf = Out("pages.pdf");
    // Pages are counted from 1, so "2-3, 5" stands for the slices with index 1, 2 and 4.
    dialogs->AnswerPrint({PrintDialogRequest::Choice::Pages, "2-3, 5", pdf, true});
    plan->SendMessage(WM_COMMAND, ID_VIEW_EXPORT_PRINTIMAGE);
    ASSERT_EQ(dialogs->PrintRequests().size(), 1u);
    const PrintDialogRequest& request = dialogs->PrintRequests()[0];
    EXPECT_TRUE(request.landscape) << "landscape by default";
    EXPECT_EQ(request.maxPage, UINT(doc->GetLineManager()->m_sliceList.GetSize()));
    EXPECT_NE(Output("pdfinfo '" + pdf + "'").find("Pages:           3"), std::string::npos);
    const std::string text = Output("pdftotext -layout '" + pdf + "' -");
    // The page number counts printed sheets, not slices: slice 5 is on page 3 of 3.
    for (int page = 1; page <= 3; ++page)
        EXPECT_NE(text.find("Page " + std::to_string(page) + " of 3"), std::string::npos) << text;
    std::size_t at = 0;
    for (int slice : {1, 2, 4}) {
        plan->SelectSlice(slice, false);
        const std::string caption = plan->GetCaption().GetString();
        // Each search starts where the previous caption was found, so captions in the wrong order
        // are not found. The captions come from the view itself, which is why it is moved to each
        // slice here.
        at = text.find(caption, at);
        EXPECT_NE(at, std::string::npos) << caption << " in order";
    }
    plan->SelectSlice(0, false);
    EXPECT_EQ(doc->GetSelection()->m_slice.slice, 0) << "back on the slice it showed";
    EXPECT_TRUE(plan->IsWindowEnabled());
}

TEST_F(PlanViewExportTest, NoDefaultPrinterSaysSoAndEnablesTheView) {
    OpenPlanView* plan = MakeView();
    dialogs->SetDefaultPrinter("");
    boxes->Answer(IDOK);
    plan->SendMessage(WM_COMMAND, ID_VIEW_EXPORT_PRINTIMAGE);
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_EQ(boxes->Shown()[0].text,
              "No Default Printer configured\nPlease add a printer in the control panel");
    // The message comes before the print dialog would open, so that dialog is never requested, and
    // leaving early must still enable the view again.
    EXPECT_TRUE(dialogs->PrintRequests().empty());
    EXPECT_TRUE(plan->IsWindowEnabled());
}

TEST(PrintPageGeometryTest, ThirtyMillimetreMarginsOnEverySide) {
    // Arguments are the paper size in millimetres and the resolution across and down. Lengths are
    // cut to whole pixels: 30 / 25.4 x 600 = 708.66 becomes 708 and the width of 279 mm becomes
    // 6590, which leaves 6590 - 2 x 708 = 5174 for the picture.
    const SPrintPageGeometry letter = GetPrintPageGeometry(279, 216, 600, 600); // landscape letter
    EXPECT_EQ(letter.picture.X, 708);
    EXPECT_EQ(letter.picture.Y, 708);
    EXPECT_EQ(letter.picture.Width, 5174);
    EXPECT_EQ(letter.picture.Height, 3686);
    EXPECT_EQ(letter.header.left, 236);
    EXPECT_EQ(letter.header.top, 354);
    EXPECT_EQ(letter.header.right, 6590 - 2 * 236);
    EXPECT_EQ(letter.header.bottom, 708 + 3686 + 15);
    // Each axis uses its own resolution, so the same 30 mm are 354 pixels across and 708 down.
    const SPrintPageGeometry oblong = GetPrintPageGeometry(297, 210, 300, 600); // pixels twice as tall
    EXPECT_EQ(oblong.picture.X, 354);
    EXPECT_EQ(oblong.picture.Y, 708);
}

TEST(WrapCaptionTest, EveryLineAsLongAsFitsAndAtLeastOneCharacter) {
    // Every character counts as 10 wide, so no font or DC is needed. At a limit of 55, five
    // characters take 50 and a sixth would take 60.
    const auto width = [](const CString& text) { return 10 * text.GetLength(); };
    const std::vector<CString> two = WrapCaption("abcdefghij", 55, width);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_STREQ(two[0].GetString(), "abcde");
    EXPECT_STREQ(two[1].GetString(), "fghij");
    // Even a single character is wider than the limit of 4. One is placed on each line all the
    // same, because a line that took none would never use up the text.
    const std::vector<CString> narrow = WrapCaption("abc", 4, width);
    ASSERT_EQ(narrow.size(), 3u) << "narrower than one character: one each";
    EXPECT_TRUE(WrapCaption("", 100, width).empty());
}

} // namespace
