// The slice raster as the program states it and writes it, over a project opened as the user
// opens it: the data-processing dialog's cell counts, the plan view's info block and the
// exported Surfer grid read back by GDAL, on a grid whose last lines lie on the far edges.

#include "FrameFixture.h"
#include "GdalReadBack.h"
#include "SurveyFolder.h"

#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/INIAccess.h"
#include "karvel/shell/DataProcessingDlgIds.h"
#include "karvel/views/KVLPlanView.h"

#include "common/TempFolder.h"
#include "platform/gui/CDialog.h"

#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr UINT kDataProcessingCommand = 32791;

// Nine X lines 0.25 m apart, 2 m long: the outer rectangle runs from 0 to 2 m across them, the
// last line on its far edge, and half a trace beyond their ends along them.
SurveyGen::SurveyOptions GridOptions() {
    SurveyGen::SurveyOptions o = SurveyFolder::smallOptions();
    o.xLines = 9;
    o.xSpacing = 0.25;
    o.yLines = 0;
    o.timeZeroLine.clear();
    o.traces = 41;
    o.step = 0.05;
    return o;
}

std::string Text(CDialog& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.GetString();
}

class SliceRasterInProgramTest : public FrameFixture {
protected:
    static CKVLPlanView* PlanView(CKVLDoc* doc) {
        for (CView* view : Views(doc))
            if (auto* plan = dynamic_cast<CKVLPlanView*>(view))
                return plan;
        return nullptr;
    }
};

TEST_F(SliceRasterInProgramTest, DialogInfoBlockAndExportedGridStateOneRasterHoldingEveryLine) {
    struct Case {
        const char* name;
        // Sets the rectangle and the resolution in the dialog.
        std::function<void(ScriptedDialogs::Script&)> choose;
        int nx, ny;
    };
    const Case cases[] = {
        // At a cell of the lines' spacing each has a row of its own, the last one too.
        {"far line on a cell boundary", [](ScriptedDialogs::Script& s) { s.Type(IDC_RESOLUTION, "0.25"); },
         10, 9},
        // The edges move out to 0 and 1.5 m; the line at 1.25 m adds a row.
        {"a user rectangle off the cells",
         [](ScriptedDialogs::Script& s) {
             s.Click(IDC_DATALIMIT_USER)
                 .Type(IDC_DATALIMIT_LEFT, "0.3")
                 .Type(IDC_DATALIMIT_RIGHT, "1.3")
                 .Type(IDC_DATALIMIT_LOWER, "0.3")
                 .Type(IDC_DATALIMIT_UPPER, "1.3")
                 .Type(IDC_RESOLUTION, "0.5");
         },
         3, 4},
    };
    SurveyFolder survey(GridOptions());
    Start();
    app->GetIniAccess()->WriteLogical("Processing", "AutoProcessingDlgOpen", true);
    TempFolder out;
    CKVLDoc* doc = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string counts = std::to_string(c.nx) + " x " + std::to_string(c.ny);
        ScriptedDialogs::Script& script = dialogs.Expect(IDD_DATAPROCESSING);
        c.choose(script);
        script.Do([&](CDialog& d) { EXPECT_EQ(Text(d, IDC_RESOLUTION_SAMPLES), "Samples: " + counts); })
            .Click(IDOK);
        // The first opening asks for the processing, later the menu does.
        if (!doc) {
            doc = Open(survey.summary().projectPath);
            ASSERT_NE(doc, nullptr);
        } else {
            Main()->SendMessage(WM_COMMAND, kDataProcessingCommand);
            Pump();
        }
        EXPECT_EQ(dialogs.Unused(), 0u);

        CKVLPlanView* plan = PlanView(doc);
        ASSERT_NE(plan, nullptr);
        const std::string info = plan->GetInfoText().GetString();
        EXPECT_NE(info.find("LRes: \t[" + counts + "]@ "), std::string::npos) << info;

        const std::filesystem::path grd = out.dir() / (std::string(c.name) + ".grd");
        commonDialogs.AnswerFile(grd.string());
        Main()->SendMessage(WM_COMMAND, CKVLDoc::kExportCurrentSliceCommand);
        Pump();
        const std::string written =
            doc->MakeSliceExportFileName(grd.c_str(), doc->GetCurrentSlice(true), 0).operator const char*();
        const GdalRaster raster = GdalInfo(written);
        ASSERT_TRUE(raster.read) << written;
        EXPECT_EQ(raster.width, c.nx);
        EXPECT_EQ(raster.height, c.ny);
    }
    EXPECT_EQ(commonDialogs.Unused(), 0u);
    // The project is saved on closing, while its folder is still there.
    Stop();
}

} // namespace
