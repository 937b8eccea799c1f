// A project whose recordings are missing or damaged opens as the user opens it, and asks once
// whether to fix it, naming the lines whose data files cannot be read.

#include "FrameFixture.h"
#include "SurveyFolder.h"

#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/INIAccess.h"
#include "karvel/shell/DataProcessingDlgIds.h"

#include "platform/win/MessageBoxProvider.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kHeading = "QSF File errors.\n";
constexpr const char* kQuestion = "Do you want to edit and fix the QSF File?";

class MissingRecordingsTest : public FrameFixture {};

TEST_F(MissingRecordingsTest, TheQuestionNamesTheUnreadableLinesOncePerOpening) {
    struct Case {
        const char* name;
        std::vector<std::string> removed;
        std::string truncated;
        bool acceptProcessing;
        std::vector<std::string> named;    // pieces of the question, each on a line of its own
        std::vector<std::string> notNamed; // lines past the first five
    };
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
    Start();
    app->GetIniAccess()->WriteLogical("Processing", "AutoProcessingDlgOpen", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
        options.xLines = 6;
        options.yLines = 3;
        options.splitLine.clear();
        SurveyFolder survey(options);
        for (const std::string& line : c.removed)
            ASSERT_TRUE(fs::remove(survey.path(line + ".DT1")));
        if (!c.truncated.empty())
            fs::resize_file(survey.path(c.truncated + ".DT1"), 2000);
        // Twice: each opening asks once. Once accepted, the processing is not asked for again.
        for (int opening = 0; opening < 2; ++opening) {
            if (opening == 0 || !c.acceptProcessing)
                dialogs.Expect(IDD_DATAPROCESSING).Click(c.acceptProcessing ? IDOK : IDCANCEL);
            const std::size_t shown = boxes.Shown().size();
            boxes.Answer(IDNO);
            CKVLDoc* doc = Open(survey.summary().projectPath);
            ASSERT_NE(doc, nullptr);
            ASSERT_EQ(boxes.Shown().size(), shown + 1);
            const std::string text = boxes.Shown().back().text;
            EXPECT_EQ(text.rfind(kHeading, 0), 0u) << text;
            EXPECT_EQ(text.substr(text.size() - std::string(kQuestion).size()), kQuestion) << text;
            for (const std::string& piece : c.named)
                EXPECT_NE(text.find("\n" + piece), std::string::npos) << piece << " in " << text;
            for (const std::string& piece : c.notNamed)
                EXPECT_EQ(text.find(piece), std::string::npos) << piece << " in " << text;
            // The folder is the project's: each file is named by its name alone.
            EXPECT_EQ(text.find(survey.dir().string()), std::string::npos) << text;
            doc->OnCloseDocument();
            Pump();
        }
    }
}

TEST_F(MissingRecordingsTest, TheGPSAdviceWaitsForTheAnswerAboutTheFileErrors) {
    SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
    options.gps = true;
    SurveyFolder survey(options);
    ASSERT_TRUE(fs::remove(survey.path("XLINE01.DT1")));
    Start();
    // Like the toolkit's box, each box serves the posted messages while it is up.
    std::vector<std::string> asked;
    int depth = 0;
    int deepest = 0;
    const auto previous = MessageBoxProvider::Install([&](HWND, const char* text, const char*, UINT) {
        asked.push_back(std::string(text).substr(0, std::string(text).find('\n')));
        deepest = std::max(deepest, ++depth);
        Pump();
        --depth;
        return IDNO;
    });
    CKVLDoc* doc = Open(survey.summary().projectPath);
    Pump();
    MessageBoxProvider::Install(previous);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"QSF File errors.",
                                               "GPS information is available for loaded data."}));
    EXPECT_EQ(deepest, 1) << "a question came while another was up";
    doc->OnCloseDocument();
}

} // namespace
