#pragma once
// The plan view of a document: the current depth or time slice as a magnified image laid out on
// the plan map, the collected survey lines with the focus lines and the fiducials over it, the
// two distance scales, the legend with the info block, zoom, pan, scrolling and line picking.

#include "karvel/doc/DocViewLinks.h"
#include "karvel/doc/PlanViewExport.h"
#include "karvel/draw/SDeviceLines.h"
#include "karvel/settings/ViewSettings.h"
#include "karvel/views/KVLView.h"
#include "karvel/views/PlanMap.h"
#include "karvel/views/PlanViewScales.h"

#include "karvel/data/QsfGprLines.h"
#include "ktq_utils/SMeasure.h"
#include "platform/gui/CFont.h"

class CPrgFont;

class CKVLPlanView : public CKVLView, public IPlanViewLink, public IPlanViewExport {
    DECLARE_DYNCREATE(CKVLPlanView)

public:
    CKVLPlanView();
    ~CKVLPlanView() override;

    EKind GetDocViewKind() const override { return EKind::plan; }

    // The current slice and the focus line (IPlanViewLink, IPlanViewExport).
    void SelectSlice(int slice, bool notifyDocument) override;
    void SelectLine(int line, int lineSet) override;
    void RebuildSliceImage();
    KTQCBitmap* GetSliceImage() override { return m_pImage; }
    CGPSDraw* GetGPSDraw() override { return &m_GPSDraw; }

    // MFC operations.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnDraw(CDC* dc) override;

    // Image files (mode 1) and printed pages (mode 0) of the current slice or of every slice.
    void SaveArea(int mode, CString fileName, const char* mimeType, CDC* viewDC, int allSlices) override;

    // Frame set-up and the info block.
    BOOL SetupFrame(CDC* dc, const CRect* rect) override;
    void BuildInfoText();
    CString GetCaption() override;
    CString GetSliceCaption();

    // Zoom, pan and scrolling.
    void OnZoomSelect() override { CKVLView::OnZoomSelect(); }
    void OnViewPan() override { CKVLView::OnViewPan(); }
    void OnZoomZoomin() override;
    void OnZoomZoomout() override;
    void OnZoomGrid() override;
    void DrawZoomRect(CDC* dc, const CPoint* point) override;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void ZoomBy(double factor);
    void ZoomToRect();
    void ScrollPlanMap(int bar, double delta);
    void SelectLineByAddress(const CQsfGprLines::SQsfDataBlockElementAddress* address);

    // The window point in world units of the display unit, y upward.
    KTQ::S2DMeasure DeviceToWorld(CPoint point) override;

    // View commands.
    void OnViewSettings() { CKVLView::OnViewSettings(false); }
    void OnSensitivityIncrease() { AdjustSlicePalette(&SViewSettings::Slice_Sensitivity, true); }
    void OnSensitivityDecrease() { AdjustSlicePalette(&SViewSettings::Slice_Sensitivity, false); }
    void OnContrastIncrease() { AdjustSlicePalette(&SViewSettings::Slice_Contrast, true); }
    void OnContrastDecrease() { AdjustSlicePalette(&SViewSettings::Slice_Contrast, false); }
    void OnApplyDefault();
    void OnShowSlice();
    void OnViewShowlines();
    void ToggleFid();
    void OnDisplayFiducialTxt();
    void OnUpdateSensitivityIncrease(CCmdUI* ui);
    void OnUpdateSensitivityDecrease(CCmdUI* ui);
    void OnUpdateContrastIncrease(CCmdUI* ui);
    void OnUpdateContrastDecrease(CCmdUI* ui);
    void OnUpdateShowSlice(CCmdUI* ui);
    void OnUpdateViewShowlines(CCmdUI* ui);
    void OnUpdateToggleFid(CCmdUI* ui);
    void OnUpdateDisplayFiducialTxt(CCmdUI* ui);

    // What tests and the exports read.
    const KTQ::SMeasure& GetScale() const { return m_scale; }
    const CString& GetInfoText() const { return m_infoText; }
    const CRect& GetLogicalDataRect() const { return m_logicalDataRect; }
    const CRect& GetBandRect() const { return m_bandRect; }
    const SDeviceLines& GetDeviceLines() const { return m_deviceLines; }
    CPlanMap& GetPlanMap() { return m_planMap; }
    CPlanViewScales& GetScales() { return m_scales; }
    bool IsSliceShown() const { return m_showSlice; }
    bool AreLinesShown() const { return m_showCollectedLines; }
    bool AreFiducialsShown() const { return m_showFiducials; }
    bool AreFiducialTextsShown() const { return m_showFiducialTexts; }

protected:
    // The slice image holds a DC of the window: it goes with the window.
    void OnDestroy();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);

private:
    // Slice image, collected lines, GPS set-up and scales: the layers of OnDraw.
    void DrawSliceImage(CDC* dc);
    void DrawCollectedLines(CDC* dc);
    void SetupGPS();
    void DrawScales(CDC* dc);
    void ReportImageFailure(int result);
    void SaveSliceImages(const CString& fileName, const char* mimeType, CDC* viewDC, bool allSlices);
    void PrintSlices(const CString& documentName);
    // The range of the current slice as the captions show it; false without a current slice.
    bool GetCaptionRange(KTQ::S2DMeasure& range);
    void AdjustSlicePalette(int32_t SViewSettings::*value, bool increase);
    void ToggleSwitch(bool& flag, const char* key);
    void SetRequested(KTQ::SRectMeasure rect);
    // The page of the parent's scroll bar in world units; 0 without a parent.
    double ScrollPage(int bar) const;
    // The document's data rectangle; all zero when it has none.
    KTQ::SRectMeasure DataBounds() const;
    void EndZoomBand(CPoint point);
    void EndPan();
    void PickLine(CPoint point);
    void ScrollBy(int bar, UINT code, UINT pos);
    CPrgFont* ProgramFont();

    KTQ::SMeasure m_scale{0.0, KTQ::eMeter};
    bool m_showSlice = true;
    bool m_imageFailureReported = false;
    int m_imageSlice = -1; // the slice that m_pImage shows
    bool m_showFiducials = true;
    bool m_fiducialsPresent = false;
    bool m_showFiducialTexts = true;
    CRect m_logicalDataRect;
    CPlanMap m_planMap;
    CPlanViewScales m_scales;
    SDeviceLines m_deviceLines;
    CString m_infoText;
    CRect m_bandRect;
    CFont m_fiducialFont;

    DECLARE_MESSAGE_MAP()
};

// The file name of a slice's image: "_<number>[<from> to <to> <unit>]", every '.' made '_',
// inserted before the name's extension.
CString SliceFileName(const CString& fileName, int sliceNumber, const KTQ::S2DMeasure& range);

// The whole factor by which the slice image is magnified before it is stretched into a target
// targetWidth wide: the smallest that reaches the target's width, never making the magnified
// image larger than 16384 pixels a side or 2^26 pixels in all.
int SliceMagnification(int width, int height, int targetWidth);
