/*
 * Turns a hyperbola dragged on a radar section into a velocity, and a velocity back into a drawn
 * curve. FitVelocity searches for the velocity whose limb passes through a point. Draw works the
 * other way: BuildPolyline gives it device points, made from the two-way times of ComputeTimes,
 * and it adds the handles. Depths come from flight times while the frame is scaled in times after
 * the direct wave, so times are converted on the way in and out.
 */
#include "karvel/doc/HyperbolaParam.h"

#include "karvel/GPSINFO/LinearInterpolate.h"
#include "karvel/data/ProcessedGridLine.h"

#include "ktq_utils/GprConversion.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CPen.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr int kPenWidth = 2;
constexpr LONG kOneMillimetre = 100;  // HIMETRIC
constexpr LONG kHandleHalfSize = 200; // HIMETRIC

// A source range of no width has no slope; y1 is returned for it.
double Interpolate(double x, double x1, double x2, double y1, double y2) {
    return x1 == x2 ? y1 : LinearInterpolate(x, x1, x2, y1, y2);
}

double TimeAt(const SHyperbolaFrame& f, int y) {
    return Interpolate(y, f.rect.top, f.rect.bottom, f.timeFrom, f.timeTo);
}

double PositionAt(const SHyperbolaFrame& f, int x) {
    return Interpolate(x, f.rect.left, f.rect.right, f.positionFrom, f.positionTo);
}

// Halves go up for either sign: 2.5 gives 3 and -2.5 gives -2.
int Round(double value) {
    return int(std::floor(0.5 + value));
}

// Depth of a flight time, 0 where it has none.
double DepthOf(double flightTime, double velocity, double separation) {
    // The order of the arguments matters: std::max returns its first one when the comparison
    // fails, so a NaN depth also becomes 0.
    return std::max(0.0, FlightTime2DepthChecked(flightTime, velocity, separation));
}

LONG PixelsOf(CDC* dc, LONG himetric) {
    SIZE size{himetric, himetric};
    dc->HIMETRICtoDP(&size);
    return size.cx;
}

// Polyline does not close a figure, so the top corner is given twice.
void DrawDiamond(CDC* dc, const CRect& handle, CPoint centre) {
    const POINT diamond[5] = {{centre.x, handle.top},
                              {handle.right, centre.y},
                              {centre.x, handle.bottom},
                              {handle.left, centre.y},
                              {centre.x, handle.top}};
    dc->Polyline(diamond, 5);
}

} // namespace

// On the right hyperbola the squared depths of point and apex differ by the squared offset x, so r
// is zero. With separation 0, times of 20 and 25 ns and x = 0.75 m, a velocity of 0.1 gives depths
// 1 and 1.25 and r = 0; 0.09 gives r = +0.107, so the walk steps up. The step must be positive,
// since only a worse residual or leaving the range ends the loop.
SHyperbolaFit SHyperbolaParam::FitVelocity(double* velocity, CPoint apex, CPoint point,
                                           const SHyperbolaFrame* frame, double step) const {
    const SHyperbolaFrame& f = *frame;
    const double tA = ZeroTime2FlightTime(TimeAt(f, apex.y), separation);
    const double tB = ZeroTime2FlightTime(TimeAt(f, point.y), separation);
    const double x = std::fabs(
        Interpolate(std::abs(apex.x - point.x), 0, f.rect.Width(), 0, f.positionTo - f.positionFrom));
    double v = *velocity;
    double best = *velocity;
    double bestResidual = DBL_MAX;
    SHyperbolaFit fit;
    for (;;) {
        const double dA = DepthOf(tA, v, separation);
        const double dB = DepthOf(tB, v, separation);
        // The depths first: a limb level with the apex then leaves exactly x^2.
        const double r = (dA * dA - dB * dB) + x * x;
        // An equal residual does not stop the walk. With point and apex level, r stays x^2 at
        // every velocity, and the walk climbs to the top of the range.
        if (std::fabs(r) > bestResidual)
            break;
        bestResidual = std::fabs(r);
        best = v;
        fit.velocity = v;
        fit.depth = dA;
        fit.time = FlightTime2ZeroTime(tA, separation);
        v = r > 0.0 ? v + step : v - step;
        // Checked after the step, so the starting velocity is evaluated even when it lies outside
        // the range and the fit is filled in.
        if (v < kMinFitVelocity || v > kMaxFitVelocity)
            break;
    }
    *velocity = best;
    return fit;
}

// Each time is the path from transmitter to apex depth to receiver, divided by the velocity. With
// h = 1 m, separation 0 and x = 0.75 m the path is 2.5 m, which takes 25 ns at 0.1 m/ns. For xMax
// 1.0 and xStep 0.3 the offsets are 0, 0.3, 0.6, 0.9 and 1.0.
SHyperbolaFit SHyperbolaParam::ComputeTimes(CArray<double>& times, double& apexTime, double velocity,
                                            double s, double xStep, double xMax) const {
    times.RemoveAll();
    // Without a step there is only the apex.
    int n = xStep > 0.0 ? int(std::ceil(xMax / xStep)) + 1 : 1;
    times.SetSize(n);
    const double h = DepthOf(ZeroTime2FlightTime(apexTime, s), velocity, s);
    // The depth was held at 0 or more, so converting it back moves an apex above the surface to
    // the surface time.
    apexTime = FlightTime2ZeroTime(KTQ::Depth2FlightTime(h, velocity, s), s);
    times[0] = FlightTime2ZeroTime(std::sqrt(4.0 * h * h + s * s) / velocity, s);
    double x = 0.0;
    for (int i = 1; i < n; ++i) {
        x += xStep;
        if (x > xMax) {
            x = xMax;
            // Summed steps can pass xMax early through rounding; the array is cut here so that
            // xMax appears once.
            if (i + 1 < n) {
                n = i + 1;
                times.SetSize(n);
            }
        }
        // Transmitter and receiver s apart, their midpoint x from the apex.
        const double path =
            std::sqrt(h * h + (s / 2 - x) * (s / 2 - x)) + std::sqrt(h * h + (s / 2 + x) * (s / 2 + x));
        times[i] = FlightTime2ZeroTime(path / velocity, s);
    }
    return SHyperbolaFit{velocity, h, apexTime, 0.0};
}

SHyperbolaFit SHyperbolaParam::BuildPolyline(CArray<CPoint>& points, CDC* dc, const SHyperbolaFrame* frame,
                                             CPoint& apex, int halfWidth, const double* v) const {
    points.RemoveAll();
    const SHyperbolaFrame& f = *frame;
    const double width = f.rect.Width();
    const double span = f.positionTo - f.positionFrom;
    // A frame without width has no position per pixel: no curve.
    if (width == 0.0 || span == 0.0)
        return SHyperbolaFit{v ? *v : velocity, 0.0, 0.0, 0.0};
    // One curve point per millimetre of screen. With 10 m over 1000 pixels and 4 pixels to the
    // millimetre the step is 0.04 m; a halfWidth of 100 pixels gives 1 m, so 26 times and 51
    // points.
    const double xStep = std::fabs(span) * PixelsOf(dc, kOneMillimetre) / width;
    const double xMax = std::fabs(halfWidth * span / width);
    double apexTime = TimeAt(f, apex.y);
    const double apexPos = PositionAt(f, apex.x);
    CArray<double> times;
    SHyperbolaFit fit = ComputeTimes(times, apexTime, v ? *v : velocity, separation, xStep, xMax);
    fit.position = apexPos;
    const int count = times.GetSize();
    // Index of the apex, with the limbs filled outward from it; it no longer holds once points are
    // trimmed below.
    const int c = count - 1;
    points.SetSize(2 * count - 1);
    const auto xOf = [&f](double position) {
        return Round(Interpolate(position, f.positionFrom, f.positionTo, f.rect.left, f.rect.right));
    };
    double dx = 0.0;
    for (int i = 0; i < count; ++i) {
        const int y = Round(Interpolate(times[i], f.timeFrom, f.timeTo, f.rect.top, f.rect.bottom));
        points[c + i] = CPoint(xOf(apexPos + dx), y);
        if (i > 0)
            points[c - i] = CPoint(xOf(apexPos - dx), y);
        else
            apex = points[c];
        // Repeats the stepping of ComputeTimes, so that times[i] and dx belong to the same offset.
        dx = std::min(dx + xStep, xMax);
    }
    // Times grow away from the apex, so trimming the ends is enough. Nothing remains when the apex
    // itself lies below the frame.
    while (points.GetSize() > 0 && points[points.GetSize() - 1].y > f.rect.bottom)
        points.RemoveAt(points.GetSize() - 1);
    while (points.GetSize() > 0 && points[0].y > f.rect.bottom)
        points.RemoveAt(0);
    return fit;
}

SHyperbolaShape SHyperbolaParam::Draw(CDC* dc, const SHyperbolaFrame* frame, CPoint& apex, int halfWidth,
                                      const double* v, bool xorMode) const {
    const int saved = dc->SaveDC();
    SIZE handle{kHandleHalfSize, kHandleHalfSize};
    dc->HIMETRICtoDP(&handle);
    COLORREF penColour = colour;
    if (xorMode) {
        dc->SetROP2(R2_XORPEN);
        penColour = RGB(255, 255, 255);
    }
    CPen pen(PS_SOLID, kPenWidth, penColour);
    CPen* oldPen = dc->SelectObject(&pen);
    CArray<CPoint> points;
    SHyperbolaShape shape;
    shape.fit = BuildPolyline(points, dc, frame, apex, halfWidth, v);
    shape.apex = apex;
    // Starts as the bare apex, which is all that remains, with default handles, when there is no
    // curve.
    shape.extent = CRect(apex.x, apex.y, apex.x, apex.y);
    if (points.GetSize() > 0) {
        dc->Polyline(points.GetData(), points.GetSize());
        const CPoint first = points[0];
        const CPoint last = points[points.GetSize() - 1];
        shape.firstHandle = CRect(-handle.cx, -handle.cy, handle.cx, handle.cy);
        shape.firstHandle.OffsetRect(first);
        shape.extent.left = first.x;
        shape.extent.bottom = first.y;
        DrawDiamond(dc, shape.firstHandle, first);
        shape.lastHandle = CRect(-handle.cx, -handle.cy, handle.cx, handle.cy);
        shape.lastHandle.OffsetRect(last);
        shape.extent.right = last.x;
        shape.extent.bottom = std::max(first.y, last.y);
        DrawDiamond(dc, shape.lastHandle, last);
    }
    // The pen must leave the device context before its destructor runs; RestoreDC then also brings
    // back the drawing mode.
    dc->SelectObject(oldPen);
    dc->RestoreDC(saved);
    return shape;
}
