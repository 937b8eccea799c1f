/*
 * Sets up what a plan view test needs, in two layers. Once per suite it generates the survey and a
 * program folder holding jet.cmp; for each test it loads that survey into a fresh document and
 * creates the frame window. MakeView then attaches a view to both, and Paint, WorldToDevice and
 * Mouse work on that view. The two folders are shared by the whole suite, so a test that altered
 * them would affect the tests after it.
 */
#include "PlanViewFixture.h"

#include "common/SlicedSurvey.h"

#include "platform/gui/CDC.h"
#include "platform/gui/GuiApplication.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

std::unique_ptr<SurveyFolder> PlanViewFixture::s_survey;
std::unique_ptr<TempFolder> PlanViewFixture::s_program;

void PlanViewFixture::SetUpTestSuite() {
    s_program = std::make_unique<TempFolder>();
    const std::filesystem::path colmap = s_program->dir() / "COLMAP";
    std::filesystem::create_directory(colmap);
    std::filesystem::copy_file(std::filesystem::path(KARVEL_SOURCE_DIR) / "karvel/res/COLMAP/jet.cmp",
                               colmap / "jet.cmp");
    setenv("KARVEL_PROGRAM_DIR", s_program->dir().c_str(), 1);
    SurveyGen::SurveyOptions options = SurveyFolder::smallOptions();
    options.name = "survey_grid_north_2009_final";
    options.xSpacing = options.ySpacing = 2.0;
    options.reversedLine.clear();
    options.splitLine.clear();
    options.timeZeroLine.clear();
    options.fiducials = 2;
    s_survey = std::make_unique<SurveyFolder>(options);
}

void PlanViewFixture::TearDownTestSuite() {
    s_survey.reset();
    s_program.reset();
    unsetenv("KARVEL_PROGRAM_DIR");
}

void PlanViewFixture::SetUp() {
    GuiApplication::Ensure();
    app.ini.Initialize((home.dir() / "kvl.ini").c_str(), false);
    doc = std::make_unique<CKVLDoc>();
    // The unique_ptr owns the document; with auto-delete on, it would also delete itself when
    // TearDown destroys its last view.
    doc->m_bAutoDelete = FALSE;
    doc->m_pLocalWorldSettings->LineDisplay.Selected[SLineDisplaySettings::LocalXY] = true;
    OpenSlicedSurvey(*doc, s_survey->summary().projectPath);
    // A fatal assertion inside OpenSlicedSurvey returns from that function alone, so SetUp has to
    // stop here itself.
    if (HasFatalFailure())
        return;
    SViewSettings& v = *doc->GetViewSettings();
    v.Lines_Colour = kLinesColour;
    v.Cursor_Colour = kFocusColour;
    v.Scale_Colour = RGB(0xAA, 0xAA, 0xAA);
    doc->SelectSlice(nullptr, 0); // as opening a project does
    ASSERT_GT(doc->GetLineManager()->m_sliceList.GetSize(), 2);
    ASSERT_TRUE(frame.Create(nullptr, "Frame", WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
}

void PlanViewFixture::TearDown() {
    // The view goes first, while its parent frame and its document still exist.
    if (view)
        view->DestroyWindow();
    frame.DestroyWindow();
    doc.reset();
}

OpenPlanView* PlanViewFixture::MakeView(int width, int height) {
    auto* made = new OpenPlanView;
    EXPECT_TRUE(made->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &frame, 1));
    doc->AddView(made);
    made->OnActivateView(TRUE, made, nullptr);
    view = made;
    return made;
}

void PlanViewFixture::Paint(OpenPlanView* plan) {
    plan->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // What the paint had to say comes once it is done.
    GuiApplication::ProcessEvents();
}

CPoint PlanViewFixture::WorldToDevice(OpenPlanView* plan, double x, double y) {
    CDC* dc = plan->GetDC();
    // Sets the mapping that LPtoDP uses below; without it the logical point would be converted by
    // the DC's default mapping.
    plan->OnPrepareDC(dc);
    const double s = plan->GetScale().value;
    POINT p{LONG(std::lround(x * s)), LONG(std::lround(y * s))};
    dc->LPtoDP(&p);
    plan->ReleaseDC(dc);
    return CPoint(p);
}

void PlanViewFixture::Mouse(OpenPlanView* plan, UINT message, CPoint point, UINT flags) {
    plan->SendMessage(message, flags, MAKELPARAM(point.x, point.y));
}
