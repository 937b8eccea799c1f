// A project whose recordings are missing or damaged opens as the user opens it, asks once
// whether to fix it, naming the lines whose data files cannot be read, and, answered No, shows
// what the readable lines hold; GPS fixes that cannot be read are told once per opening.

#include "FrameFixture.h"
#include "SurveyFolder.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/data/Slice.h"
#include "karvel/data/SliceValues.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/draw/KTQCBitmap.h"
#include "karvel/runtime/INIAccess.h"
#include "karvel/shell/DataProcessingDlgIds.h"
#include "karvel/views/KVLCrossSectionView.h"
#include "karvel/views/KVLPlanView.h"

#include "platform/gui/Gdiplus.h"
#include "platform/gui/WindowRecord.h"

#include <QStatusBar>
#include <QWidget>

#include "platform/win/MessageBoxProvider.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checked as the very beginning of the box's text, as the question below is checked as its very
// end; the named lines stand between them.
constexpr const char* kHeading = "QSF File errors.\n";
constexpr const char* kQuestion = "Do you want to edit and fix the QSF File?";

class MissingRecordingsTest : public FrameFixture {};

TEST_F(MissingRecordingsTest, TheQuestionNamesTheUnreadableLinesOncePerOpening) {
    // One damaged survey and what the question about it has to say.
    struct Case {
        const char* name;
        std::vector<std::string> removed;
        // The line whose data file is cut to 2000 bytes; empty when none is.
        std::string truncated;
        bool acceptProcessing;
        std::vector<std::string> named;    // pieces of the question, each on a line of its own
        std::vector<std::string> notNamed; // lines past the first five
    };
    // With six X lines and three Y lines, SevenMissing leaves two readable. Five of the seven are
    // named and 7 - 5 = 2 become "and 2 more.", so YLINE00 and YLINE02 must not appear, nor
    // XLINE05, which is readable. The text expected for the truncated file stops before the size
    // it should have had.
    const Case cases[] = {
        {"OneMissing", {"XLINE01"}, "", true, {"XLINE01 (XLINE01.DT1: no such file)"}, {"more"}},
        {"OneMissingProcessingDeclined", {"YLINE00"}, "", false, {"YLINE00 (YLINE00.DT1: no such file)"}, {}},
        {"OneTruncated", {}, "YLINE01", true, {"YLINE01 (YLINE01.DT1: 2000 bytes, fewer than the "}, {}},
        {"SevenMissing",
         {"XLINE00", "XLINE01", "XLINE02", "XLINE03", "XLINE04", "YLINE00", "YLINE02"},
         "",
         true,
         {"XLINE00 (", "XLINE01 (", "XLINE02 (", "XLINE03 (", "XLINE04 (", "and 2 more."},
         {"YLINE00", "YLINE02", "XLINE05"}},
    };
    // One run of the program serves all the cases, so boxes are counted from the number already
    // shown.
    Start();
    app->GetIniAccess()->WriteLogical("Processing", "AutoProcessingDlgOpen", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
        options.xLines = 6;
        options.yLines = 3;
        options.splitLine.clear();
        SurveyFolder survey(options);
        // Removing a file that is not there returns false, so a wrong name in the table stops the
        // test instead of trying an undamaged survey.
        for (const std::string& line : c.removed)
            ASSERT_TRUE(fs::remove(survey.path(line + ".DT1")));
        if (!c.truncated.empty())
            fs::resize_file(survey.path(c.truncated + ".DT1"), 2000);
        // Twice: each opening asks once. Once accepted, the processing is not asked for again.
        for (int opening = 0; opening < 2; ++opening) {
            // The dialog is expected at the first opening, and at the second if the first was
            // declined.
            if (opening == 0 || !c.acceptProcessing)
                dialogs.Expect(IDD_DATAPROCESSING).Click(c.acceptProcessing ? IDOK : IDCANCEL);
            const std::size_t shown = boxes.Shown().size();
            // The answer is queued before the opening, because the box comes up while Open is
            // still running.
            boxes.Answer(IDNO);
            CKVLDoc* doc = Open(survey.summary().projectPath);
            ASSERT_NE(doc, nullptr);
            ASSERT_EQ(boxes.Shown().size(), shown + 1);
            const std::string text = boxes.Shown().back().text;
            // A search from the end that may match at position 0 alone: the text has to start with
            // the heading.
            EXPECT_EQ(text.rfind(kHeading, 0), 0u) << text;
            EXPECT_EQ(text.substr(text.size() - std::string(kQuestion).size()), kQuestion) << text;
            // The line break in front makes the piece begin a line of the text, not merely occur
            // in it.
            for (const std::string& piece : c.named)
                EXPECT_NE(text.find("\n" + piece), std::string::npos) << piece << " in " << text;
            for (const std::string& piece : c.notNamed)
                EXPECT_EQ(text.find(piece), std::string::npos) << piece << " in " << text;
            // The folder is the project's: each file is named by its name alone.
            EXPECT_EQ(text.find(survey.dir().string()), std::string::npos) << text;
            // Closed inside the loop, so that the second opening reads the project afresh and no
            // document is open when the survey goes out of scope.
            doc->OnCloseDocument();
            Pump();
        }
    }
}

TEST_F(MissingRecordingsTest, TheGPSAdviceWaitsForTheAnswerAboutTheFileErrors) {
    SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
    options.gps = true;
    SurveyFolder survey(options);
    // Together with the GPS files this gives the opening two questions to ask.
    ASSERT_TRUE(fs::remove(survey.path("XLINE01.DT1")));
    Start();
    // Like the toolkit's box, each box serves the posted messages while it is up.
    std::vector<std::string> asked;
    // How many boxes are up at this moment; deepest keeps the highest number reached.
    int depth = 0;
    int deepest = 0;
    // This handler takes the place of the fixture's scripted boxes. It refers to local variables,
    // so the earlier one is put back before the first assertion that could leave the test.
    const auto previous = MessageBoxProvider::Install([&](HWND, const char* text, const char*, UINT) {
        // The first line is enough to tell the questions apart.
        asked.push_back(std::string(text).substr(0, std::string(text).find('\n')));
        deepest = std::max(deepest, ++depth);
        // A question posted too early would come up in here, inside the first, and raise the depth
        // to 2.
        Pump();
        --depth;
        return IDNO;
    });
    CKVLDoc* doc = Open(survey.summary().projectPath);
    // Gives an advice posted towards the end of the opening its turn while this handler is still
    // in place.
    Pump();
    MessageBoxProvider::Install(previous);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"QSF File errors.",
                                               "GPS information is available for loaded data."}));
    EXPECT_EQ(deepest, 1) << "a question came while another was up";
    doc->OnCloseDocument();
}

// Whether a picture holds more than one colour.
bool HasContent(const KTQCBitmap* image) {
    // No image, or an image without a bitmap, counts as empty, just like a picture of one colour.
    Gdiplus::Bitmap* bitmap = image ? image->GetBitmap() : nullptr;
    if (!bitmap)
        return false;
    Gdiplus::ARGB first = 0;
    bitmap->GetPixel(0, 0, &first);
    // Comparing with the corner pixel is enough: if two colours occur, at least one of them
    // differs from it.
    for (UINT y = 0; y < bitmap->GetHeight(); ++y)
        for (UINT x = 0; x < bitmap->GetWidth(); ++x) {
            Gdiplus::ARGB colour = 0;
            bitmap->GetPixel(int(x), int(y), &colour);
            if (colour != first)
                return true;
        }
    return false;
}

TEST_F(MissingRecordingsTest, AnsweredNoTheReadableLinesAreShownAndTheUnreadableOneIsNamed) {
    SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
    options.xLines = 4;
    options.splitLine.clear();
    SurveyFolder survey(options);
    ASSERT_TRUE(fs::remove(survey.path("XLINE01.DT1")));
    Start();
    boxes.Answer(IDNO);
    CKVLDoc* doc = Open(survey.summary().projectPath);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const std::vector<CView*> views = Views(doc);
    // The cross-section view comes first and the plan view second; the casts below depend on that
    // order.
    ASSERT_EQ(views.size(), 2u);
    auto* crossSection = dynamic_cast<CKVLCrossSectionView*>(views[0]);
    auto* plan = dynamic_cast<CKVLPlanView*>(views[1]);
    ASSERT_TRUE(crossSection && plan);
    // The status bar's message pane.
    auto* bar = window_record::WidgetOf(Main()->GetSafeHwnd())->findChild<QStatusBar*>();
    ASSERT_NE(bar, nullptr);
    const auto message = [&] { return bar->currentMessage().toStdString(); };

    // The plan view's slice, and every other, is made of the readable lines.
    plan->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The redraw above paints before it returns, so the image can be looked at without waiting for
    // messages.
    ASSERT_NE(plan->GetSliceImage(), nullptr) << "no slice";
    EXPECT_NE(plan->GetSliceImage()->GetBitmap(), nullptr) << "no slice";
    CSlice& slices = *doc->GetSlice();
    // A slice is calculated for the current position, so the position is set first. One value
    // other than zero shows that the readable lines reached the slice.
    for (int slice = 0; slice < slices.GetSliceCount(); ++slice) {
        slices.SetCurrentSlice(slice);
        ASSERT_TRUE(slices.CalculateSliceCDP()) << slice;
        const std::vector<int16_t> values =
            SSliceValues::Copy(slices.GetSliceGrid(), slices.GetRaster()).values;
        EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](int16_t v) { return v != 0; })) << slice;
    }
    struct Case {
        // Counted from 1, while the names count from 00: number 2 is XLINE01.
        int lineNumber; // among the X lines
        const char* name;
        bool pictured;
    };
    // The unreadable line is shown twice, both times between readable ones, so its message has to
    // appear, go away and appear again, and no picture of the line before may remain.
    for (const Case& c : {Case{1, "XLINE00", true}, Case{2, "XLINE01", false}, Case{3, "XLINE02", true},
                          Case{2, "XLINE01", false}, Case{4, "XLINE03", true}}) {
        SCOPED_TRACE(c.name);
        crossSection->ShowLine(c.lineNumber, 0, eXLine);
        Pump();
        // The unreadable line still has its entry and its name; what it lacks is a picture.
        ASSERT_EQ(std::string(crossSection->GetProcessedLine()->GetLineInfo().name.GetString()), c.name);
        EXPECT_EQ(HasContent(crossSection->GetImage()), c.pictured);
        const std::string text = message();
        if (c.pictured)
            EXPECT_EQ(text.find("XLINE01"), std::string::npos) << text;
        else
            EXPECT_NE(text.find("XLINE01 (XLINE01.DT1: no such file)"), std::string::npos) << text;
    }
    doc->OnCloseDocument();
}

// The GPS files of the survey with the fixes of some traces made unreadable: the traces of
// XLINE01.GPS from the second to the sixth fix, and the first of YLINE00.GPS.
void BreakFixes(const SurveyFolder& survey) {
    // The numbers are the first and last fix to break, counted from 1 and both included: 2 to 6
    // breaks five, 1 to 1 breaks one.
    for (const auto& [file, from, to] : {std::tuple{"XLINE01.GPS", 2, 6}, std::tuple{"YLINE00.GPS", 1, 1}}) {
        const fs::path path = survey.path(file);
        std::ifstream in(path);
        std::ostringstream out;
        int fix = 0;
        for (std::string line; std::getline(in, line);) {
            // The count goes up on $GPGGA lines alone, because the test before it fails for the
            // others; they are copied unchanged.
            if (line.rfind("$GPGGA", 0) == 0 && ++fix >= from && fix <= to)
                line = "$GPGGA,broken";
            out << line << "\n";
        }
        // The same path is written next, which empties the file, so reading has to be over.
        in.close();
        std::ofstream(path) << out.str();
    }
}

TEST_F(MissingRecordingsTest, GPSFixesThatCannotBeReadAreToldOncePerOpeningFileByFile) {
    SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
    options.gps = true;
    SurveyFolder survey(options);
    // The project lists the GPS files as the user's import does.
    const fs::path editorHome = fs::path(home.Root()) / "editor";
    std::string output;
    // The editor gets a home of its own inside the temporary one, apart from the program's
    // settings. Its error output is joined to the rest, so that a failed run shows its reason.
    ASSERT_EQ(runCommand("HOME='" + editorHome.string() + "' XDG_CONFIG_HOME='" + editorHome.string() +
                             "/config' XDG_DATA_HOME='" + editorHome.string() + "/data' '" +
                             QSF_EDIT_PROGRAM + "' --check-gps '" + survey.summary().projectPath + "' 2>&1",
                         output),
              0)
        << output;
    // After the editor's run, which needs readable files, and before the program opens the
    // project.
    BreakFixes(survey);
    Start();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        const std::size_t shown = boxes.Shown().size();
        boxes.Answer(IDOK);
        CKVLDoc* doc = Open(survey.summary().projectPath);
        ASSERT_NE(doc, nullptr);
        Pump();
        // One box and no more: as the project now lists its GPS files, the advice about them does
        // not follow.
        ASSERT_EQ(boxes.Shown().size(), shown + 1);
        const std::string text = boxes.Shown().back().text;
        EXPECT_EQ(text.rfind("The following errors occurred when attempting to load GPS data\n", 0), 0u)
            << text;
        // Counts how often the pattern occurs in the text, without overlaps.
        const auto count = [&](const std::string& pattern) {
            const std::regex re(pattern);
            return std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator());
        };
        // Five broken fixes in XLINE01.GPS give three lines of their own and "and 2 more". The
        // single one in YLINE00.GPS is named, so a file is counted apart from the others.
        EXPECT_EQ(count("Malformed GPS data for Trace \\d+ in XLINE01\\.GPS\\."), 3) << text;
        EXPECT_EQ(count("\nand 2 more in XLINE01\\.GPS\\.\n"), 1) << text;
        EXPECT_EQ(count("Malformed GPS data for Trace \\d+ in YLINE00\\.GPS\\."), 1) << text;
        EXPECT_EQ(text.find(survey.dir().string()), std::string::npos) << text;
        doc->OnCloseDocument();
        Pump();
    }
}

} // namespace
