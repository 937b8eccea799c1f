/*
 * Builds the document, application and main window that the view tests work on, and feeds input to
 * the views. The constructor loads a generated grid of three X and two Y lines, then replaces its
 * slices with four of known ranges. MakeView opens a window, adds the view to the document and
 * sets its data rectangle; PressKey and RunPosted then bring it keys and queued messages.
 */
#include "ViewFixture.h"

#include "karvel/views/Cursor.h"

#include "platform/gui/Clipboard.h"
#include "platform/gui/GuiApplication.h"

#include <QCoreApplication>

// These entries take precedence over those of CKVLView, so the two messages are recorded in
// posted; everything else goes on to the base class.
BEGIN_MESSAGE_MAP(TestView, CKVLView)
ON_MESSAGE(WM_KVL_ZOOMBAND, &TestView::OnZoomBand)
ON_MESSAGE(WM_KVL_PAN, &TestView::OnPan)
END_MESSAGE_MAP()

ViewFixture::ViewFixture() : project(PlainGrid(3, 2, 2.0, 2.0)) {
    GuiApplication::Ensure();
    // The fixture owns the document: closing its last view must not delete it.
    doc.m_bAutoDelete = FALSE;
    main.Create(nullptr, "Main", 0, CRect(0, 0, 100, 100), nullptr, 0);
    app.m_pMainWnd = &main;
    const std::string path = project.survey.summary().projectPath;
    doc.m_QsfGprDataFiles.LoadQsfXmlFile(path.c_str());
    // The manager is given the document's file list, so the project file is loaded before it.
    // SetSlices comes last because it reaches the slice list through the manager set here.
    auto* manager = new CProcessedLineMng(&doc, &doc.m_QsfGprDataFiles, 0);
    doc.SetLineManager(manager);
    EXPECT_TRUE(manager->LoadDataSet(path.c_str(), error)) << error.GetString();
    SetSlices(4);
}

ViewFixture::~ViewFixture() {
    // This runs before any member is destroyed. The main window goes before the application, which
    // would otherwise be left pointing at it.
    app.m_pMainWnd = nullptr;
}

TestView* ViewFixture::MakeView(IDocView::EKind kind) {
    auto* view = new TestView(kind);
    view->Create(nullptr, "View", WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
    doc.AddView(view);
    view->SetDataRect(CRect(20, 10, 380, 290));
    return view;
}

void ViewFixture::SetSlices(int count) {
    auto& slices = doc.GetLineManager()->m_sliceList;
    slices.RemoveAll();
    for (int i = 0; i < count; ++i) {
        CProcessedGridLine::SSliceInfo info;
        // Neighbouring slices share a boundary: slice 3 runs from 0.3 to 0.4 m and from 15 to 20
        // ns. A count of 0 leaves the list empty.
        info.depthRange = KTQ::S2DMeasure(0.1 * i, 0.1 * (i + 1), KTQ::eMeter);
        info.timeRange = KTQ::S2DMeasure(5.0 * i, 5.0 * (i + 1), KTQ::eNanosecond);
        slices.Add(info);
    }
}

void ViewFixture::PressKey(CKVLView* view, int key) {
    MSG msg{};
    msg.hwnd = view->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = WPARAM(key);
    // The key goes straight to the view, not through the message queue, and must be reported as
    // handled even where it changes nothing, such as End without a slice.
    EXPECT_TRUE(view->PreTranslateMessage(&msg));
}

std::string ViewFixture::Clipboard() {
    if (!OpenClipboard(nullptr))
        return {};
    std::string text;
    // The text is copied before the clipboard is closed, since the data belongs to the clipboard.
    // No text and a clipboard that cannot be opened both give an empty string.
    if (HANDLE data = GetClipboardData(CF_TEXT))
        text = static_cast<const char*>(GlobalLock(data));
    CloseClipboard();
    return text;
}

KTQ::S2DMeasure TestView::DeviceToWorld(CPoint point) {
    return KTQ::S2DMeasure(point.x * worldPerPixel, point.y * worldPerPixel,
                           GetDocument()->GetViewSettings()->DisplayUnit);
}

CCursor* TestView::MakeCursor(KTQ::S2DMeasure verticalRange) {
    CDC* dc = GetDC();
    // Drawing comes first because it is what makes the cursor object used below.
    OnDraw(dc);
    ReleaseDC(dc);
    GetCursorObject()->SetDataRect(m_dataRect, verticalRange);
    return GetCursorObject();
}

void ViewFixture::RunPosted() {
    QCoreApplication::processEvents();
}
