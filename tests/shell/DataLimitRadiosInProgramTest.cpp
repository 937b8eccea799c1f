// The data-processing dialog's data-rectangle radios on projects opened as the user opens them:
// a kind that the grid's lines cannot give is disabled, and a stored kind that is not available
// falls back to the next one (Inner, Clipped, Outer, User).

#include "FrameFixture.h"
#include "SurveyFolder.h"

#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/INIAccess.h"
#include "karvel/shell/DataProcessingDlgIds.h"

#include "platform/gui/CDialog.h"
#include "platform/gui/WinControls.h"

#include <memory>
#include <vector>

namespace {

class DataLimitRadiosInProgramTest : public FrameFixture {};

TEST_F(DataLimitRadiosInProgramTest, KindsTheLinesCannotGiveAreDisabledAndAStoredOneFallsBack) {
    struct Case {
        const char* name;
        int xLines, yLines;
        int storedKind;
        bool inner, clipped; // enabled
        int checked;         // the radio checked, and the kind the document keeps
    };
    const Case cases[] = {
        {"X and Y lines", 3, 2, 1, true, true, IDC_DATALIMIT_CLIPPED},
        // Clipped takes the x range from the Y lines and the y range from the X lines.
        {"X lines only, stored Clipped", 3, 0, 1, true, false, IDC_DATALIMIT_OUTER},
        {"Y lines only, stored Inner", 0, 2, 2, true, false, IDC_DATALIMIT_INNER},
    };
    const int kinds[] = {IDC_DATALIMIT_OUTER, IDC_DATALIMIT_CLIPPED, IDC_DATALIMIT_INNER, IDC_DATALIMIT_USER};
    Start();
    std::vector<std::unique_ptr<SurveyFolder>> surveys;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
        options.xLines = c.xLines;
        options.yLines = c.yLines;
        options.reversedLine.clear();
        options.splitLine.clear();
        options.timeZeroLine.clear();
        surveys.push_back(std::make_unique<SurveyFolder>(options));
        app->GetIniAccess()->WriteLogical("Processing", "AutoProcessingDlgOpen", true);
        app->GetIniAccess()->WriteIni("Processing", "DataLimitType", c.storedKind);
        dialogs.Expect(IDD_DATAPROCESSING)
            .Do([&](CDialog& d) {
                EXPECT_TRUE(d.GetDlgItem(IDC_DATALIMIT_OUTER)->IsWindowEnabled());
                EXPECT_EQ(bool(d.GetDlgItem(IDC_DATALIMIT_INNER)->IsWindowEnabled()), c.inner);
                EXPECT_EQ(bool(d.GetDlgItem(IDC_DATALIMIT_CLIPPED)->IsWindowEnabled()), c.clipped);
                EXPECT_TRUE(d.GetDlgItem(IDC_DATALIMIT_USER)->IsWindowEnabled());
                for (int id : kinds)
                    EXPECT_EQ(d.IsDlgButtonChecked(id), id == c.checked ? BST_CHECKED : BST_UNCHECKED) << id;
            })
            .Click(IDOK);
        CKVLDoc* doc = Open(surveys.back()->summary().projectPath);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(dialogs.Unused(), 0u);
        const int kind = doc->GetProcessParams()->DataLimitType;
        EXPECT_EQ(kinds[kind], c.checked);
    }
    // The projects are saved on closing, while their folders are still there.
    Stop();
}

} // namespace
