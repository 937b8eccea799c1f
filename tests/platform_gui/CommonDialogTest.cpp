/*
 * Runs the file, colour and font dialogs without a user. A test queues answers in a scripted
 * object, calls DoModal, which takes the next answer, and then checks the dialog's getters and the
 * recorded requests. Answers are used in order, so they must be queued before the call that needs
 * them. Page range parsing is tested here too, but works on plain text without a dialog.
 */
#include "platform/gui/CColorDialog.h"
#include "platform/gui/CFileDialog.h"
#include "platform/gui/CFontDialog.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/PageRanges.h"
#include "platform/gui/ScriptedCommonDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include "common/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

// Labels and patterns alternate, and a double bar ends the list. The file types count from 1, so
// index 4 is PNG.
constexpr const char* kImageFilter =
    "BMP file|*.bmp|JPG file|*.jpg|GIF file |*.gif|PNG file |*.png|TIFF file |*.tif||";

TEST(CommonDialogTest, SaveDialogAppendsTheExtensionOfTheChosenType) {
    TempHome home;
    const std::string folder = home.Root() + "/";
    // An extension is added only to a name that has none. Any dotted ending counts, so "my.grid"
    // stays as it is and "grid.tif" keeps its ending under the BMP type. With index 0 the result
    // is .bmp, which is both the default extension and the first type.
    const struct {
        const char* typed;
        int filterIndex;
        const char* path;
    } cases[] = {{"grid", 0, "grid.bmp"},
                 {"grid", 4, "grid.png"},
                 {"grid", 5, "grid.tif"},
                 {"grid.tif", 1, "grid.tif"},
                 {"my.grid", 1, "my.grid"}};
    for (const auto& c : cases) {
        // A fresh script for each case keeps its request at position 0.
        ScriptedCommonDialogs dialogs;
        dialogs.AnswerFile(folder + c.typed, c.filterIndex);
        CFileDialog dialog(FALSE, "bmp", "grid", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kImageFilter);
        dialog.m_ofn.lpstrTitle = "Save File.  Slice Information will be appended to File name.";
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.typed;
        EXPECT_EQ(std::string(dialog.GetPathName().GetString()), folder + c.path) << c.typed;
        const FileDialogRequest& request = dialogs.FileRequests().at(0);
        EXPECT_FALSE(request.open);
        EXPECT_EQ(request.fileName, "grid");
        ASSERT_EQ(request.filters.size(), 5u);
        // The space before the bar belongs to the label and must survive the split.
        EXPECT_EQ(request.filters[2].first, "GIF file ");
        EXPECT_EQ(request.filters[2].second, "*.gif");
        EXPECT_EQ(request.title, "Save File.  Slice Information will be appended to File name.");
    }
}

TEST(CommonDialogTest, SavingOverAFileAsksAndNoChoosesAgain) {
    TempHome home;
    const std::string existing = home.Root() + "/grid.png";
    // The temporary stream closes at the end of this statement, so the file exists before the
    // dialog looks for it.
    std::ofstream(existing) << "x";
    ScriptedMessageBoxes boxes;
    // "grid" with type 4 becomes grid.png, which exists. No to the question reopens the file
    // dialog, the second answer names the same file, and Yes accepts it. The check must therefore
    // follow the adding of the extension.
    boxes.Answer(IDNO);
    boxes.Answer(IDYES);
    ScriptedCommonDialogs dialogs;
    dialogs.AnswerFile(home.Root() + "/grid", 4);
    dialogs.AnswerFile(existing, 4);
    CFileDialog dialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kImageFilter);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::string(dialog.GetPathName().GetString()), existing);
    EXPECT_STREQ(dialog.GetFileExt().GetString(), "png");
    EXPECT_STREQ(dialog.GetFileTitle().GetString(), "grid");
    ASSERT_EQ(boxes.Shown().size(), 2u);
    // The question names the file without its folder.
    EXPECT_EQ(boxes.Shown()[0].text, "grid.png already exists.\nDo you want to replace it?");
    // Nothing left over proves that the file dialog was really shown a second time.
    EXPECT_EQ(dialogs.Unused(), 0u);
}

TEST(CommonDialogTest, OpenDialogKeepsTheNameAndCancelReturnsCancel) {
    ScriptedCommonDialogs dialogs;
    dialogs.AnswerFile("/data/Survey.QSF");
    dialogs.Cancel();
    CFileDialog open(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "QSF file|*.qsf||");
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_STREQ(open.GetPathName().GetString(), "/data/Survey.QSF");
    EXPECT_STREQ(open.GetFileName().GetString(), "Survey.QSF");
    // The same dialog object can run again; this run takes the queued cancel.
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialogs.FileRequests().at(0).open);
}

TEST(CommonDialogTest, ColourAndFontDialogsReturnTheChoice) {
    ScriptedCommonDialogs dialogs;
    dialogs.AnswerColor(RGB(1, 2, 3));
    LOGFONTA chosen{};
    chosen.lfHeight = -16;
    chosen.lfWeight = 700;
    std::strcpy(chosen.lfFaceName, "Liberation Serif");
    dialogs.AnswerFont(chosen);
    // The font is queued twice: once for CFontDialog and once for the call through FontProvider.
    dialogs.AnswerFont(chosen);
    CColorDialog colour(RGB(200, 0, 0));
    EXPECT_EQ(colour.DoModal(), IDOK);
    EXPECT_EQ(colour.GetColor(), RGB(1, 2, 3));
    CFontDialog font(nullptr, CF_SCREENFONTS);
    EXPECT_EQ(font.DoModal(), IDOK);
    LOGFONTA result{};
    font.GetCurrentFont(&result);
    EXPECT_STREQ(result.lfFaceName, "Liberation Serif");
    EXPECT_EQ(result.lfHeight, -16);
    // The INI store's font hook goes to the same dialog once the toolkit runs.
    GuiApplication::Ensure();
    LOGFONTA viaHook{};
    EXPECT_EQ(FontProvider::Current().ChooseFont(nullptr, viaHook, CF_SCREENFONTS | CF_EFFECTS), IDOK);
    EXPECT_EQ(viaHook.lfWeight, 700);
    // Both calls pass their flags on unchanged, in call order.
    EXPECT_EQ(dialogs.FontFlags(), (std::vector<DWORD>{CF_SCREENFONTS, CF_SCREENFONTS | CF_EFFECTS}));
    LOGFONTA system{};
    // Both font answers are used up by now, so the system font has to come without a dialog.
    EXPECT_TRUE(FontProvider::Current().SystemFont(system));
}

TEST(CommonDialogTest, PageRangesReadAsTyped) {
    const struct {
        const char* text;
        // Ranges keep the typed order, blanks are ignored and a single page becomes a range with
        // equal ends. One bad item refuses the whole text.
        std::vector<std::pair<DWORD, DWORD>> ranges; // empty: refused
    } cases[] = {{"2-3, 5", {{2, 3}, {5, 5}}},
                 {"1", {{1, 1}}},
                 {" 4 - 6 ,1", {{4, 6}, {1, 1}}},
                 {"", {}},
                 {"0-2", {}},
                 {"3-2", {}},
                 {"2-9", {}},
                 {"2,,3", {}},
                 {"a", {}},
                 {"2-", {}}};
    for (const auto& c : cases) {
        // Pages run from 1 to 8, so "0-2" and "2-9" each cross a bound and are refused, not
        // trimmed.
        const auto parsed = PageRanges::Parse(c.text, 1, 8);
        ASSERT_EQ(parsed.has_value(), !c.ranges.empty()) << c.text;
        if (!parsed)
            continue;
        std::vector<std::pair<DWORD, DWORD>> got;
        for (const PRINTPAGERANGE& r : *parsed)
            got.emplace_back(r.nFromPage, r.nToPage);
        EXPECT_EQ(got, c.ranges) << c.text;
    }
}

TEST(CommonDialogTest, UnscriptedCommonDialogFailsAtOnce) {
    std::string problem;
    // With a handler, a missing answer is reported and the dialog returns as cancelled, so the
    // test can go on.
    ScriptedCommonDialogs dialogs([&](const std::string& p) { problem = p; });
    CColorDialog colour;
    EXPECT_EQ(colour.DoModal(), IDCANCEL);
    EXPECT_EQ(problem, "unscripted colour dialog");
    // Without a handler the process ends with the message, hence the death test. The inner script
    // answers although the outer one still exists.
    EXPECT_DEATH(
        {
            ScriptedCommonDialogs strict;
            CFileDialog file(TRUE);
            file.DoModal();
        },
        "unscripted file dialog");
}

} // namespace
