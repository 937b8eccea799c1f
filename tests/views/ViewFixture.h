#pragma once
// A small view over a real document: a generated survey loaded as the document loads it, an
// application that holds the mouse-tool mode, and a main window that records the status panes.

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/AppServices.h"
#include "karvel/runtime/PrgFont.h"
#include "karvel/views/KVLView.h"
#include "karvel/views/StatusPanes.h"
#include "karvel/views/ViewAppServices.h"
#include "karvel/views/ViewCommands.h"

#include "GeneratedProject.h"
#include "platform/gui/CWinApp.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

class TestViewApp : public CWinApp, public IViewAppServices, public IAppServices {
public:
    INIAccess* GetIniAccess() override { return nullptr; }
    CPrgFont* GetPrgFont() override { return &font; }
    int GetMouseMode() const override { return mouseMode; }
    void SetMouseMode(int mode) override { mouseMode = mode; }
    int GetTempFilesFlags() const override { return tempFiles; }
    CBusyIndicator* GetBusyIndicator() override { return busy; }

    int mouseMode = 0;
    // No level is cached unless a test asks for it.
    int tempFiles = 0;
    CPrgFont font;
    // Not owned; none unless a test watches the busy steps.
    CBusyIndicator* busy = nullptr;
};

class TestMainWindow : public CWnd, public IStatusPanes {
public:
    void SetPaneText(int pane, const char* text) override { panes[pane] = text; }
    void SetGeneralPaneText(const char* text) override { general = text; }
    void SetGPSPaneText(const char* text) override { gps = text; }
    const char* GetGeneralPaneText() const override { return general.c_str(); }
    const char* GetGPSPaneText() const override { return gps.c_str(); }

    std::map<int, std::string> panes;
    std::string general;
    std::string gps;
};

// A plan or cross-section view whose world is its client area at worldPerPixel display units per
// pixel.
class TestView : public CKVLView {
public:
    explicit TestView(EKind kind) : m_kind(kind) {}
    EKind GetDocViewKind() const override { return m_kind; }
    KTQ::S2DMeasure DeviceToWorld(CPoint point) override;
    void OnDraw(CDC* dc) override { CKVLView::OnDraw(dc); }
    void SetDataRect(const CRect& rect) { m_dataRect = rect; }
    void SetZoomBandAnchor(CPoint point) { m_pAnchor = std::make_unique<CPoint>(point); }
    bool HasAnchor() const { return m_pAnchor != nullptr; }

    // Makes the cursor as the first drawing does, on the view's data rectangle.
    CCursor* MakeCursor(KTQ::S2DMeasure verticalRange = KTQ::S2DMeasure(0, 0, KTQ::eMeter));

    double worldPerPixel = 0.01;
    // The messages the view posted to itself, in order.
    std::vector<UINT> posted;

private:
    LRESULT OnZoomBand(WPARAM, LPARAM) {
        posted.push_back(WM_KVL_ZOOMBAND);
        return 0;
    }
    LRESULT OnPan(WPARAM, LPARAM) {
        posted.push_back(WM_KVL_PAN);
        return 0;
    }

    EKind m_kind;
    DECLARE_MESSAGE_MAP()
};

class ViewFixture : public ::testing::Test {
protected:
    ViewFixture();
    ~ViewFixture() override;

    // A view of the document in its own window of 400 x 300.
    TestView* MakeView(IDocView::EKind kind = IDocView::EKind::plan);
    // The slice list replaced by `count` slices, 0.1 m and 5 ns thick each.
    void SetSlices(int count);
    void PressKey(CKVLView* view, int key);
    // Delivers what was posted.
    void RunPosted();
    std::string Clipboard();

    TestViewApp app;
    TestMainWindow main;
    GeneratedProject project;
    CKVLDoc doc;
    CString error;
};
