/*
 * Chooses a readable tick step for one axis and draws its ticks, numbers and unit label. AutoScale
 * measures the widest number, turns the room it needs into a step of 1, 2 or 5 times a power of
 * ten and stores the result in m_param. Draw then reads m_param, unless given other parameters,
 * and draws long ticks, short ticks and the unit in that order, since the short ticks depend on
 * where the long ones fell. Init must supply the font before anything can be measured.
 */
#include "karvel/views/Scale.h"

#include "karvel/views/PrgFontSelection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr double kMinimumStep = 0.0001;
// A HIMETRIC unit is 0.01 mm, so 50 make one spacing step of 0.5 mm; a spacing of 4 gives 2 mm.
constexpr int kHimetricPerSpacingStep = 50;
// Tick k of a step lies at k * step; the first one is the first at or above the low end, with
// room for the rounding of low / step.
constexpr double kTickTolerance = 1e-9;

// For low 7 and step 2 the quotient 3.5 gives index 4, the tick at 8. A quotient of
// 3.0000000000001 still gives 3, so a tick right at the low end is kept.
long long FirstTickIndex(double low, double step) {
    return static_cast<long long>(std::ceil(low / step - kTickTolerance));
}

} // namespace

std::string CScale::FormatNumber(double value, int decimals) {
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string text(std::size_t(std::max(length, 0)), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    // A minus sign with no digit other than zero after it is dropped: -0.04 with one decimal
    // becomes 0.0.
    if (!text.empty() && text[0] == '-' && text.find_first_of("123456789") == std::string::npos)
        text.erase(0, 1);
    return text;
}

namespace {

CSize Larger(const CSize& a, const CSize& b) {
    return CSize(std::max(a.cx, b.cx), std::max(a.cy, b.cy));
}

bool Overlap(const RECT& a, const RECT& b) {
    CRect common;
    return common.IntersectRect(a, b);
}

} // namespace

int FloorLog10(double x) {
    if (!(x > 0.0) || !std::isfinite(x))
        return 0;
    // Floor and not truncation, so that values below 1 work: 250 gives 2 and 0.05 gives -2.
    return static_cast<int>(std::floor(std::log10(x)));
}

void CScale::Init(const SScaleDef& definition, CPrgFont* font) {
    m_pFont = font;
    // Replaces the unit text too, so SetUnit has to come after Init.
    m_definition = definition;
    m_position = definition.numberAlignment;
}

void CScale::SetUnit(const char* text) {
    std::memset(m_definition.unit, 0, sizeof m_definition.unit);
    // The last byte stays zero from the memset and ends a text that was cut.
    if (text)
        std::strncpy(m_definition.unit, text, sizeof m_definition.unit - 1);
}

CScale::SDrawParam CScale::DrawParams(const SDrawParam* replacement) {
    const SDrawParam current = m_param;
    if (replacement)
        m_param = *replacement;
    return current;
}

double CScale::NiceCeil(double x) {
    if (!(x > 0.0) || !std::isfinite(x))
        return x;
    // Brings x into the range from 1 to 10. For 0.03, f is 100 and m is 3, so n is 5 and the
    // result 0.05; 700 gives 1000.
    const double f = std::pow(10.0, -FloorLog10(x));
    const double m = x * f;
    const double n = m <= 1.0 ? 1.0 : m <= 2.0 ? 2.0 : m <= 5.0 ? 5.0 : 10.0;
    return n / f;
}

bool CScale::IsVertical() const {
    return m_definition.numberAlignment == eLeft || m_definition.numberAlignment == eRight;
}

bool CScale::IsHorizontal() const {
    return m_definition.numberAlignment == eTop || m_definition.numberAlignment == eBottom;
}

SIZE CScale::SpacingSize(CDC* dc) const {
    const int himetric = m_definition.spacing * kHimetricPerSpacingStep;
    SIZE spacing{himetric, himetric};
    dc->HIMETRICtoLP(&spacing);
    return spacing;
}

CSize CScale::GetMaxTxtSize(CDC* dc, const SDrawParam& param) {
    if (!m_pFont)
        return CSize(0, 0);
    CPrgFontSelection font(dc, m_pFont);
    double low = 0.0, high = 0.0;
    GetRange(&low, &high, &param);
    // Both ends with a minus sign, so that the room for one is always there.
    const std::string lowText = "-" + FormatNumber(std::fabs(low), param.decimals);
    const std::string highText = "-" + FormatNumber(std::fabs(high), param.decimals);
    CSize size = Larger(dc->GetTextExtent(lowText.c_str(), int(lowText.size())),
                        dc->GetTextExtent(highText.c_str(), int(highText.size())));
    // A long tick points away from the data, so it widens the room on a vertical scale and
    // heightens it on a horizontal one.
    const int longTick = GetTickSize(dc).cy;
    if (IsVertical())
        size.cx += longTick;
    if (IsHorizontal())
        size.cy += longTick;
    if (m_definition.unit[0])
        size = Larger(size, dc->GetTextExtent(m_definition.unit, int(std::strlen(m_definition.unit))));
    const SIZE spacing = SpacingSize(dc);
    size.cx += spacing.cx;
    size.cy += spacing.cy;
    return size;
}

void CScale::AutoScale(SDrawParam& param, CDC* dc, const RECT* frame) {
    // Keeps the decimals the text is measured with, which are compared further down after param
    // has its new ones.
    m_param = param;
    const CSize size = GetMaxTxtSize(dc, param);
    CRect area(param.rect);
    // Under a mapping with y upward the top is the larger value, and the height would be negative.
    area.NormalizeRect();
    double step = 0.0;
    // The step is the stretch of the range that one number covers. A range of 10 over a width of
    // 300 with numbers 12 wide gives 0.4, which becomes a step of 0.5 with one decimal.
    if (IsVertical())
        step = std::fabs(param.to - param.from) * size.cy / area.Height();
    else if (IsHorizontal())
        step = std::fabs(param.to - param.from) * size.cx / area.Width();
    else
        return;
    // An empty range or a missing font gives 0 here, and an empty area gives infinity or NaN.
    if (!(step > 0.0) || !std::isfinite(step)) {
        param.step = 0.0;
        param.decimals = 0;
        m_param = param;
        return;
    }
    param.step = NiceCeil(step);
    param.decimals = std::max(0, -FloorLog10(step));
    // The text was measured with fewer decimals than the step needs, so it is measured again with
    // the new count. Fewer decimals than measured need no second pass, as shorter numbers still
    // fit.
    if (m_param.decimals < param.decimals) {
        // Wider numbers can only give a larger step, so this ends.
        AutoScale(param, dc, frame);
        return;
    }
    m_param = param;
    if (!frame)
        return;
    const CRect frameRect(*frame);
    // Only param receives the reduced rectangle; the caller stores it through DrawParams, as
    // CPlanViewScales does in EqualizeSteps.
    if (Place(&area, &frameRect, dc, TRUE) > kPlaceUnchanged)
        param.rect = area;
}

CSize CScale::GetExtent(CDC* dc) {
    CSize size = GetMaxTxtSize(dc, m_param);
    if (!(m_param.step > 0.0) || !std::isfinite(m_param.step))
        return size;
    // Both ends count: a range of 100 with step 20 has 6 numbers. The limit below keeps the
    // conversion to int in range.
    const double count = std::floor(std::fabs(m_param.to - m_param.from) / m_param.step) + 1.0;
    if (!(count > 1.0) || count > double(INT32_MAX))
        return size;
    if (IsVertical())
        size.cy *= int(count);
    else if (IsHorizontal())
        size.cx *= int(count);
    return size;
}

int CScale::Draw(CDC* dc) {
    return Draw(dc, nullptr, nullptr, kDrawClear) ? 0 : -1;
}

int CScale::Draw(CDC* dc, CGridPoints* gridPoints, const SDrawParam* param, int mode) {
    if (!m_pFont)
        return 0;
    const SDrawParam p = param ? *param : m_param;
    CPrgFontSelection font(dc, m_pFont);
    // Holds for the numbers only. DrawUnit sets its own alignment, so it must run after the ticks,
    // and the DC's old one is put back at the end.
    const UINT oldAlign = dc->SetTextAlign(MirrorPosition(m_definition.numberAlignment));
    const CSize tick = GetTickSize(dc);
    double low = 0.0, high = 0.0;
    GetRange(&low, &high, &p);
    // A tick at the end of the range is not lost to rounding.
    high += p.step / 20.0;
    const SMajorTicks major = DrawMajorTicks(dc, gridPoints, p, mode, low, high, tick);
    DrawMinorTicks(dc, p, mode, low, high, tick, major);
    DrawUnit(dc, p);
    dc->SetTextAlign(oldAlign);
    return major.clear ? 1 : 0;
}

CScale::SMajorTicks CScale::DrawMajorTicks(CDC* dc, CGridPoints* gridPoints, const SDrawParam& param,
                                           int mode, double low, double high, const CSize& tick) {
    SMajorTicks major;
    // The step 0 that AutoScale leaves for an unusable range ends here. The count stays 0, so
    // there are no short ticks either, and the result counts as clear.
    if (!(param.step > kMinimumStep) || !std::isfinite(param.step))
        return major;
    const POINT longVector = GetTickVector(tick.cy, dc);
    const SIZE spacing = SpacingSize(dc);
    const RECT padding{spacing.cx, spacing.cy, spacing.cx, spacing.cy};
    RECT lastText{0, 0, 0, 0}, lastPadded{0, 0, 0, 0};
    bool anyDrawn = false;
    for (long long k = FirstTickIndex(low, param.step);; ++k) {
        // Multiplied afresh for each tick, so rounding errors do not add up along the scale.
        const double value = double(k) * param.step;
        // Draw has raised high by a twentieth of a step: for 0 to 10 with step 2 it is 10.1, and
        // the tick at 10 passes this strict test.
        if (!(high > value))
            break;
        const POINT end = DrawTick(value, dc, &param, longVector, gridPoints, mode != kDrawNone);
        major.beforeLastEnd = major.count ? major.lastEnd : POINT{0, 0};
        major.lastEnd = end;
        ++major.count;
        const std::string text = FormatNumber(value, param.decimals);
        if (mode == kDrawAll) {
            dc->TextOut(end.x, end.y, text.c_str(), int(text.size()));
            continue;
        }
        const RECT textRect = GetTextPosEstimate(dc, end, text.c_str(), nullptr, nullptr);
        const RECT paddedRect = GetTextPosEstimate(dc, end, text.c_str(), &padding, nullptr);
        // The padded rectangles decide the result and the bare ones decide whether the number is
        // drawn. Numbers closer than the spacing but not touching are therefore drawn and still
        // reported as not clear.
        major.clear = !(anyDrawn && Overlap(paddedRect, lastPadded));
        if (mode == kDrawNone || (anyDrawn && Overlap(textRect, lastText)))
            continue;
        dc->TextOut(end.x, end.y, text.c_str(), int(text.size()));
        // Updated only for a number that was drawn, so one that was left out does not block the
        // next.
        lastText = textRect;
        lastPadded = paddedRect;
        anyDrawn = true;
    }
    return major;
}

void CScale::DrawMinorTicks(CDC* dc, const SDrawParam& param, int mode, double low, double high,
                            const CSize& tick, const SMajorTicks& major) {
    // The minor step comes from the room between the last two long ticks.
    if (mode == kDrawNone || major.count < 2 || tick.cx <= 0)
        return;
    const double length = std::max(std::labs(major.lastEnd.x - major.beforeLastEnd.x),
                                   std::labs(major.lastEnd.y - major.beforeLastEnd.y));
    const double parts = NiceCeil(length / tick.cx);
    if (!(parts > 0.0) || !std::isfinite(parts))
        return;
    // At most ten parts. With 60 units between long ticks and a short tick of 8, 7.5 is rounded up
    // to 10 parts, and a step of 5 gets short ticks every 0.5.
    const double step = parts > 10.0 ? param.step / 10.0 : param.step / parts;
    if (!(step > kMinimumStep))
        return;
    const POINT shortVector = GetTickVector(tick.cx, dc);
    long long k = FirstTickIndex(low, step);
    double value = double(k) * step;
    // Short ticks also fall where long ones stand; they share the base and direction, so they do
    // not show.
    do {
        DrawTick(value, dc, &param, shortVector, nullptr, TRUE);
        value = double(++k) * step;
    } while (high >= value);
}

void CScale::DrawUnit(CDC* dc, const SDrawParam& param) {
    if (!m_definition.unit[0])
        return;
    dc->SetTextAlign(m_definition.unitAlignment);
    const POINT at =
        GetAnchorPoint(m_definition.unitAlignment, param.labelRect ? param.labelRect : &param.rect);
    const std::string text = std::string(" ") + m_definition.unit + " ";
    dc->TextOut(at.x, at.y, text.c_str(), int(text.size()));
}

POINT CScale::ValueToPoint(double value, const SDrawParam* param) {
    const RECT& r = param->rect;
    // Signed differences let from exceed to and top exceed bottom. For 0 to 10 between x 100 and
    // 300, the value 2.5 has share 0.25 and lands on 150. Equal ends would divide by zero, so they
    // give share 0.
    const double share = param->to != param->from ? (value - param->from) / (param->to - param->from) : 0.0;
    const LONG x = LONG(std::floor(0.5 + r.left + share * (r.right - r.left)));
    const LONG y = LONG(std::floor(0.5 + r.top + share * (r.bottom - r.top)));
    switch (m_definition.numberAlignment) {
    case eTop:
        return POINT{x, r.top};
    case eBottom:
        return POINT{x, r.bottom};
    case eLeft:
        return POINT{r.left, y};
    case eRight:
        return POINT{r.right, y};
    default:
        return POINT{0, 0};
    }
}

// Sorts the ends first, because the left scale runs from the larger world value at the top down to
// the smaller.
void CScale::GetRange(double* low, double* high, const SDrawParam* param) {
    *low = std::max(std::min(param->from, param->to), m_definition.minValue);
    *high = std::min(std::max(param->from, param->to), m_definition.maxValue);
}

CSize CScale::GetTickSize(CDC* dc) {
    CPrgFontSelection font(dc, m_pFont);
    // Integer arithmetic: a plus sign 7 wide gives ticks of 7 and 10.
    const LONG width = dc->GetTextExtent("+", 1).cx;
    return CSize(width, width * 3 / 2);
}

POINT CScale::GetTickVector(int length, CDC* dc) {
    SIZE device{length, length};
    dc->LPtoDP(&device);
    // The sign is chosen in device units, where y grows downward whatever the mapping, so away
    // from the data is negative for the top and the left.
    device = SIZE{std::abs(device.cx), std::abs(device.cy)};
    SIZE vector{0, 0};
    switch (m_definition.numberAlignment) {
    case eTop:
        vector.cy = -device.cy;
        break;
    case eBottom:
        vector.cy = device.cy;
        break;
    case eLeft:
        vector.cx = -device.cx;
        break;
    case eRight:
        vector.cx = device.cx;
        break;
    default:
        break;
    }
    dc->DPtoLP(&vector);
    return POINT{vector.cx, vector.cy};
}

POINT CScale::DrawTick(double value, CDC* dc, const SDrawParam* param, POINT vector, CGridPoints* gridPoints,
                       BOOL draw) {
    const POINT base = ValueToPoint(value, param);
    const POINT end{base.x + vector.x, base.y + vector.y};
    if (draw) {
        // Drawn from the outer end inward, since LineTo leaves out its last pixel, here the one on
        // the edge of the data.
        dc->MoveTo(end);
        dc->LineTo(base);
    }
    if (!gridPoints)
        return end;
    POINT across = base;
    switch (m_definition.numberAlignment) {
    case eLeft:
        across.x = param->rect.right;
        break;
    case eRight:
        across.x = param->rect.left;
        break;
    case eBottom:
        across.y = param->rect.top;
        break;
    case eTop:
        across.y = param->rect.bottom;
        break;
    default:
        break;
    }
    // The array takes its elements by non-const reference and base is const, hence the copy. Two
    // points are added per tick, the pairs DrawGrid relies on.
    POINT first = base;
    gridPoints->Add(first);
    gridPoints->Add(across);
    return end;
}
