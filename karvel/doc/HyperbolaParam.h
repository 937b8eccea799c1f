#pragma once
// The document's record of a hyperbola velocity calibration, and the geometry on it: the velocity
// that makes a hyperbola with a given apex pass through a dragged point, the two-way times of the
// hyperbola, its device polyline and its drawing with a handle at each end. The cross-section
// view's hyperbola tool holds the apex, the frame and the drag state and calls these.

#include "ktq_utils/SMeasure.h"
#include "platform/win/CArray.h"
#include "platform/win/CPoint.h"
#include "platform/win/CRect.h"
#include "platform/win/WinTypes.h"

class CDC;

// What a fit or a drawing found.
struct SHyperbolaFit {
    double velocity = 0.0; // m/ns
    double depth = 0.0;    // m, of the apex
    double time = 0.0;     // ns, the apex's two-way time after the direct wave
    double position = 0.0; // m along the line; set by BuildPolyline only
};

// Window x maps linearly from the rectangle's left and right onto the position range, window y
// from its top and bottom onto the time range.
struct SHyperbolaFrame {
    double positionFrom = 0.0; // m
    double positionTo = 0.0;
    double timeFrom = 0.0; // ns after the direct wave
    double timeTo = 0.0;
    CRect rect;
};

// A drawn hyperbola, for hit testing.
struct SHyperbolaShape {
    CPoint apex;
    SHyperbolaFit fit;
    CRect extent;
    CRect firstHandle;
    CRect lastHandle;
};

struct SHyperbolaParam {
    // The walk's smallest and largest velocity, m/ns.
    static constexpr double kMinFitVelocity = 0.001;
    static constexpr double kMaxFitVelocity = 0.3;

    double velocity = 0.1;         // m/ns, the calibration velocity
    KTQ::SMeasure currentVelocity; // the project's velocity when the calibration started
    double separation = 0.075;     // m, antenna separation of every conversion
    COLORREF colour = 0xFFFFFF;

    // Walks the velocity by step from *velocity toward the one whose hyperbola through apex
    // passes through point; *velocity becomes the best found. The fit's position is not set.
    SHyperbolaFit FitVelocity(double* velocity, CPoint apex, CPoint point, const SHyperbolaFrame* frame,
                              double step) const;
    // Zero times at offsets 0, xStep, 2 xStep, ... up to exactly xMax from the apex; apexTime is
    // snapped onto the geometry (an apex above the surface moves down to it).
    SHyperbolaFit ComputeTimes(CArray<double>& times, double& apexTime, double velocity, double separation,
                               double xStep, double xMax) const;
    // The device polyline, symmetric about the apex, halfWidth pixels each side; the apex moves
    // onto the curve; points below the frame are dropped from both ends. velocity null: the
    // record's.
    SHyperbolaFit BuildPolyline(CArray<CPoint>& points, CDC* dc, const SHyperbolaFrame* frame, CPoint& apex,
                                int halfWidth, const double* velocity) const;
    // The polyline and a diamond handle at each end, in the record's colour or (xorMode) with
    // XOR in white, so that drawing it twice removes it.
    SHyperbolaShape Draw(CDC* dc, const SHyperbolaFrame* frame, CPoint& apex, int halfWidth,
                         const double* velocity, bool xorMode) const;
};
