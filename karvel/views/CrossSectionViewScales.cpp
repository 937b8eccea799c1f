/*
 * Lays out and draws the frame of a cross-section. SetParams stores the parameters and passes one
 * rectangle from the legend through the scales; what is left becomes the data rectangle. Draw
 * reuses that layout, so SetParams has to come before it, and Init before Draw, which otherwise
 * does nothing. The conversions between time and depth use the same stored velocity, separation
 * and line, so the time scale, the depth scale and callers that convert a value agree.
 */
#include "karvel/views/CrossSectionViewScales.h"
#include "karvel/views/DeviceRects.h"

#include "ktq_utils/CMeasure.h"
#include "platform/gui/CPen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using KTQ::CMeasure;

namespace {

constexpr int kSpacing = 4;

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Symbol(KTQ::EUnitType unit) {
    return CMeasure::UnitToString(unit);
}

CScale::SScaleDef Definition(EScreenPosition numbers, EScreenPosition unit, KTQ::EUnitType unitType) {
    CScale::SScaleDef def;
    def.numberAlignment = numbers;
    def.unitAlignment = unit;
    def.spacing = kSpacing;
    const std::string symbol = Symbol(unitType);
    // A symbol longer than the field is cut, and the terminating zero is kept.
    std::snprintf(def.unit, sizeof def.unit, "%s", symbol.c_str());
    return def;
}

} // namespace

// SetParams skips the layout when this is true, so a new field that affects the layout has to be
// compared here too.
bool CCrossSectionViewScales::SParam::operator==(const SParam& other) const {
    return SameRect(client, other.client) && SameLine(line, other.line) &&
           SameMeasure(velocity, other.velocity) && SameMeasure(separation, other.separation) &&
           gridSide == other.gridSide && showScales == other.showScales && showLegend == other.showLegend;
}

void CCrossSectionViewScales::Init(CPrgFont* font, CString* legendText) {
    m_positionScale.Init(Definition(eTop, eTopLeft, m_param.line.positionRange.unit), font);
    m_timeScale.Init(Definition(eRight, eBottomRight, m_param.line.top.unit), font);
    CScale::SScaleDef depth = Definition(eLeft, eBottomLeft, m_param.line.bottom.unit);
    // A time without a depth comes back from the depth scale as -1; this limit makes its range
    // start at 0 instead.
    depth.minValue = 0.0;
    m_depthScale.Init(depth, font);
    m_legend.Init(font, legendText, eBottom, eTop);
}

bool CCrossSectionViewScales::IsInitialized() const {
    return m_positionScale.IsInitialized() && m_timeScale.IsInitialized() && m_depthScale.IsInitialized() &&
           m_legend.IsInitialized();
}

// On 0 the value is unchanged. A unit that is neither a time nor a distance also ends there,
// because ConvertDepthTime refuses it.
int CCrossSectionViewScales::ConvertToTime(KTQ::SMeasure& value) const {
    if (!CMeasure::IsTimeUnit(value.unit) &&
        !CDepthScale::ConvertDepthTime(value, m_param.velocity, m_param.separation))
        return 0;
    value = CMeasure::ConvertTo(value, m_param.line.top.unit);
    return 1;
}

int CCrossSectionViewScales::ConvertToDepth(KTQ::SMeasure& value) const {
    // A depth is one already.
    if (!CMeasure::IsDistanceUnit(value.unit) &&
        !CDepthScale::ConvertDepthTime(value, m_param.velocity, m_param.separation))
        return 0;
    // A velocity unit holds its distance unit in the upper 16 bits, hence the shift when the
    // line's bottom is given as a time.
    const KTQ::EUnitType bottom = m_param.line.bottom.unit;
    const KTQ::EUnitType unit =
        CMeasure::IsDistanceUnit(bottom) ? bottom : KTQ::EUnitType(int(m_param.velocity.unit) >> 16);
    value = CMeasure::ConvertTo(value, unit);
    return 1;
}

void CCrossSectionViewScales::SetParams(const SParam& param, CDC* dc) {
    if (param == m_param)
        return;
    m_param = param;
    const CRect client(m_param.client);
    CRect data = client;
    if (m_param.showLegend)
        m_legend.Place(&data, &client, dc, FALSE);
    if (m_param.showScales)
        LayoutScales(dc, data);
    // The box can be set only now, because the scales decide the left and right edges of the data.
    // With a client of 800 x 600 and data from (50, 30) to (740, 560), it runs from (50, 560) to
    // (740, 600).
    const RECT below{data.left, data.bottom, data.right, client.bottom};
    m_legend.SetBox(&below);
    m_dataRect = data;
}

// The order matters, as each step works on the rectangle the previous one left. The time scale
// comes before the depth scale, which takes over its range and number height; the position scale
// is scaled last, when both sides are settled.
void CCrossSectionViewScales::LayoutScales(CDC* dc, CRect& data) {
    const CRect client(m_param.client);
    m_positionScale.Place(&data, &client, dc, FALSE);
    const CScale::SDrawParam time = LayoutTimeScale(dc, data);
    LayoutDepthScale(dc, data, time);
    LayoutPositionScale(dc, data);
    // The scales were laid out against rectangles that later steps could still change, so each
    // finally gets the common one; range and step stay as they are.
    const auto finalRect = [&data](CScale& scale) {
        CScale::SDrawParam p = scale.DrawParams(nullptr);
        p.rect = data;
        scale.DrawParams(&p);
    };
    finalRect(m_positionScale);
    finalRect(m_timeScale);
    finalRect(m_depthScale);
}

CScale::SDrawParam CCrossSectionViewScales::LayoutTimeScale(CDC* dc, CRect& data) {
    m_timeScale.SetUnit(Symbol(m_param.line.top.unit).c_str());
    CScale::SDrawParam p = m_timeScale.DrawParams(nullptr);
    // No conversion is needed here: ConvertToTime delivers the bottom in the unit of the top.
    p.from = m_param.line.top.value;
    KTQ::SMeasure bottom = m_param.line.bottom;
    // A bottom without a time leaves no range to show.
    p.to = ConvertToTime(bottom) ? bottom.value : p.from;
    p.rect = data;
    // Points to the stored client rectangle and not to a local copy, because p is returned and
    // outlives this call.
    p.labelRect = &m_param.client;
    m_timeScale.AutoScale(p, dc, &m_param.client);
    data = p.rect;
    return p;
}

void CCrossSectionViewScales::LayoutDepthScale(CDC* dc, CRect& data, const CScale::SDrawParam& time) {
    m_depthScale.SetUnit(Symbol(m_param.line.positionRange.unit).c_str());
    m_depthScale.SetSeparation(m_param.separation);
    m_depthScale.SetVelocity(m_param.velocity);
    // The depth scale keeps the time range: CDepthScale turns each depth into a time before
    // placing it, so both scales share one axis.
    CScale::SDrawParam p = time;
    const LONG numberHeight = m_timeScale.GetMaxTxtSize(dc, time).cy;
    // At least one row of numbers, so that the step stays finite.
    const int rows = std::max(1, numberHeight > 0 ? int(std::labs(data.Height()) / numberHeight) : 1);
    // Time per row of numbers, turned into a depth: 100 ns over 300 pixels with numbers 15 high
    // gives 20 rows of 5 ns, and at 0.1 m/ns a step of 0.25 m before rounding up.
    const double depthStep = m_depthScale.TimeStepToDepthStep(std::fabs(time.to - time.from) / rows);
    p.step = 0.0;
    p.decimals = 0;
    // An empty time range gives a depth step of 0; step and decimals then stay 0, and the
    // logarithm is taken only of a usable step. A step of 0.5 gets one decimal, a step of 20 none.
    if (depthStep > 0.0 && std::isfinite(depthStep)) {
        p.step = CScale::NiceCeil(depthStep);
        p.decimals = std::max(0, -FloorLog10(p.step));
    }
    m_depthScale.DrawParams(&p);
    const CRect client(m_param.client);
    m_depthScale.Place(&data, &client, dc, FALSE);
}

void CCrossSectionViewScales::LayoutPositionScale(CDC* dc, CRect& data) {
    m_positionScale.SetUnit(Symbol(m_param.line.positionRange.unit).c_str());
    CScale::SDrawParam p = m_positionScale.DrawParams(nullptr);
    p.from = m_param.line.positionRange.x;
    p.to = m_param.line.positionRange.y;
    p.rect = data;
    p.labelRect = &m_param.client;
    m_positionScale.AutoScale(p, dc, &m_param.client);
    data = p.rect;
}

int CCrossSectionViewScales::Draw(CDC* dc) {
    if (!IsInitialized())
        return -1;
    CPen solid(PS_SOLID, 1, m_colour);
    CPen dotted(PS_DOT, 1, m_colour);
    CPen* oldPen = dc->SelectObject(&solid);
    const int oldBkMode = dc->SetBkMode(OPAQUE);
    const COLORREF oldTextColour = dc->SetTextColor(m_colour);
    if (m_param.showScales) {
        FillMargins(dc);
        DrawScales(dc);
        dc->SelectObject(&dotted);
        // An opaque background would fill the gaps between the dots and cover the radargram under
        // the grid.
        dc->SetBkMode(TRANSPARENT);
        // Two successive points form one grid line; a single point left over is not drawn.
        for (int i = 0; i + 1 < m_gridPoints.GetSize(); i += 2)
            dc->Polyline(&m_gridPoints[i], 2);
        dc->SelectObject(&solid);
        dc->SetBkMode(OPAQUE);
    }
    if (m_param.showLegend)
        m_legend.Draw(dc);
    dc->SetTextColor(oldTextColour);
    // The old pen goes back before the two local pens are destroyed at the end of the function.
    dc->SelectObject(oldPen);
    dc->SetBkMode(oldBkMode);
    return 0;
}

void CCrossSectionViewScales::DrawScales(CDC* dc) {
    m_gridPoints.RemoveAll();
    const bool alongDepth = m_param.gridSide == kGridAlongDepth;
    const bool alongTime = m_param.gridSide == kGridAlongTime;
    // The position scale adds its grid points for either grid side, the depth and time scales only
    // for their own. Draw turns the points into lines afterwards, so they are collected anew each
    // time.
    CGridPoints* grid = alongDepth || alongTime ? &m_gridPoints : nullptr;
    m_positionScale.Draw(dc, grid, nullptr, CScale::kDrawClear);
    m_depthScale.Draw(dc, alongDepth ? grid : nullptr, nullptr, CScale::kDrawClear);
    m_timeScale.Draw(dc, alongTime ? grid : nullptr, nullptr, CScale::kDrawAll);
}

// White above, left of and right of the data.
void CCrossSectionViewScales::FillMargins(CDC* dc) {
    const CRect client = DeviceRect(dc, m_param.client);
    const CRect data = DeviceRect(dc, m_positionScale.DrawParams(nullptr).rect);
    const COLORREF white = RGB(255, 255, 255);
    FillDeviceRect(dc, CRect(client.left, client.top, client.right, data.top), white);
    // The side strips reach down to the client's bottom and so also cover the space beside the
    // legend; the strip directly below the data is left alone.
    FillDeviceRect(dc, CRect(client.left, data.top, data.left, client.bottom), white);
    FillDeviceRect(dc, CRect(data.right, data.top, client.right, client.bottom), white);
}
