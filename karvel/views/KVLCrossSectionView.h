#pragma once
// The cross-section view: one survey line of the document as a radargram at a chosen processing
// level, magnified once to a working width, cropped from time zero to the depth limit and drawn
// into the data area between the cross-section scales; the cursor's slice lines, the measure
// line and, while a calibration runs, the hyperbola lie over it. It zooms and scrolls along the
// line only.

#include "karvel/data/ProcessedGridLine.h"
#include "karvel/doc/DocViewLinks.h"
#include "karvel/settings/ViewSettings.h"
#include "karvel/views/CrossSectionLevel.h"
#include "karvel/views/CrossSectionViewScales.h"
#include "karvel/views/HyperbolaTool.h"
#include "karvel/views/KVLView.h"

#include "ktq_utils/S2DMeasure.h"
#include "platform/win/CString.h"

class CKVLCrossSectionView : public CKVLView, public ICrossSectionViewLink, public ICrossSectionLevel {
    DECLARE_DYNCREATE(CKVLCrossSectionView)

public:
    using EProcessLevel = CProcessedGridLine::EProcessLevel;

    // The narrowest span zooming shows, a single-precision 3 cm.
    static constexpr double kMinZoomSpan = double(0.03f);
    // Width the radargram is magnified to at least.
    static constexpr int kTargetWidth = 1200;
    // Neither side of the magnified radargram grows beyond this.
    static constexpr int kMaxMagnifiedSide = 16384;

    CKVLCrossSectionView();
    CKVLCrossSectionView(const CKVLCrossSectionView&) = delete;
    CKVLCrossSectionView& operator=(const CKVLCrossSectionView&) = delete;
    ~CKVLCrossSectionView() override;

    EKind GetDocViewKind() const override { return EKind::crossSection; }

    // MFC operations.
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnDraw(CDC* dc) override;

    // The view base's operations.
    BOOL SetupFrame(CDC* dc, const CRect* rect) override;
    int GetPageRange(int range[4], int lineType) override;
    // Line number lineNumber (1-based) of the type; a number outside the type's lines only
    // changes the type shown.
    void ShowLine(int lineNumber, int lineSet, int lineType) override;
    CString GetCaption() override;
    // Mode 1 saves the line shown into fileName, mode 0 prints it on one page; every slice is
    // the plan view's business.
    void SaveArea(int mode, CString fileName, const char* mimeType, CDC* viewDC, int allSlices) override;
    void OnZoomZoomin() override;
    void OnZoomZoomout() override;
    void OnZoomGrid() override;
    void DrawZoomRect(CDC* dc, const CPoint* point) override;
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    CCrossSectionViewScales* GetCrossSectionScales() override { return &m_scales; }
    // Empty without a line manager or a current line.
    CString GetLineName() override;
    // An X line runs along x at its y; a Y line along y at its x.
    KTQ::S2DMeasure PlanPositionOnLine(KTQ::SMeasure along) override;
    // The document's plan view's, which keeps the transform that GPS and the user define; without
    // a plan view this view's own, made from the document's GPS settings.
    CGPSDraw* GetPositionGPSDraw() override;

    // What the document asks of its linked cross-section view.
    CProcessedGridLine* GetProcessedLine() override;
    void SetCurrentLine(int line, int lineSet) override { CKVLView::SetCurrentLine(line, lineSet); }
    // Renders the current line and repaints the window.
    void UpdateImage() override;

    // The level the settings dialog reads and sets.
    EProcessLevel GetProcessLevel() const override { return EProcessLevel(m_processingLevel); }
    void SetProcessLevel(EProcessLevel level) override;

    // The current line's whole range in the display unit, from time zero to the depth limit;
    // whether it differs from the stored one (field by field). False, and nothing stored,
    // without the document's data rectangle or for a line type other than X or Y.
    bool UpdateFullExtent();
    // The image of the current line at the level, magnified and cropped into the display image.
    void RenderImage();
    // Whether the display image took a new picture; without one the data area stays white.
    bool MagnifyImage();
    // The legend's text: line, velocity, sensitivity and contrast, processing and colour map.
    void UpdateInfoText();
    // The picture's rectangle in the data area; false when there is no line to place it by.
    bool GetPictureRect(CRect& out);
    // The visible range in metres and ns over the data rectangle, for the hyperbola.
    SHyperbolaFrame GetOverlayFrame();
    // The integer factor that magnifies an image width x height for a data area dataWidth wide:
    // at least the target width, both sides within kMaxMagnifiedSide; 0 for an image without
    // pixels.
    static int MagnifyFactor(int width, int height, int dataWidth);

    const CString& GetInfoText() const { return m_infoText; }
    const SLinePosition& GetFullExtent() const { return m_fullExtent; }
    const KTQ::S2DMeasure& GetCropRows() const { return m_cropRows; }
    KTQCBitmap* GetImage() const { return m_pImage; }
    KTQCBitmap* GetDisplayImage() const { return m_pDisplayImage; }
    SHyperbolaTool& GetHyperbolaTool() { return m_hyperbolaTool; }
    double GetMinVelocity() const { return m_minVelocity; }
    double GetMaxVelocity() const { return m_maxVelocity; }

    // Commands.
    LRESULT OnZoomBand(WPARAM, LPARAM);
    LRESULT OnPan(WPARAM, LPARAM);
    void OnContrastIncrease();
    void OnContrastDecrease();
    void OnSensitivityIncrease();
    void OnSensitivityDecrease();
    void OnUpdateContrastIncrease(CCmdUI* ui);
    void OnUpdateContrastDecrease(CCmdUI* ui);
    void OnUpdateSensitivityIncrease(CCmdUI* ui);
    void OnUpdateSensitivityDecrease(CCmdUI* ui);
    void OnApplyDefault();
    void OnViewSettings();
    void OnUpdateShowLines(CCmdUI* ui);
    void OnUpdateShowFiducials(CCmdUI* ui);

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnDestroy();

private:
    // False when nothing was written (no encoder, no picture, a file that cannot be written).
    bool SaveLineImage(const CString& fileName, const char* mimeType, CDC* viewDC);
    // False when nothing was printed.
    bool PrintLine(const CString& documentName, int lineNumber, int lineSet, int lineType);
    // The frame window whose horizontal bar scrolls the line; the view itself without a frame.
    CWnd* GetScrollWindow();
    void ReadVelocityBounds();
    // The pair of the level: the slice pair at the reduced levels (6 and 7), else the
    // cross-section pair.
    int& Contrast(SViewSettings& settings) const;
    int& Sensitivity(SViewSettings& settings) const;
    void AdjustViewSetting(int& (CKVLCrossSectionView::*pick)(SViewSettings&) const, bool increase);
    // The reduced levels (reduction and slice) show the slice colours and the slice pair.
    bool ShowsSlicePair() const { return (m_processingLevel & 6) == 6; }
    // A position of the visible range at a device x.
    double PositionAt(int x) const;
    // The visible range at least kMinZoomSpan wide from `from`, or the last kMinZoomSpan of the
    // line when that runs beyond its end.
    void SetMinimumSpan(double from);
    bool AnotherCrossSectionView() const;
    void UpdateFrameTitle();
    // A line without a picture because its recordings cannot be read is named, with its file,
    // in the status bar's message pane; the message goes again with the next picture.
    void TellUnreadableLine();

    double m_minVelocity = 0.0;
    double m_maxVelocity = 0.0;
    CCrossSectionViewScales m_scales;
    CString m_infoText;
    SLinePosition m_fullExtent;
    KTQ::S2DMeasure m_cropRows{0.0, 0.0, KTQ::eMeter};
    SHyperbolaTool m_hyperbolaTool;
    bool m_toldUnreadableLine = false;

    DECLARE_MESSAGE_MAP()
};
