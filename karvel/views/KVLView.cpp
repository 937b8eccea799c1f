/*
 * Drives a slice and line viewer: it turns keys, wheel, mouse and menu commands into slice or line
 * selections, measurements and pan or zoom requests, and it copies the status text to the
 * clipboard. Selections go through the document, which is told the new slice or line, while
 * m_currentSlice and m_currentLine hold this view's own position. What a mouse press, move or
 * release does depends on the mode read from GetAppMouseMode, and m_pAnchor marks where a pan or
 * zoom drag began. Pan and zoom drags end in a posted message that carries no data, so the
 * rectangles stay in m_panRect and m_zoomBand.
 */
#include "karvel/views/KVLView.h"

#include "karvel/data/ProcessedLineMng.h"
#include "karvel/doc/GridlessCommands.h"
#include "karvel/doc/KVLDoc.h"
#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/INIAccess.h"
#include "karvel/runtime/RuntimeUtils.h"
#include "karvel/views/Cursor.h"
#include "karvel/views/MeasureTool.h"
#include "karvel/views/StatusPanes.h"
#include "karvel/views/ViewAppServices.h"
#include "karvel/views/ViewCommands.h"
#include "karvel/views/ViewCursors.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CCmdUI.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CDocTemplate.h"
#include "platform/gui/CFrameWnd.h"
#include "platform/gui/CPrintInfo.h"
#include "platform/gui/CWinApp.h"
#include "platform/gui/Clipboard.h"
#include "platform/win/DesktopProvider.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CKVLView, CView)

namespace {

constexpr const char* kViewSection = "View";
// Taken off each side of the printed page, in the device pixels that HORZRES and VERTRES report.
constexpr int kPrintMargin = 20;

// Without an INI object the caller's default is returned, and WriteSwitch then does nothing, so
// the display switches last only as long as the view does.
bool ReadSwitch(const char* key, bool defaultValue) {
    INIAccess* ini = GetViewIniAccess();
    return ini ? ini->ReadLogical(kViewSection, key, defaultValue) : defaultValue;
}

void WriteSwitch(const char* key, bool value) {
    if (INIAccess* ini = GetViewIniAccess())
        ini->WriteLogical(kViewSection, key, value);
}

} // namespace

// Commands pass through OnCmdMsg before they are looked up here, so one that needs a grid can be
// answered there and never reach its handler.
BEGIN_MESSAGE_MAP(CKVLView, CView)
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEWHEEL()
AFX_ON_SCROLL(WM_VSCROLL, ForwardVScroll)
AFX_ON_SCROLL(WM_HSCROLL, ForwardHScroll)
ON_COMMAND(ID_NAVIGATION_SLICEUP, &CKVLView::OnNavigationSliceup)
ON_COMMAND(ID_NAVIGATION_SLICEDOWN, &CKVLView::OnNavigationSlicedown)
ON_COMMAND(ID_NAVIGATION_LINEUP, &CKVLView::OnNavigationLineup)
ON_COMMAND(ID_NAVIGATION_LINEDOWN, &CKVLView::OnNavigationLinedown)
ON_COMMAND(ID_NAVIGATION_LINERIGHT, &CKVLView::OnNavigationLineright)
ON_COMMAND(ID_NAVIGATION_LINELEFT, &CKVLView::OnNavigationLineleft)
ON_UPDATE_COMMAND_UI(ID_NAVIGATION_SLICEUP, &CKVLView::OnUpdateNavigationSliceup)
ON_UPDATE_COMMAND_UI(ID_NAVIGATION_SLICEDOWN, &CKVLView::OnUpdateNavigationSlicedown)
ON_UPDATE_COMMAND_UI(ID_NAVIGATION_LINEUP, &CKVLView::OnUpdateNavigationLineupdown)
ON_UPDATE_COMMAND_UI(ID_NAVIGATION_LINEDOWN, &CKVLView::OnUpdateNavigationLineupdown)
ON_UPDATE_COMMAND_UI(ID_NAVIGATION_LINERIGHT, &CKVLView::OnUpdateNavigationLinerightleft)
ON_UPDATE_COMMAND_UI(ID_NAVIGATION_LINELEFT, &CKVLView::OnUpdateNavigationLinerightleft)
ON_COMMAND(ID_ZOOM_GRID, [](CKVLView* v) { v->OnZoomGrid(); })
ON_UPDATE_COMMAND_UI(ID_ZOOM_GRID, &CKVLView::OnUpdateZoomGrid)
ON_COMMAND(ID_ZOOM_SELECT, [](CKVLView* v) { v->OnZoomSelect(); })
ON_UPDATE_COMMAND_UI(ID_ZOOM_SELECT, &CKVLView::OnUpdateZoomSelect)
ON_COMMAND(ID_ZOOM_ZOOMIN, [](CKVLView* v) { v->OnZoomZoomin(); })
ON_COMMAND(ID_ZOOM_ZOOMOUT, [](CKVLView* v) { v->OnZoomZoomout(); })
ON_COMMAND(ID_VIEW_PAN, [](CKVLView* v) { v->OnViewPan(); })
ON_UPDATE_COMMAND_UI(ID_VIEW_PAN, &CKVLView::OnUpdateViewPan)
ON_COMMAND(ID_VIEW_SHOWSCALE, [](CKVLView* v) { v->OnViewShowscale(); })
ON_UPDATE_COMMAND_UI(ID_VIEW_SHOWSCALE, [](CKVLView* v, CCmdUI* ui) { v->OnUpdateViewShowscale(ui); })
ON_COMMAND(ID_VIEW_SHOWSCALEGRID, [](CKVLView* v) { v->OnViewShowscalegrid(); })
ON_UPDATE_COMMAND_UI(ID_VIEW_SHOWSCALEGRID, [](CKVLView* v, CCmdUI* ui) { v->OnUpdateViewShowscalegrid(ui); })
ON_COMMAND(ID_VIEW_SHOWLEGEND, [](CKVLView* v) { v->OnViewShowlegend(); })
ON_UPDATE_COMMAND_UI(ID_VIEW_SHOWLEGEND, [](CKVLView* v, CCmdUI* ui) { v->OnUpdateViewShowlegend(ui); })
ON_COMMAND(ID_MEASURE, &CKVLView::OnMeasure)
ON_COMMAND(ID_VIEW_EXPORT_COPYIMAGETOCLIPBOARD, &CKVLView::OnViewExportCopyimagetoclipboard)
ON_COMMAND(ID_VIEW_EXPORT_SAVEASFILE, &CKVLView::OnViewExportSaveasfile)
ON_COMMAND(ID_SAVE_ALL_SLICES, &CKVLView::OnSaveAllSlices)
ON_UPDATE_COMMAND_UI(ID_SAVE_ALL_SLICES, &CKVLView::OnUpdateSaveAllSlices)
ON_COMMAND(ID_VIEW_EXPORT_PRINTIMAGE, &CKVLView::OnViewExportPrintimage)
ON_UPDATE_COMMAND_UI(ID_MEASURE, &CKVLView::OnUpdateMeasure)
// Each view opens the dialog on its own page.
ON_COMMAND(ID_VIEW_SETTINGS,
           [](CKVLView* v) { v->OnViewSettings(v->GetDocViewKind() == EKind::crossSection); })
END_MESSAGE_MAP()

bool IsKeyDown(int virtualKey) {
    // The high bit of GetKeyState means the key is down. The low bit is the toggle state and has
    // to be masked out.
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// Sends the window under the pointer a mouse move although the pointer is still. After a slice
// change this makes OnMouseMove run again, so that the position readout matches the new slice
// instead of waiting for the user to move the mouse.
void RefreshCursorWindow() {
    POINT at{0, 0};
    if (!GetCursorPos(&at))
        return;
    const HWND window = WindowFromPoint(at);
    if (!window)
        return;
    SetCapture(window);
    // WM_MOUSEMOVE carries client coordinates, while GetCursorPos and WindowFromPoint work in
    // screen coordinates, so the conversion comes after the window is found.
    ScreenToClient(window, &at);
    SendMessage(window, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    ReleaseCapture();
}

CKVLView::CKVLView() {
    KVL_TRACE();
    m_showScale = ReadSwitch("Scale", true);
    m_showLegend = ReadSwitch("Legend", true);
    m_showScaleGrid = ReadSwitch("ScaleGrid", false);
    RegisterViewCursors();
    m_arrowCursor = LoadCursor(nullptr, IDC_ARROW);
    m_crossCursor = LoadCursor(nullptr, IDC_CROSS);
    m_panArmedCursor = LoadCursor(ViewCursorInstance(), MAKEINTRESOURCE(IDC_PAN_ARMED));
    m_panningCursor = LoadCursor(ViewCursorInstance(), MAKEINTRESOURCE(IDC_PANNING));
    m_measureCursor = LoadCursor(ViewCursorInstance(), MAKEINTRESOURCE(IDC_MEASURE));
    m_zoomBandCursor = LoadCursor(ViewCursorInstance(), MAKEINTRESOURCE(IDC_ZOOM_BAND));
    m_currentLine.Clear();
    m_currentLine.lineType = eXLine;
    m_currentLine.lineSet = -1;
    m_currentSlice.Clear();
    // A slice of -1 means that none is selected. Home and End then do nothing, and SelectNextSlice
    // starts at slice 0.
    m_currentSlice.slice = -1;
    m_pMeasureTool = std::make_unique<CMeasureTool>();
}

CKVLView::~CKVLView() {
    SetCursor(m_arrowCursor);
    for (HCURSOR cursor : {m_panArmedCursor, m_panningCursor, m_measureCursor, m_zoomBandCursor})
        DestroyCursor(cursor);
}

// The cast is unchecked, so this view may only be attached to a CKVLDoc. The result is null while
// no document is attached.
CKVLDoc* CKVLView::GetDocument() const {
    return static_cast<CKVLDoc*>(m_pDocument);
}

// Intercepts commands that need a grid when the document has none. The code argument is passed on
// as well, so AnswerWithoutGrid can tell running a command from updating its menu item. All other
// cases, including a view without a document, take the normal route.
BOOL CKVLView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    const CKVLDoc* doc = GetDocument();
    if (!doc || doc->HasGrid() || !NeedsGrid(*this, id))
        return CView::OnCmdMsg(id, code, extra, handlerInfo);
    return AnswerWithoutGrid(code, extra, handlerInfo);
}

// The main frame: the parent frame of the view's child frame, which is the application's main
// window.
IStatusPanes* CKVLView::GetStatusPanes() const {
    CFrameWnd* child = GetParentFrame();
    if (auto* panes = dynamic_cast<IStatusPanes*>(child ? child->GetParentFrame() : nullptr))
        return panes;
    // Reached when the child frame is missing or its parent does not offer status panes. The
    // result can still be null, so callers have to test it.
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<IStatusPanes*>(app->m_pMainWnd) : nullptr;
}

void CKVLView::DrawViewMark() {
    if (auto* frame = dynamic_cast<IViewMarkFrame*>(GetParentFrame()))
        frame->DrawViewMark();
}

void CKVLView::SetViewMark(bool mark) {
    if (auto* frame = dynamic_cast<IViewMarkFrame*>(GetParentFrame()))
        frame->SetViewMark(this, mark, FALSE);
}

void CKVLView::OnViewSettings(bool crossSectionPage) {
    RunAppViewSettings(this, crossSectionPage);
}

// Chooses the drawing area for the device. A printed page of 1000 by 800 pixels gives (20, 20) to
// (980, 780) after the margin, while the screen uses the whole client area.
void CKVLView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    CView::OnPrepareDC(dc, info);
    CRect rect;
    if (dc->IsPrinting()) {
        rect.SetRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
        rect.DeflateRect(kPrintMargin, kPrintMargin);
    } else {
        GetClientRect(&rect);
    }
    SetupFrame(dc, &rect);
}

// Stores the area in device coordinates. A null rectangle keeps the one already stored, which
// StartMeasure relies on when it redraws without a new layout.
BOOL CKVLView::SetupFrame(CDC* dc, const CRect* rect) {
    if (!rect)
        return TRUE;
    m_drawingRect = *rect;
    dc->LPtoDP(&m_drawingRect);
    return TRUE;
}

int CKVLView::GetPageRange(int range[4], int) {
    range[0] = range[1] = range[2] = 1;
    return 0;
}

void CKVLView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
    Invalidate(TRUE);
    GetClientRect(&m_drawingRect);
    CView::OnActivateView(activate, activateView, deactiveView);
    CWinApp* app = AfxGetApp();
    // Views of every document under the first template redraw their marks, not just this one,
    // because the view losing activation has to change its mark too. Views of other classes fail
    // the cast and are skipped.
    POSITION templates = app ? app->GetFirstDocTemplatePosition() : nullptr;
    CDocTemplate* first = templates ? app->GetNextDocTemplate(templates) : nullptr;
    POSITION docs = first ? first->GetFirstDocPosition() : nullptr;
    while (docs) {
        CDocument* doc = first->GetNextDoc(docs);
        POSITION views = doc->GetFirstViewPosition();
        while (views)
            if (auto* view = dynamic_cast<CKVLView*>(doc->GetNextView(views)))
                view->DrawViewMark();
    }
}

void CKVLView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    GetClientRect(&m_drawingRect);
    // A resize ends the current mouse tool, since its points were taken in the old layout.
    SetAppMouseMode(eMouseNone);
    Invalidate(TRUE);
}

void CKVLView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) {
    // Another view has started or ended a measurement, so the one shown here is dropped. An end
    // point with x above 0 is the sign that there is a measurement to remove.
    if (hint == kHintMeasureStarted && sender != this && m_pMeasureTool->GetEndPoint()->x > 0) {
        m_pMeasureTool->SetDragging(false);
        m_pMeasureTool->ClearEndPoint();
        Invalidate(TRUE);
    }
    CView::OnUpdate(sender, hint, hintObject);
}

// Redraws an existing measurement while the measure mode is on. In another mode the end point is
// cleared instead, so a finished measurement does not come back on the next paint.
void CKVLView::OnDraw(CDC* dc) {
    CPoint* end = m_pMeasureTool->GetEndPoint();
    if (end->x > 0 && GetAppMouseMode() == eMouseMeasure)
        m_pMeasureTool->Track(this, end, true);
    else
        m_pMeasureTool->ClearEndPoint();
    SetToolCursor();
    // The cursor object is created on the first draw, so mouse messages can arrive before it
    // exists. That is why OnMouseMove and WindowProc test it.
    if (!m_pCursor) {
        m_pCursor = std::make_unique<CCursor>();
        m_pCursor->Init(this);
    }
    m_pCursor->Draw(dc);
    DrawViewMark();
}

// Handles the navigation keys before they are dispatched. TRUE marks a key as used up, even when
// Home or End finds no slice selected and changes nothing.
BOOL CKVLView::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN)
        return FALSE;
    switch (int(msg->wParam)) {
    case VK_PRIOR:
        SelectPreviousSlice();
        return TRUE;
    case VK_NEXT:
        SelectNextSlice();
        return TRUE;
    case VK_END:
        if (m_currentSlice.slice >= 0)
            SelectSliceAndRefresh(GetLastSlice());
        return TRUE;
    case VK_HOME:
        if (m_currentSlice.slice >= 0)
            SelectSliceAndRefresh(0);
        return TRUE;
    case VK_LEFT:
        OnNavigationLineleft();
        return TRUE;
    case VK_UP:
        OnNavigationLineup();
        return TRUE;
    case VK_RIGHT:
        OnNavigationLineright();
        return TRUE;
    case VK_DOWN:
        OnNavigationLinedown();
        return TRUE;
    case VK_F8:
        CopyStatusToClipboard();
        return TRUE;
    default:
        return FALSE;
    }
}

// The view's own slice is set first because SetCurrentSlice limits the number to the list. The
// document then receives the limited value, not the one asked for.
void CKVLView::SelectSliceAndRefresh(int slice) {
    SetCurrentSlice(slice);
    GetDocument()->SelectSlice(this, m_currentSlice.slice);
    RefreshCursorWindow();
    Invalidate(TRUE);
}

BOOL CKVLView::OnMouseWheel(UINT flags, short delta, CPoint point) {
    if (delta > 0)
        SelectPreviousSlice();
    else if (delta < 0)
        SelectNextSlice();
    return CWnd::OnMouseWheel(flags, delta, point);
}

// An empty list gives 0 - 1 = -1, the same answer as a missing manager, so callers can compare
// against it without a separate test.
int CKVLView::GetLastSlice() const {
    const CProcessedLineMng* manager = GetDocument() ? GetDocument()->GetLineManager() : nullptr;
    return manager ? manager->m_sliceList.GetSize() - 1 : -1;
}

// Stops at slice 0 and leaves -1 as it is. Only the document is told the new number here;
// m_currentSlice is not written.
void CKVLView::SelectPreviousSlice() {
    const int slice = m_currentSlice.slice >= 1 ? m_currentSlice.slice - 1 : m_currentSlice.slice;
    GetDocument()->SelectSlice(this, slice);
    Invalidate(TRUE);
    RefreshCursorWindow();
}

void CKVLView::SelectNextSlice() {
    int slice = m_currentSlice.slice;
    if (slice < 0)
        slice = 0;
    else if (slice < GetLastSlice())
        ++slice;
    GetDocument()->SelectSlice(this, slice);
    Invalidate(TRUE);
    RefreshCursorWindow();
}

// A negative number leaves the selection alone, and an empty list resets it to -1. Otherwise a
// number past the end becomes the last slice: asking for 12 in a list of 10 selects 9. The time
// range is copied from the same entry so that the two stay in step.
void CKVLView::SetCurrentSlice(int slice) {
    if (slice < 0)
        return;
    const CProcessedLineMng* manager = GetDocument() ? GetDocument()->GetLineManager() : nullptr;
    const int count = manager ? manager->m_sliceList.GetSize() : 0;
    if (count == 0) {
        m_currentSlice.slice = -1;
        return;
    }
    m_currentSlice.slice = std::min(slice, count - 1);
    m_currentSlice.timeRange = manager->m_sliceList[m_currentSlice.slice].timeRange;
}

int CKVLView::ClampCurrentSlice() {
    if (m_currentSlice.slice > GetLastSlice())
        SetCurrentSlice(GetLastSlice());
    return m_currentSlice.slice;
}

bool CKVLView::CanNavigate(int lineType) const {
    const CKVLDoc* doc = GetDocument();
    const CProcessedLineMng* manager = doc ? doc->GetLineManager() : nullptr;
    if (!manager)
        return false;
    // XY_Slice rules out one direction: 0 blocks Y lines and 1 blocks X lines. With another value
    // both can be stepped, provided that lines of the type exist.
    const int excluded = lineType == eYLine ? 0 : 1;
    return doc->GetProcessParams()->XY_Slice != excluded && manager->GetLineCount(ELineType(lineType)) > 0;
}

// Steps among lines of one type and wraps at both ends. The position is kept per type, so
// switching from X to Y lines resumes at the last Y index. CanNavigate has already ensured that
// the count is above zero, which the modulo needs.
void CKVLView::NavigateLine(int lineType, int step) {
    if (!CanNavigate(lineType))
        return;
    const int count = GetDocument()->GetLineManager()->GetLineCount(ELineType(lineType));
    // Another view may have stepped since: the step starts from the document's line.
    SyncCurrentLine();
    // Must follow SyncCurrentLine, which sets the type to that of the document's line and would
    // undo this choice.
    m_currentLine.lineType = lineType;
    int& index = m_currentLine.indexOfType[lineType];
    // Adding count keeps the value from going negative: with 5 lines, index 0 and step -1 give (0
    // - 1 + 5) % 5 = 4, the last line.
    index = (index + step + count) % count;
    const int lineSet = m_currentLine.lineSetOfType[lineType];
    GetDocument()->SelectLine(GetLineNumber(index, lineSet, lineType), lineSet);
    OnLineNavigated();
}

void CKVLView::OnNavigationLineright() {
    NavigateLine(eYLine, 1);
}

void CKVLView::OnNavigationLineleft() {
    NavigateLine(eYLine, -1);
}

void CKVLView::OnNavigationLineup() {
    NavigateLine(eXLine, 1);
}

void CKVLView::OnNavigationLinedown() {
    NavigateLine(eXLine, -1);
}

void CKVLView::OnNavigationSliceup() {
    SelectPreviousSlice();
}

void CKVLView::OnNavigationSlicedown() {
    SelectNextSlice();
}

void CKVLView::OnUpdateNavigationSliceup(CCmdUI* ui) {
    ui->Enable(m_currentSlice.slice >= 1);
}

void CKVLView::OnUpdateNavigationSlicedown(CCmdUI* ui) {
    ui->Enable(m_currentSlice.slice < GetLastSlice());
}

void CKVLView::OnUpdateNavigationLineupdown(CCmdUI* ui) {
    ui->Enable(CanNavigate(eXLine));
}

void CKVLView::OnUpdateNavigationLinerightleft(CCmdUI* ui) {
    ui->Enable(CanNavigate(eYLine));
}

void CKVLView::SetCurrentLine(int line, int lineSet) {
    const auto* block = GetDocument() ? GetDocument()->m_QsfGprDataFiles.GetDataBlock() : nullptr;
    KTQ::CQsfDataBlockInterface::SLineInfo info;
    if (!block || block->GetLineInfo(&info, line, -1, lineSet, 1) == 0)
        return;
    const int type = info.type;
    int indexInType = 0;
    for (int i = 0; i < line; ++i) {
        KTQ::CQsfDataBlockInterface::SLineInfo other;
        if (block->GetLineInfo(&other, i, -1, lineSet, 1) != 0 && other.type == type)
            ++indexInType;
    }
    if (type < 0 || type >= SLinePosition::kLineTypes)
        return;
    m_currentLine.lineType = type;
    m_currentLine.indexOfType[type] = indexInType;
    m_currentLine.lineSetOfType[type] = lineSet;
}

void CKVLView::SyncCurrentLine() {
    const SLinePosition* line = GetDocument()->GetLinePosition();
    SetCurrentLine(line->line, line->lineSet);
}

// The reverse of SetCurrentLine: it takes an index within a type and returns the line number, or
// -1 if there is no data block or no such line.
int CKVLView::GetLineNumber(int indexInType, int lineSet, int lineType) {
    const auto* block = GetDocument() ? GetDocument()->m_QsfGprDataFiles.GetDataBlock() : nullptr;
    KTQ::CQsfDataBlockInterface::SLineInfo info;
    if (!block || block->GetLineInfo(&info, indexInType, lineType, lineSet, 1) == 0)
        return -1;
    return info.line;
}

void CKVLView::SetToolCursor() {
    switch (GetAppMouseMode()) {
    case eMouseZoomBand:
        SetCursor(m_zoomBandCursor);
        break;
    case eMousePanArmed:
        SetCursor(m_panArmedCursor);
        break;
    case eMousePanning:
        SetCursor(m_panningCursor);
        break;
    case eMouseMeasure:
        SetCursor(m_measureCursor);
        break;
    // The cursor is left as it is, so whatever was set for this mode stays visible.
    case eMouseHyperbola:
        break;
    default:
        SetCursor(m_arrowCursor);
        break;
    }
}

// Windows drops a leave request once it has delivered WM_MOUSELEAVE, so a new one is needed after
// each exit. WindowProc sets m_mouseLeft for that purpose, and force renews the request
// regardless.
void CKVLView::TrackMouseLeave(bool force) {
    if (m_mouseLeft || force) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        TrackMouseEvent(&track);
    }
    m_mouseLeft = false;
}

// Returns a distance without a sign that lands on a multiple of the step: 5 normally, 10 with
// Shift, and 1 with Ctrl, which wins over Shift. From 13 with step 5, an increase returns 2 to
// reach 15 and a decrease returns 3 to reach 10. A value already on a multiple moves by a full
// step.
int CKVLView::GetAdjustStep(int value, bool increase) const {
    int step = IsShiftKeyDown() ? 10 : 5;
    if (IsCtrlKeyDown())
        step = 1;
    if (step == 1)
        return 1;
    const int rest = value % step;
    if (rest == 0)
        return step;
    return increase ? step - rest : rest;
}

void CKVLView::OnZoomSelect() {
    SetAppMouseMode(eMouseZoomBand);
    SetToolCursor();
    m_zoomBand.SetRectEmpty();
}

void CKVLView::OnViewPan() {
    SetAppMouseMode(GetAppMouseMode() == eMousePanArmed ? eMouseNone : eMousePanArmed);
    SetToolCursor();
}

void CKVLView::OnZoomZoomin() {
    SetAppMouseMode(eMouseNone);
    Invalidate(TRUE);
    // Enables the OnZoomGrid command, which clears the flag again when it resets the zoom.
    m_zoomed = true;
}

void CKVLView::OnZoomZoomout() {
    SetAppMouseMode(eMouseNone);
    Invalidate(TRUE);
    m_zoomed = true;
}

void CKVLView::OnZoomGrid() {
    m_zoomLevel = 1.0;
    SetAppMouseMode(eMouseNone);
    m_zoomed = false;
    Invalidate(TRUE);
}

// Paints straight to the given device context instead of waiting for a paint message. The old end
// point is cleared first, otherwise OnDraw would draw the previous measurement again, and the
// white fill removes what is already on screen. Tracking starts last, on top of the fresh picture.
void CKVLView::StartMeasure(CDC* dc, CPoint point) {
    m_pMeasureTool->ClearEndPoint();
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(client, RGB(255, 255, 255));
    SetupFrame(dc, nullptr);
    OnDraw(dc);
    GetDocument()->UpdateAllViews(this, kHintMeasureStarted);
    m_pMeasureTool->SetDragging(true);
    m_pMeasureTool->Track(this, &point, false);
}

void CKVLView::OnMeasure() {
    if (GetAppMouseMode() == eMouseMeasure) {
        SetAppMouseMode(eMouseNone);
        // The other views drop their measurements through this hint. This view clears its own in
        // OnDraw, because the mode is no longer the measure mode.
        GetDocument()->UpdateAllViews(this, kHintMeasureStarted);
        if (IStatusPanes* panes = GetStatusPanes())
            panes->SetPaneText(0, "");
    } else {
        SetAppMouseMode(eMouseMeasure);
    }
    Invalidate(TRUE);
}

void CKVLView::OnUpdateZoomGrid(CCmdUI* ui) {
    ui->Enable(m_zoomed);
}

void CKVLView::OnUpdateZoomSelect(CCmdUI* ui) {
    ui->SetCheck(GetAppMouseMode() == eMouseZoomBand);
}

void CKVLView::OnUpdateViewPan(CCmdUI* ui) {
    ui->Enable(TRUE);
    ui->SetCheck(GetAppMouseMode() == eMousePanArmed);
}

void CKVLView::OnUpdateMeasure(CCmdUI* ui) {
    ui->Enable(TRUE);
    ui->SetCheck(GetAppMouseMode() == eMouseMeasure);
}

void CKVLView::OnViewShowscale() {
    m_showScale = !m_showScale;
    // Hidden scales hide the grid in memory only, so that showing them again restores it.
    m_showScaleGrid = m_showScale ? ReadSwitch("ScaleGrid", true) : false;
    Invalidate(TRUE);
    WriteSwitch("Scale", m_showScale);
}

void CKVLView::OnViewShowlegend() {
    m_showLegend = !m_showLegend;
    Invalidate(TRUE);
    WriteSwitch("Legend", m_showLegend);
}

void CKVLView::OnViewShowscalegrid() {
    m_showScaleGrid = !m_showScaleGrid;
    Invalidate(TRUE);
    WriteSwitch("ScaleGrid", m_showScaleGrid);
}

void CKVLView::OnUpdateViewShowscale(CCmdUI* ui) {
    ui->SetCheck(m_showScale);
}

void CKVLView::OnUpdateViewShowlegend(CCmdUI* ui) {
    ui->SetCheck(m_showLegend);
}

void CKVLView::OnUpdateViewShowscalegrid(CCmdUI* ui) {
    ui->SetCheck(m_showScaleGrid);
    // While the scales are hidden, m_showScaleGrid is forced to false. Toggling it then would
    // overwrite the stored setting that OnViewShowscale reads back.
    ui->Enable(m_showScale);
}

void CKVLView::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    CWnd::OnVScroll(code, pos, bar);
}

void CKVLView::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    CWnd::OnHScroll(code, pos, bar);
}

// DrawFocusRect inverts pixels, so drawing the same rectangle twice erases it. A null point
// repeats the stored band and so removes it, while a point first stretches the band from the
// anchor. Without an anchor nothing is drawn.
void CKVLView::DrawZoomRect(CDC* dc, const CPoint* point) {
    if (GetAppMouseMode() != eMouseZoomBand || !m_pAnchor)
        return;
    if (point)
        m_zoomBand = CRect(*m_pAnchor, *point);
    if (dc)
        dc->DrawFocusRect(m_zoomBand);
}

void CKVLView::OnLButtonDown(UINT flags, CPoint point) {
    const int mode = GetAppMouseMode();
    if (mode == eMousePanArmed) {
        SetAppMouseMode(eMousePanning);
        SetToolCursor();
        m_pAnchor = std::make_unique<CPoint>(point);
    } else if (mode == eMouseZoomBand) {
        CDC* dc = GetDC();
        // An anchor left from an earlier drag means that its band may still be on screen, so it is
        // erased before m_zoomBand is replaced.
        if (m_pAnchor)
            DrawZoomRect(dc, nullptr);
        m_pAnchor = std::make_unique<CPoint>(point);
        m_zoomBand = CRect(point, point);
        DrawZoomRect(dc, &point);
        ReleaseDC(dc);
    }
    // A drag that leaves the window is cancelled in WindowProc, which depends on a leave request
    // being active.
    TrackMouseLeave(true);
    CWnd::OnLButtonDown(flags, point);
}

void CKVLView::OnLButtonUp(UINT flags, CPoint point) {
    const int mode = GetAppMouseMode();
    if (mode == eMousePanning || mode == eMouseZoomBand) {
        if (mode == eMousePanning && m_pAnchor) {
            // The rectangle is not normalized, so it keeps the drag direction: from x = 80 to x =
            // 20 its width is -60.
            m_panRect = CRect(*m_pAnchor, point);
            PostMessage(WM_KVL_PAN);
        }
        if (mode == eMouseZoomBand && m_pAnchor) {
            CDC* dc = GetDC();
            // Erases the band with the rectangle it was last drawn with, so this has to come
            // before m_zoomBand takes its final value.
            DrawZoomRect(dc, nullptr);
            ReleaseDC(dc);
            // From the anchor to the point, whichever way the band was dragged.
            m_zoomBand = CRect(*m_pAnchor, point);
            // A drag from (80, 60) to (20, 10) becomes left 20, top 10, right 80, bottom 60. The
            // posted message is handled after this method returns, when the mode and anchor have
            // already been reset.
            m_zoomBand.NormalizeRect();
            PostMessage(WM_KVL_ZOOMBAND);
        }
        // Panning returns to the armed state so that the user can drag again, while a zoom band is
        // good for one drag.
        SetAppMouseMode(mode == eMousePanning ? eMousePanArmed : eMouseNone);
        m_pAnchor.reset();
        SetToolCursor();
        Invalidate(TRUE);
    } else {
        m_pAnchor.reset();
    }
    CWnd::OnLButtonUp(flags, point);
}

void CKVLView::OnMouseMove(UINT flags, CPoint point) {
    CWnd::OnMouseMove(flags, point);
    CDC* dc = GetDC();
    if (IStatusPanes* panes = GetStatusPanes()) {
        // Both panes are emptied before ShowPosition runs, so text from the previous position does
        // not linger.
        panes->SetGeneralPaneText("");
        panes->SetGPSPaneText("");
    }
    SetToolCursor();
    if (m_pCursor) {
        TrackMouseLeave(false);
        m_pCursor->Move(point, dc);
        m_pCursor->ShowPosition(point);
    }
    ReleaseDC(dc);
}

LRESULT CKVLView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSELEAVE) {
        if (CDC* dc = GetDC()) {
            // The band is erased before the anchor is released, because DrawZoomRect does nothing
            // without one. Leaving the window therefore abandons the drag, and a later button
            // release posts no pan or zoom.
            if (GetAppMouseMode() == eMouseZoomBand)
                DrawZoomRect(dc, nullptr);
            SetToolCursor();
            m_pAnchor.reset();
            if (m_pCursor) {
                m_pCursor->ShowPosition(CPoint(0, 0));
                m_pCursor->Draw(dc);
                m_pCursor->Reset();
            }
            m_mouseLeft = true;
            ReleaseDC(dc);
        }
    }
    return CView::WindowProc(message, wParam, lParam);
}

// The text is empty unless there is a GPS source with data and a document with world settings,
// which supply the format template.
CString CKVLView::GetGPSText(KTQ::S2DMeasure position) {
    CGPSDraw* draw = GetPositionGPSDraw();
    if (!draw || !draw->GetGPSInfo() || !GetDocument() || !GetDocument()->m_pLocalWorldSettings)
        return CString();
    std::string text;
    draw->GetGPSPosition(position, &text, GetDocument()->m_pLocalWorldSettings->GPSTemplate.c_str());
    return CString(text);
}

namespace {

constexpr const char* kNoGPS = "GPS: N/A";

// Joins the two panes with the same ", " that separates fields inside them, so LabelRow and
// ValueRow can treat the result as one list. An empty GPS pane or the "no GPS" text is left out.
CString WorkingText(IStatusPanes* panes, bool* withGPS) {
    const CString general = panes->GetGeneralPaneText();
    const CString gps = panes->GetGPSPaneText();
    *withGPS = !gps.IsEmpty() && gps != kNoGPS;
    return *withGPS ? general + ", " + gps : general;
}

// Builds the heading row with a tab after each label. "Dist: 1.5, Amp: 20" becomes "Distance",
// tab, "Amplitude", tab and a line end. The short GPS labels are expanded only when GPS text is
// present, since "E:" or "N:" could match inside other text.
CString LabelRow(CString text, bool withGPS) {
    text.Replace("Dist", "Distance");
    text.Replace("Amp", "Amplitude");
    text.Replace("Elev", "Elevation");
    text.Replace("Pos", "Position");
    if (withGPS) {
        text.Replace("Lat", "Latitude");
        text.Replace("Long", "Longitude");
        text.Replace("E:", "Easting:");
        text.Replace("N:", "Northing:");
        text.Replace("Z:", "UTM Zone:");
    }
    CString row;
    for (;;) {
        const int colon = text.Find(':');
        if (colon <= 0)
            break;
        row += text.Left(colon) + "\t";
        const int comma = text.Find(", ");
        if (comma <= 0)
            break;
        text.Delete(0, comma + 2);
        text.Trim();
    }
    return row + "\r\n";
}

// Builds the matching row of values, units included: "Dist: 1.5 m, Amp: 20" gives "1.5 m", tab,
// "20", tab and a line end.
CString ValueRow(CString text) {
    CString row;
    for (;;) {
        const int colon = text.Find(':');
        if (colon <= 0)
            break;
        text.Delete(0, colon + 1);
        text.Trim();
        const int comma = text.Find(", ");
        row += (comma < 0 ? text : text.Left(comma)) + "\t";
        const int blank = text.Find(' ');
        if (blank <= 0)
            break;
        // Skipping the first word of the value keeps a colon inside it, as in 12:30, from being
        // taken for the end of the next label. The remainder, such as a unit, goes with that label
        // on the next pass.
        text.Delete(0, blank);
    }
    return row + "\r\n";
}

} // namespace

// Copies the readout as tab-separated text that pastes into spreadsheet columns, with a heading
// row above it if Shift is held. Nothing is copied when the panes are empty or a cross section has
// a hyperbola calibration.
void CKVLView::CopyStatusToClipboard() {
    IStatusPanes* panes = GetStatusPanes();
    if (!panes)
        return;
    bool withGPS = false;
    const CString working = WorkingText(panes, &withGPS);
    if (working.IsEmpty())
        return;
    if (GetDocViewKind() == EKind::crossSection && GetDocument()->GetHyperbolaCalibration())
        return;
    CString text;
    if (IsKeyDown(VK_SHIFT))
        text = LabelRow(working, withGPS);
    text += ValueRow(WorkingText(panes, &withGPS));
    if (!OpenClipboard(m_hWnd))
        return;
    EmptyClipboard();
    // The clipboard requires movable memory, and CF_TEXT must end in a null character, hence the
    // extra byte.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, std::size_t(text.GetLength()) + 1);
    if (!memory) {
        // Closed before the message box, so other programs are not locked out of the clipboard
        // while it waits for an answer.
        CloseClipboard();
        AfxMessageBox("Unable to paste to clipboard.\nNo Memory Available");
        return;
    }
    std::memcpy(GlobalLock(memory), text.GetString(), std::size_t(text.GetLength()) + 1);
    GlobalUnlock(memory);
    // Once the clipboard accepts the block, the system owns it, so it must not be freed or written
    // to afterwards.
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
}
