#pragma once
// What the cross-section view draws around its radargram: the position scale on top, the
// two-way-time scale on the right, the depth scale on the left, a dotted grid along one of them
// and the legend below. Lays out again only when its parameters change.

#include "karvel/doc/LinePosition.h"
#include "karvel/views/DepthScale.h"
#include "karvel/views/Legend.h"
#include "karvel/views/Scale.h"

#include "ktq_utils/SMeasure.h"

class CCrossSectionViewScales : public CFrameDecoration {
public:
    // Grid sides: lines along the depth scale's ticks, along the time scale's, none.
    static constexpr int kGridAlongDepth = 0;
    static constexpr int kGridAlongTime = 2;
    static constexpr int kNoGrid = 30;
    static constexpr COLORREF kDefaultColour = RGB(0xAA, 0xAA, 0xAA);

    struct SParam {
        RECT client{0, 0, 0, 0};
        // Of it the layout uses the position range, the top (a time) and the bottom.
        SLinePosition line;
        KTQ::SMeasure velocity{0.0, KTQ::eMeter};
        KTQ::SMeasure separation{0.0, KTQ::eMeter};
        int gridSide = kNoGrid;
        int showScales = 0;
        int showLegend = 0;

        // Field by field, the measures exactly.
        bool operator==(const SParam& other) const;
    };

    CCrossSectionViewScales() = default;
    CCrossSectionViewScales(const CCrossSectionViewScales&) = delete;
    CCrossSectionViewScales& operator=(const CCrossSectionViewScales&) = delete;
    ~CCrossSectionViewScales() = default;

    // The legend's text is the view's (not owned); the units come from the stored parameters.
    void Init(CPrgFont* font, CString* legendText);
    bool IsInitialized() const;
    void SetParams(const SParam& param, CDC* dc);

    // A depth becomes a two-way time, a time stays one; either ends in the unit of the line's
    // top. 0 when the depth has no time.
    int ConvertToTime(KTQ::SMeasure& value) const;
    // A time becomes a depth, in the unit of the line's bottom when that is a distance, else in
    // the velocity's distance unit. 0 when the time has no depth.
    int ConvertToDepth(KTQ::SMeasure& value) const;
    double GetPositionStep() { return m_positionScale.DrawParams(nullptr).step; }

    // -1 when not initialised, else 0.
    int Draw(CDC* dc) override;
    // Laid out by SetParams, not by Place.
    CSize GetExtent(CDC*) override { return CSize(0, 0); }

    const SParam& GetParams() const { return m_param; }
    const CRect& GetDataRect() const { return m_dataRect; }
    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour) { m_colour = colour; }
    CLegend& GetLegend() { return m_legend; }
    CScale& GetPositionScale() { return m_positionScale; }
    CScale& GetTimeScale() { return m_timeScale; }
    CDepthScale& GetDepthScale() { return m_depthScale; }

private:
    void LayoutScales(CDC* dc, CRect& data);
    CScale::SDrawParam LayoutTimeScale(CDC* dc, CRect& data);
    void LayoutDepthScale(CDC* dc, CRect& data, const CScale::SDrawParam& time);
    void LayoutPositionScale(CDC* dc, CRect& data);
    void FillMargins(CDC* dc);
    void DrawScales(CDC* dc);

    CGridPoints m_gridPoints;
    COLORREF m_colour = kDefaultColour;
    SParam m_param;
    CRect m_dataRect;
    CScale m_positionScale;
    CScale m_timeScale;
    CDepthScale m_depthScale;
    CLegend m_legend;
};
