/*
 * Builds the setting in which the cross-section view is tested: a temporary program folder with
 * palettes, a main window, a document loaded from a survey project, and views created on it by
 * hand. The constructor prepares folder and window and then, unless told otherwise, calls Open,
 * which fills in the settings before the lines and builders are made. MakeView attaches views to
 * the document, and the destructor destroys those still open before the document itself goes.
 */
#include "CrossSectionViewFixture.h"

#include "platform/gui/GuiApplication.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// 256 colours whose red component is their index; the slice palette differs in green.
void WritePalette(const fs::path& path, int green) {
    std::ofstream out(path, std::ios::binary);
    out << "test palette\n";
    char line[64];
    for (int i = 0; i < 256; ++i) {
        // Scaled by 255 again, six decimals come within 0.0002 of the index: 128/255 is written
        // 0.501961 and gives 128.00006.
        std::snprintf(line, sizeof line, "%.6f,%.6f,%.6f\n", i / 255.0, green / 255.0, 0.2);
        out << line;
    }
}

} // namespace

CrossSectionViewFixture::CrossSectionViewFixture(bool open) : survey(SurveyFolder::smallOptions()) {
    GuiApplication::Ensure();
    setenv("KARVEL_PROGRAM_DIR", program.dir().c_str(), 1);
    const fs::path colmap = program.dir() / "Colmap";
    fs::create_directory(colmap);
    WritePalette(colmap / "xs.cmp", 0);
    WritePalette(colmap / "sl.cmp", 200);
    WritePalette(colmap / "bone.cmp", 100);
    WritePalette(colmap / "plain", 50);
    // The fixture owns the document: closing its last view must not delete it.
    doc.m_bAutoDelete = FALSE;
    main.Create(nullptr, "Main", 0, CRect(0, 0, 100, 100), nullptr, 0);
    app.m_pMainWnd = &main;
    if (open)
        Open(survey.summary().projectPath);
}

// The body runs before the members are destroyed, so the views go while document and main window
// still exist.
CrossSectionViewFixture::~CrossSectionViewFixture() {
    // A destroyed view leaves the document's list.
    while (POSITION position = doc.GetFirstViewPosition())
        doc.GetNextView(position)->DestroyWindow();
    // main is declared after app and so is destroyed before it; the pointer must not outlive the
    // window.
    app.m_pMainWnd = nullptr;
    unsetenv("KARVEL_PROGRAM_DIR");
}

// Needs the constructor's palettes in place. A failed ASSERT returns from this function alone, so
// the caller goes on with a document that is not fully loaded.
void CrossSectionViewFixture::Open(const std::string& projectPath, KTQ::SMeasure depthLimit,
                                   bool makeBuilders) {
    SKVLSettings& s = *static_cast<SKVLSettings*>(doc.GetProcessParams());
    s.GPRVelocity = KTQ::SMeasure(0.1, KTQ::eMeterPerNanosecond);
    s.SliceResolution = KTQ::SMeasure(0.25, KTQ::eMeter);
    s.SliceThickness = KTQ::SMeasure(0.25, KTQ::eMeter);
    s.MaxSliceDepth = KTQ::SMeasure(1.0, KTQ::eMeter);
    s.MaxSliceDepthUser = true;
    s.SliceProcessing = true;
    s.XY_Slice = 2;
    s.DataLimitType = 0; // the union of all lines
    s.DisplayUnit = KTQ::eMeter;
    s.Depth_Limit = depthLimit;
    s.Full_Depth = false;
    SViewSettings::SetColourMapName(s.CrossSection_Colour_Map, "xs.cmp");
    SViewSettings::SetColourMapName(s.Slice_Colour_Map, "sl.cmp");
    s.CrossSection_Sensitivity = 100;
    s.CrossSection_Contrast = 0;
    s.Slice_Sensitivity = 100;
    s.Slice_Contrast = 0;
    ASSERT_EQ(doc.m_QsfGprDataFiles.LoadQsfXmlFile(projectPath.c_str()), 1);
    auto* manager = new CProcessedLineMng(&doc, &doc.m_QsfGprDataFiles, 0);
    doc.SetLineManager(manager);
    CString error;
    ASSERT_TRUE(manager->LoadDataSet(projectPath.c_str(), error)) << error.GetString();
    manager->DoInitialSetup();
    if (!makeBuilders)
        return;
    doc.CreateBuilders();
    doc.SelectSlice(nullptr, 0);
}

TestCrossSectionView* CrossSectionViewFixture::MakeView(int width, int height) {
    auto* view = new TestCrossSectionView;
    view->Create(nullptr, "Cross-section", WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0);
    doc.AddView(view);
    view->OnActivateView(TRUE, view, nullptr);
    return view;
}

// The layout must come first: OnDraw works from what OnPrepareDC set up. Pass the returned DC to
// EndPaint.
CDC* CrossSectionViewFixture::Paint(CKVLCrossSectionView* view) {
    CDC* dc = view->GetDC();
    view->OnPrepareDC(dc);
    view->OnDraw(dc);
    return dc;
}

void CrossSectionViewFixture::EndPaint(CKVLCrossSectionView* view, CDC* dc) {
    view->ReleaseDC(dc);
}

// Reads what the last paint left; it does not paint itself.
COLORREF CrossSectionViewFixture::PixelAt(CKVLCrossSectionView* view, int x, int y) {
    CDC* dc = view->GetDC();
    const COLORREF colour = dc->GetPixel(x, y);
    view->ReleaseDC(dc);
    return colour;
}
