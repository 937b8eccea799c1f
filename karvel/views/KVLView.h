#pragma once
// The base of the plan and the cross-section view: the current line and slice, the shared mouse
// tools (zoom band, pan, measure) and their cursors, the scale, legend and grid switches, slice
// and line navigation by key, wheel and menu, the F8 copy of the status read-out, the cursor
// and the measure line. The derived views override the virtual operations below.

#include "karvel/doc/DocView.h"
#include "karvel/doc/LinePosition.h"
#include "karvel/doc/SliceSelection.h"

#include "karvel/GPSINFO/CGPSDraw.h"
#include "ktq_utils/S2DMeasure.h"
#include "platform/gui/CView.h"
#include "platform/gui/Cursor.h"
#include "platform/win/CRect.h"

#include <memory>

class CCmdUI;
class CCrossSectionViewScales;
class CCursor;
class CKVLDoc;
class CMeasureTool;
class CScrollBar;
class IStatusPanes;
class KTQCBitmap;

class CKVLView : public CView, public IDocView {
    DECLARE_DYNAMIC(CKVLView)

public:
    CKVLView();
    CKVLView(const CKVLView&) = delete;
    CKVLView& operator=(const CKVLView&) = delete;
    ~CKVLView() override;

    CKVLDoc* GetDocument() const;

    // MFC operations.
    // On a document without a grid the view's commands show disabled and do nothing.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    // The base part that the derived views call at the end of their own drawing.
    void OnDraw(CDC* dc) override;

    // The view's own virtual operations.
    // With a rectangle: stores it as the drawing rectangle in device units. TRUE.
    virtual BOOL SetupFrame(CDC* dc, const CRect* rect);
    virtual void OnLineNavigated() {}
    // First line, last line and line count for printing; 0.
    virtual int GetPageRange(int range[4], int lineType);
    virtual void ShowLine(int, int, int) {}
    virtual CString GetCaption() { return CString(); }
    virtual void OnViewShowscalegrid();
    virtual void OnUpdateViewShowscalegrid(CCmdUI* ui);
    virtual void OnZoomSelect();
    virtual void OnZoomZoomin();
    virtual void OnZoomZoomout();
    // Fit to Window.
    virtual void OnZoomGrid();
    virtual void OnViewPan();
    virtual void OnViewShowlegend();
    virtual void OnUpdateViewShowlegend(CCmdUI* ui);
    virtual void OnViewShowscale();
    virtual void OnUpdateViewShowscale(CCmdUI* ui);
    // XOR focus rectangle of the zoom band; with a point the band first reaches to it.
    virtual void DrawZoomRect(CDC* dc, const CPoint* point);
    virtual void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    virtual void OnHScroll(UINT code, UINT pos, CScrollBar* bar);

    // What the cursor asks of the derived views: a plan view's window point in world units,
    // a cross-section view's scales and line name.
    virtual KTQ::S2DMeasure DeviceToWorld(CPoint) { return KTQ::S2DMeasure(-1.0, -1.0, KTQ::eUnitNone); }
    virtual CCrossSectionViewScales* GetCrossSectionScales() { return nullptr; }
    // A cross-section view's plan position (x, y) of the point `along` its current line, in the
    // unit of `along`; (-1, -1) without a unit when it shows no line.
    virtual KTQ::S2DMeasure PlanPositionOnLine(KTQ::SMeasure /*along*/) {
        return KTQ::S2DMeasure(-1.0, -1.0, KTQ::eUnitNone);
    }
    virtual CString GetLineName() { return CString(); }

    // Current line.
    void SetCurrentLine(int line, int lineSet);
    void SyncCurrentLine();
    int GetLineNumber(int indexInType, int lineSet, int lineType);
    SLinePosition GetLinePosition() const { return m_currentLine; }

    // Current slice.
    void SetCurrentSlice(int slice);
    int ClampCurrentSlice() override;
    int GetLastSlice() const;
    const SSliceSelection& GetSliceSelection() const { return m_currentSlice; }
    void SelectPreviousSlice();
    void SelectNextSlice();

    void SetToolCursor();
    void TrackMouseLeave(bool force);
    // The contrast and sensitivity step toward the next multiple of 5 (10 with Shift, 1 with Ctrl).
    int GetAdjustStep(int value, bool increase) const;
    void CopyStatusToClipboard();
    CString GetGPSText(KTQ::S2DMeasure position);
    // The GPS drawing object whose transform turns a local position into a world one: the
    // view's own; null without one.
    virtual CGPSDraw* GetPositionGPSDraw() { return &m_GPSDraw; }
    void OnMeasure();
    // Printing and image export. mode 1 saves to files (fileName, the encoder's MIME type), mode 0
    // prints; allSlices asks a plan view for every slice. The base does nothing.
    virtual void SaveArea(int /*mode*/, CString /*fileName*/, const char* /*mimeType*/, CDC* /*viewDC*/,
                          int /*allSlices*/) {}
    // The file dialog and the overwrite question, then SaveArea.
    void ExportImage(int allSlices);
    void DrawPageHeader(HDC printerDC, const RECT* headerRect, int totalPages, int pageNumber);
    void NoDefaultPrinter();
    // Repaints the view at once and copies its client area; null when that fails.
    KTQCBitmap* CaptureView(CDC* viewDC);
    void OnViewExportCopyimagetoclipboard();
    void OnViewExportSaveasfile() { ExportImage(0); }
    void OnSaveAllSlices() { ExportImage(1); }
    void OnUpdateSaveAllSlices(CCmdUI* ui);
    void OnViewExportPrintimage();

    // The settings dialog of the application, on the slice or the cross-section page.
    void OnViewSettings(bool crossSectionPage);
    // Marks or unmarks the view's child frame as showing the document's linked view.
    void SetViewMark(bool mark);

    // The processing level that the view keeps; only the cross-section view draws with it.
    int GetProcessingLevel() const { return m_processingLevel; }
    void SetProcessingLevel(int level) { m_processingLevel = level; }

    CCursor* GetCursorObject() const { return m_pCursor.get(); }
    CMeasureTool* GetMeasureTool() const { return m_pMeasureTool.get(); }
    // A press in measure mode: the view drawn afresh without the old line, the others told, the
    // drag begun at the point.
    void StartMeasure(CDC* dc, CPoint point);
    // The main frame's status panes; null when the frames do not offer them.
    IStatusPanes* GetStatusPanes() const;
    bool IsScaleShown() const { return m_showScale; }
    bool IsLegendShown() const { return m_showLegend; }
    bool IsScaleGridShown() const { return m_showScaleGrid; }
    bool IsZoomed() const { return m_zoomed; }
    const CRect& GetDrawingRect() const { return m_drawingRect; }
    const CRect& GetDataRect() const { return m_dataRect; }
    const CRect& GetZoomBand() const { return m_zoomBand; }
    const CRect& GetPanRect() const { return m_panRect; }

    // Navigation commands and their update handlers.
    void OnNavigationSliceup();
    void OnNavigationSlicedown();
    void OnNavigationLineup();
    void OnNavigationLinedown();
    void OnNavigationLineright();
    void OnNavigationLineleft();
    void OnUpdateNavigationSliceup(CCmdUI* ui);
    void OnUpdateNavigationSlicedown(CCmdUI* ui);
    void OnUpdateNavigationLineupdown(CCmdUI* ui);
    void OnUpdateNavigationLinerightleft(CCmdUI* ui);
    void OnUpdateZoomGrid(CCmdUI* ui);
    void OnUpdateZoomSelect(CCmdUI* ui);
    void OnUpdateViewPan(CCmdUI* ui);
    void OnUpdateMeasure(CCmdUI* ui);

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void ForwardHScroll(UINT code, UINT pos, CScrollBar* bar) { OnHScroll(code, pos, bar); }
    void ForwardVScroll(UINT code, UINT pos, CScrollBar* bar) { OnVScroll(code, pos, bar); }
    // Lines of a type, when the slicing uses them and the grid has them.
    bool CanNavigate(int lineType) const;
    void NavigateLine(int lineType, int step);
    void DeleteAnchor() { m_pAnchor.reset(); }
    void DrawViewMark();
    void SelectSliceAndRefresh(int slice);

    double m_zoomLevel = 1.0;
    std::unique_ptr<CCursor> m_pCursor;
    bool m_showScale = true;
    bool m_showCollectedLines = false;
    bool m_showLegend = true;
    bool m_showScaleGrid = false;
    SLinePosition m_currentLine;
    SSliceSelection m_currentSlice;
    std::unique_ptr<CPoint> m_pAnchor;
    CRect m_zoomBand;
    CRect m_panRect;
    // Set and used by the derived views only.
    int m_processingLevel = 8;
    KTQCBitmap* m_pImage = nullptr;
    KTQCBitmap* m_pDisplayImage = nullptr;
    // A picture is being rendered (CRenderScope): a render asked for meanwhile is not started.
    bool m_rendering = false;
    HCURSOR m_arrowCursor = nullptr;
    HCURSOR m_crossCursor = nullptr;
    HCURSOR m_panArmedCursor = nullptr;
    HCURSOR m_panningCursor = nullptr;
    HCURSOR m_measureCursor = nullptr;
    HCURSOR m_zoomBandCursor = nullptr;
    bool m_mouseLeft = false;
    CRect m_drawingRect;
    CRect m_dataRect;
    bool m_zoomed = false;
    std::unique_ptr<CMeasureTool> m_pMeasureTool;
    CGPSDraw m_GPSDraw;

    DECLARE_MESSAGE_MAP()
};

// The high bit of the key's state.
bool IsKeyDown(int virtualKey);
// When the file exists, asks "File '...' Exists. Do you want to overwrite?"; true to write it.
bool AskOverwrite(CWnd* owner, const CString& path);
// Makes the view under the mouse refresh its cursor read-out: it gets a mouse move at the
// mouse's position.
void RefreshCursorWindow();
