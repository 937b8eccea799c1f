/*
 * Lays out and draws a top scale, a left scale, their common grid and a legend around a data area.
 * Init comes first, as Layout and Draw do nothing without it. SetParams places everything along a
 * known world rectangle, while Layout starts from the client rectangle and cuts bands off it. Both
 * end by storing the drawing parameters in the two scales, with equal steps, and Draw works from
 * those.
 */
#include "karvel/views/PlanViewScales.h"
#include "karvel/views/DeviceRects.h"

#include "ktq_utils/CMeasure.h"
#include "ktq_utils/ConvertMeasureUnits.h"
#include "platform/gui/CPen.h"

#include <algorithm>

namespace {

constexpr int kSpacing = 4;
constexpr int kLegendBesideMinimumWidth = 5;

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The unit counts too: 1 m and 100 cm are different here although they are equally long.
bool SameWorld(const KTQ::SRectMeasure& a, const KTQ::SRectMeasure& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom &&
           a.unit == b.unit;
}

// Draws each pair of points as one line.
void DrawGrid(CDC* dc, const CGridPoints& points) {
    // The points come in twos from CScale::DrawTick; a last point without a partner is left out.
    for (int i = 0; i + 1 < points.GetSize(); i += 2)
        dc->Polyline(&points[i], 2);
}

} // namespace

// SetParams skips the layout when this is true, so a new field that affects the layout must be
// compared here as well.
bool CPlanViewScales::SParam::operator==(const SParam& other) const {
    return SameRect(client, other.client) && SameWorld(world, other.world) && scale == other.scale &&
           showGrid == other.showGrid && showScales == other.showScales && showLegend == other.showLegend;
}

void CPlanViewScales::Init(CPrgFont* font, CString* legendText) {
    CScale::SScaleDef left;
    left.numberAlignment = eLeft;
    left.spacing = kSpacing;
    m_leftScale.Init(left, font);
    CScale::SScaleDef top;
    top.numberAlignment = eTop;
    top.unitAlignment = eTopLeft;
    top.spacing = kSpacing;
    m_topScale.Init(top, font);
    m_topScale.SetUnit("m");
    m_legend.Init(font, legendText, eTopRight, eTopLeft);
}

bool CPlanViewScales::IsInitialized() const {
    return m_topScale.IsInitialized() && m_leftScale.IsInitialized() && m_legend.IsInitialized();
}

void CPlanViewScales::SetUnit(KTQ::EUnitType unit) {
    const std::string text = KTQ::CMeasure::UnitToString(unit);
    // Changes the labels only; the steps are not worked out again here.
    m_topScale.SetUnit(text.c_str());
    m_leftScale.SetUnit(text.c_str());
}

void CPlanViewScales::SetParams(const SParam& param, CDC* dc) {
    if (param == m_param)
        return;
    m_param = param;
    const RECT world = KTQ::ConvertMeasureUnits(m_param.world, &m_param.scale);
    m_legend.SetFrame(dc, &world, &m_param.client);
    CScale::SDrawParam top = m_topScale.DrawParams(nullptr);
    top.rect = world;
    top.from = m_param.world.left;
    top.to = m_param.world.right;
    // The scale keeps this pointer after the call, so it must point at the member and not at the
    // caller's param.
    top.labelRect = &m_param.client;
    m_topScale.AutoScale(top, dc, nullptr);
    CScale::SDrawParam left = m_leftScale.DrawParams(nullptr);
    left.rect = world;
    left.from = m_param.world.top;
    left.to = m_param.world.bottom;
    left.labelRect = &m_param.client;
    m_leftScale.AutoScale(left, dc, nullptr);
    EqualizeSteps(top, left);
}

void CPlanViewScales::EqualizeSteps(CScale::SDrawParam& top, CScale::SDrawParam& left) {
    // The larger step is the one whose numbers fit along both scales. With a step of 2 and no
    // decimals on top and 0.5 with one decimal on the left, both get 2 and no decimals, which
    // makes the grid cells the same distance in each direction.
    const CScale::SDrawParam& larger = top.step >= left.step ? top : left;
    const double step = larger.step;
    const int decimals = larger.decimals;
    top.step = left.step = step;
    top.decimals = left.decimals = decimals;
    m_topScale.DrawParams(&top);
    m_leftScale.DrawParams(&left);
}

RECT CPlanViewScales::Layout(CDC* dc, const RECT* client, const double world[4]) {
    if (!IsInitialized())
        return RECT{0, 0, 0, 0};
    const CRect frame(*client);
    CRect data(*client);
    CScale::SDrawParam top = m_topScale.DrawParams(nullptr);
    CScale::SDrawParam left = m_leftScale.DrawParams(nullptr);
    // The show flags are those of the last SetParams. The top scale goes first because its band
    // sets where the left scale begins.
    if (m_param.showScales) {
        top.rect = *client;
        top.from = world[0];
        top.to = world[2];
        m_topScale.AutoScale(top, dc, client);
        data.top = top.rect.top;
        left.rect = data;
        left.from = world[1];
        left.to = world[3];
        m_leftScale.AutoScale(left, dc, client);
        data = left.rect;
    }
    if (m_param.showLegend)
        PlaceLegend(&data, &frame, dc, FALSE);
    if (m_param.showScales) {
        // The left scale and the legend have narrowed the data since the first pass, so the top
        // scale's step is chosen again for the final width.
        top.rect = data;
        m_topScale.AutoScale(top, dc, client);
        data = top.rect;
        EqualizeSteps(top, left);
    }
    return data;
}

void CPlanViewScales::PlaceLegend(CRect* data, const CRect* client, CDC* dc, BOOL reset) {
    const CRect before = *data;
    m_legend.Place(data, client, dc, reset);
    // One direction of the cut is undone. If a width of 100 shrinks to 60, the 60 stays and the
    // full height returns; if it shrinks to 4, the full width returns and the cut in height stays.
    if (data->Width() > kLegendBesideMinimumWidth) {
        data->top = before.top;
        data->bottom = before.bottom;
        return;
    }
    data->left = before.left;
    data->right = before.right;
}

int CPlanViewScales::Draw(CDC* dc) {
    if (!IsInitialized())
        return -1;
    // The old pen must be selected again before these two are destroyed at the end of the method.
    CPen solid(PS_SOLID, 1, m_colour);
    CPen dotted(PS_DOT, 1, m_colour);
    CPen* oldPen = dc->SelectObject(&solid);
    const int oldBkMode = dc->SetBkMode(OPAQUE);
    const COLORREF oldTextColour = dc->SetTextColor(m_colour);
    if (m_param.showScales)
        FillMargins(dc);
    if (m_param.showScales && m_param.showGrid) {
        // The scales append to the array, so points of the last drawing must go first. The lines
        // wait until the ticks are done because they need the dotted pen.
        m_gridPoints.RemoveAll();
        m_topScale.Draw(dc, &m_gridPoints, nullptr, CScale::kDrawClear);
        m_leftScale.Draw(dc, &m_gridPoints, nullptr, CScale::kDrawClear);
        dc->SelectObject(&dotted);
        // With an opaque background the gaps of the dotted pen would be filled and hide the
        // picture below.
        dc->SetBkMode(TRANSPARENT);
        DrawGrid(dc, m_gridPoints);
        dc->SelectObject(&solid);
        dc->SetBkMode(OPAQUE);
    } else if (m_param.showScales) {
        m_topScale.Draw(dc, nullptr, nullptr, CScale::kDrawClear);
        m_leftScale.Draw(dc, nullptr, nullptr, CScale::kDrawClear);
    }
    if (m_param.showLegend)
        m_legend.Draw(dc);
    dc->SetTextColor(oldTextColour);
    dc->SelectObject(oldPen);
    dc->SetBkMode(oldBkMode);
    return 0;
}

// White above, left of and right of the data; nothing below it.
void CPlanViewScales::FillMargins(CDC* dc) {
    const CScale::SDrawParam top = m_topScale.DrawParams(nullptr);
    const RECT& clientRect = top.labelRect ? *top.labelRect : m_param.client;
    const CRect client = DeviceRect(dc, clientRect);
    const CRect data = DeviceRect(dc, top.rect);
    const COLORREF white = RGB(255, 255, 255);
    // The top strip takes the full client width, so the side strips start at data.top.
    FillDeviceRect(dc, CRect(client.left, client.top, client.right, data.top), white);
    FillDeviceRect(dc, CRect(client.left, data.top, data.left, client.bottom), white);
    FillDeviceRect(dc, CRect(data.right, data.top, client.right, client.bottom), white);
}
