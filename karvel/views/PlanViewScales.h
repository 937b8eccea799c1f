#pragma once
// What the plan view draws around its slice: a distance scale on top and one on the left, the
// dotted scale grid and the legend. Lays out again only when its parameters change.

#include "karvel/views/Legend.h"
#include "karvel/views/Scale.h"

#include "ktq_utils/SRectMeasure.h"
#include "ktq_utils/UnitType.h"

class CPlanViewScales : public CFrameDecoration {
public:
    struct SParam {
        RECT client{0, 0, 0, 0};
        // The world rectangle of the data area, y upward.
        KTQ::SRectMeasure world{0.0, 0.0, 0.0, 0.0, KTQ::eMeter};
        // Logical units per world unit.
        double scale = 0.0;
        int showGrid = 0;
        int showScales = 0;
        int showLegend = 0;

        // Field by field, the measures exactly.
        bool operator==(const SParam& other) const;
    };

    static constexpr COLORREF kDefaultColour = RGB(0xAA, 0xAA, 0xAA);

    CPlanViewScales() = default;
    CPlanViewScales(const CPlanViewScales&) = delete;
    CPlanViewScales& operator=(const CPlanViewScales&) = delete;
    ~CPlanViewScales() = default;

    // The legend's text is the view's info text (not owned).
    void Init(CPrgFont* font, CString* legendText);
    bool IsInitialized() const;
    void SetUnit(KTQ::EUnitType unit);
    void SetColour(COLORREF colour) { m_colour = colour; }
    CLegend& GetLegend() { return m_legend; }
    SParam GetParams() const { return m_param; }
    CScale& GetTopScale() { return m_topScale; }
    CScale& GetLeftScale() { return m_leftScale; }

    // Lays the scales along the world rectangle times the scale and sets the legend box there.
    void SetParams(const SParam& param, CDC* dc);
    // The data rectangle left in the client rectangle after the scales and the legend; world
    // is left, top, right, bottom. Empty when not initialised.
    RECT Layout(CDC* dc, const RECT* client, const double world[4]);

    // -1 when not initialised, else 0.
    int Draw(CDC* dc) override;
    // Laid out by Layout, not by Place.
    CSize GetExtent(CDC*) override { return CSize(0, 0); }

private:
    // The legend beside the data while the data stays more than 5 units wide, else above it.
    void PlaceLegend(CRect* data, const CRect* client, CDC* dc, BOOL reset);
    // Both scales get the larger step with its decimals.
    void EqualizeSteps(CScale::SDrawParam& top, CScale::SDrawParam& left);
    void FillMargins(CDC* dc);
    void DrawScales(CDC* dc);

    COLORREF m_colour = kDefaultColour;
    CGridPoints m_gridPoints;
    SParam m_param;
    CScale m_topScale;
    CScale m_leftScale;
    CLegend m_legend;
};
