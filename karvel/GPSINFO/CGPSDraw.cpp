/*
 * Keeps the transform between world coordinates (UTM metres) and the local metres of the survey
 * plan, and uses it to describe local points as GPS positions. Transform goes from world to local
 * and InverseTransform goes back. LoadLinePositions supplies the line ends that the grid fit pairs
 * with the GPS fixes, so it has to run before UpdateTransform fits the grid. UpdateTransform
 * settles the parameters from two reference points, a best fit or the stored shift and rotation.
 * The fit tries its angles on the object's own parameters, which are meaningful again once
 * ApplyBestFit has set the result.
 */
#include "karvel/GPSINFO/CGPSDraw.h"

#include "karvel/runtime/Measures.h"

#include "ktq_utils/CMeasure.h"
#include "ktq_utils/ConvertMeasureUnits.h"
#include "platform/qsf3/CQsfDataBlockInterface_V110.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

using KTQ::Transform::CTransformMatrix2D;
using KTQ::Transform::SPoint2D;

namespace {

constexpr double kDegreesToRadians = std::numbers::pi / 180.0;

// Searches by line number, which need not equal the line's place in the vector; null when the grid
// has no such line.
const CGPSInfo::SLineRecord* FindLineRecord(const CGPSInfo::SGridRecord& grid, int number) {
    for (const CGPSInfo::SLineRecord& line : grid.lines) {
        if (line.number == number)
            return &line;
    }
    return nullptr;
}

// Trace t of n on the straight line from (x0, y0) to (x1, y1); a line of a single trace has no
// length, so its trace lies at the first position.
SPoint2D TraceOnLine(const CGPSInfo::SLineRecord& line, int t) {
    const double n = line.traceCount;
    if (line.traceCount <= 1)
        return {line.localX.x, line.localY.x};
    // In localX and localY the x member is the line's start and the y member its end. With 11
    // traces from 0 to 10 m, trace 6 lies at 5 m.
    return {line.localX.x + (t - 1) * (line.localX.y - line.localX.x) / (n - 1),
            line.localY.x + (t - 1) * (line.localY.y - line.localY.x) / (n - 1)};
}

// The result carries longitude in x and latitude in y.
SPoint2D ToLongitudeLatitude(const SPoint2D& p, int zone, char zoneLetter, int model) {
    GPS_UTM utm;
    utm.northing = p.y;
    utm.easting = p.x;
    utm.zone = zone;
    utm.letter = zoneLetter;
    GPS_LL ll;
    GPS_UTMtoLL(utm, &ll, model);
    return {ll.longitude, ll.latitude};
}

} // namespace

CGPSDraw::CGPSDraw() = default;

void CGPSDraw::SetExtents(const KTQ::SRectMeasure& planExtents) {
    extents = KTQ::ConvertMeasureUnits(planExtents, KTQ::eMeter);
    extents.unit = KTQ::eMeter;
}

// The order is shift, angle in radians, then scales. The array and the transform are set together
// so that they agree.
void CGPSDraw::SetParams(double tx, double ty, double angle, double sx, double sy) {
    params[0] = tx;
    params[1] = ty;
    params[2] = angle;
    params[3] = sx;
    params[4] = sy;
    transform.SetParams(params);
}

// Takes each line's start and end, in metres, and its device box from the positions of its GPR
// files. The files of a line are walked as one sequence, so the end is the last position of the
// last usable file.
void CGPSDraw::LoadLinePositions(KTQ::CQsfDataBlockInterface_V110* dataBlock, KTQ::SMeasure scale) {
    if (!gpsInfo || !dataBlock)
        return;
    std::vector<CGPSInfo::SGridRecord>& grids = gpsInfo->GetGrids();
    for (size_t g = 0; g < grids.size(); ++g) {
        const int gridNumber = grids[g].number;
        const int lineCount = static_cast<int>(grids[g].lines.size());
        for (int i = 0; i < lineCount; ++i) {
            CGPSInfo::SLineRecord& record = *gpsInfo->FindLine(gridNumber, i, -1);
            bool first = true;
            const int fileCount = dataBlock->GetFileCount(i, gridNumber, eAllLines, 1);
            for (int f = 0; f < fileCount; ++f) {
                KTQ::CQsfDataBlockInterface::SFileInfo file;
                if (!dataBlock->GetFileInfo(&file, f, i, eAllLines, gridNumber, 1) ||
                    !KTQ::CQsfDataBlockInterface_V110::IsGPRData(file.type))
                    continue;
                if (file.positionCount < 2 || !file.positions)
                    return;
                for (int p = 0; p < file.positionCount; ++p) {
                    const auto& position = file.positions[p];
                    const POINT device = KTQ::ConvertMeasureUnits(
                        KTQ::S2DMeasure(position.x, position.y, position.unit), scale);
                    if (file.lineType == eXLine)
                        record.lineType = 0;
                    else if (file.lineType == eYLine)
                        record.lineType = 1;
                    const double x = Metres(position.x, position.unit);
                    const double y = Metres(position.y, position.unit);
                    if (first) {
                        record.localX.x = x;
                        record.localY.x = y;
                        record.deviceBox = {device.x, device.y, device.x, device.y};
                        first = false;
                    } else {
                        // Each later position overwrites the end, so the last one read remains.
                        record.localX.y = x;
                        record.localY.y = y;
                        RECT& box = record.deviceBox;
                        // Here top is the largest y and bottom the smallest: points (10, 20) and
                        // (5, 40) give left 5, top 40, right 10, bottom 20.
                        box = {std::min(box.left, device.x), std::max(box.top, device.y),
                               std::max(box.right, device.x), std::min(box.bottom, device.y)};
                    }
                    record.traceCount = file.traces;
                    record.localX.unit = KTQ::eMeter;
                    record.localY.unit = KTQ::eMeter;
                }
            }
        }
    }
}

void CGPSDraw::SetDisplayOptions(RECT options) {
    if (gpsInfo)
        gpsInfo->SetDisplayOptions(options);
}

// Recomputes the transform only in mode 1, and only when the GPS information has changed or the
// caller forces it.
void CGPSDraw::UpdateTransform(bool force) {
    SGPSConfiguration* configuration = gpsInfo ? gpsInfo->GetConfiguration() : nullptr;
    if (!configuration)
        return;
    SGPSConfiguration& c = *configuration;
    // The choice is written into the stored configuration, so later calls find mode 0 or 1 and do
    // not choose again.
    if (c.mode == 2)
        c.mode = gpsInfo->HasGPSData() ? 1 : 0;
    if (c.mode != 1 || !(gpsInfo->IsModified() || force))
        return;

    bool fitted = false;
    // The two-point definition takes precedence over a requested fit.
    if (c.twoPointDefinition) {
        DefineFromReferencePoints(c);
    } else if (c.fitGrid) {
        // Without a fix to fit there is nothing to learn; the stored shift and rotation stay.
        bool any = false;
        ForEachFitTrace([&any](double, double, double, double) { any = true; });
        if (any && gpsInfo->GetGPSCentroid()[2] > 0.0) {
            ApplyBestFit(c);
            fitted = true;
        }
    }
    // The stored shift has the opposite sign to the transform's, and the rotation is in degrees;
    // ApplyBestFit stores them the same way, so a fit is reproduced here on later updates.
    if (!c.twoPointDefinition && !fitted) {
        params[0] = -c.shiftX;
        params[1] = -c.shiftY;
        params[2] = c.rotation * kDegreesToRadians;
        params[3] = 1.0;
        params[4] = 1.0;
    }
    transform.SetParams(params);
    // Clearing the flag lets the next call return early until the GPS information changes again.
    gpsInfo->SetModified(false);
}

// Brings both points to UTM and metres. It rewrites its argument, so callers pass a copy and keep
// the configuration in the user's units.
void CGPSDraw::PrepareReferencePoints(SGPSConfiguration& copy) const {
    for (SGPSReferencePoint& point : copy.referencePoints) {
        // With kind 0 the easting and northing fields hold a geographic pair. It is copied out
        // first, because the conversion writes its result into the same fields.
        if (copy.referenceKind == 0) {
            const GPS_LL ll{point.world.easting, point.world.northing};
            GPS_LLtoUTMZone(ll, &point.world, copy.model);
        }
        point.localX = Metres(point.localX, copy.unit);
        point.localY = Metres(point.localY, copy.unit);
    }
    copy.unit = KTQ::eMeter;
    copy.referenceKind = 1;
}

void CGPSDraw::DefineFromReferencePoints(const SGPSConfiguration& configuration) {
    SGPSConfiguration copy = configuration;
    PrepareReferencePoints(copy);
    const SGPSReferencePoint& p1 = copy.referencePoints[0];
    const SGPSReferencePoint& p2 = copy.referencePoints[1];
    SPoint2D from1{p1.world.easting, p1.world.northing};
    SPoint2D from2{p2.world.easting, p2.world.northing};
    const SPoint2D to1{p1.localX, p1.localY};
    const SPoint2D to2{p2.localX, p2.localY};
    // To keep the scale, the second world point is moved along its direction until both pairs are
    // equally far apart, so the points then define only shift and rotation. With world points 20 m
    // apart and local ones 10 m apart, it moves to halfway.
    if (copy.keepScale) {
        const double dl = std::hypot(to2.x - to1.x, to2.y - to1.y);
        const double dw = std::hypot(from2.x - from1.x, from2.y - from1.y);
        // Coinciding world points have no direction to scale along; the definition then fails.
        if (dw > 0.0) {
            from2.x = from1.x + (from2.x - from1.x) * dl / dw;
            from2.y = from1.y + (from2.y - from1.y) * dl / dw;
        }
    }
    CTransformMatrix2D::DefineFromTwoPoints(params, from1, to1, from2, to2);
}

// Finds the rotation, derives the shift from it, and stores both in the configuration together
// with matching reference points.
void CGPSDraw::ApplyBestFit(SGPSConfiguration& c) {
    const double angle = FindBestFitRotation();
    c.referenceKind = 1;
    // A pure rotation is set first: the local centroid taken back through it, less the world
    // centroid, is the shift that brings the centroids together. At angle 0, with local (5, 5) and
    // world (1005, 2005), the shift is (-1000, -2000), stored as (1000, 2000).
    SetParams(0.0, 0.0, angle * kDegreesToRadians, 1.0, 1.0);
    const KTQ::S2DMeasure local = gpsInfo->GetLocalCentroid();
    const std::array<double, 3> world = gpsInfo->GetGPSCentroid();
    const SPoint2D p = transform.InverseTransform({local.x, local.y});
    c.rotation = angle;
    const double tx = p.x - world[0];
    const double ty = p.y - world[1];
    c.shiftX = -tx;
    c.shiftY = -ty;
    SetParams(tx, ty, angle * kDegreesToRadians, 1.0, 1.0);

    // The second reference point moves to the top right of the plan, while the first keeps its
    // local position. The loop then needs the final transform set above to find their world
    // positions.
    c.referencePoints[1].localX = extents.Right(c.unit, -1);
    c.referencePoints[1].localY = extents.Top(c.unit, -1);
    for (SGPSReferencePoint& point : c.referencePoints) {
        const SPoint2D w =
            transform.InverseTransform({Metres(point.localX, c.unit), Metres(point.localY, c.unit)});
        point.world.easting = w.x;
        point.world.northing = w.y;
        point.world.zone = c.zone[1];
        point.world.letter = c.zoneLetter[1];
    }
    // The request is used up; later updates rebuild the same transform from the stored shift and
    // rotation.
    c.fitGrid = false;
}

// Takes a point in local metres. The position is returned in every case; the text is optional and
// reports a disabled, absent or invalid GPS position instead of coordinates.
SGPSPosition CGPSDraw::LocalToGPS(const double local[2], std::string* text, const char* format) {
    SGPSPosition position;
    const SPoint2D world = transform.InverseTransform({local[0], local[1]});
    position.utm.northing = world.y;
    position.utm.easting = world.x;
    position.utm.zone = gpsInfo ? gpsInfo->GetZone(true) : -1;
    position.utm.letter = gpsInfo ? gpsInfo->GetZoneLetter(true) : 0;
    position.local = KTQ::S2DMeasure(local[0], local[1], KTQ::eMeter);
    const int model = gpsInfo ? gpsInfo->GetConversionModel() : GPS_DefaultModel;
    GPS_LL ll;
    const bool converted = GPS_UTMtoLLEQFix(position.utm, &ll, model, 1) != 0;
    if (!text)
        return position;
    const SGPSConfiguration* c = gpsInfo ? gpsInfo->GetConfiguration() : nullptr;
    // With GPS off, the text tells whether fixes exist: "Disabled" if they do, "N/A" if not.
    if (!c || c->mode == 0) {
        *text = gpsInfo && gpsInfo->HasGPSData() ? "GPS: Disabled" : "GPS: N/A";
        return position;
    }
    // A position that the library cannot convert (no zone known yet) is as invalid as one
    // outside the globe.
    if (!converted || !ValidLL(&ll)) {
        *text = "GPS: Invalid, Out of Bounds";
        return position;
    }
    // Without a format the caller's text stays as it was, although the position is valid.
    if (!format)
        return position;
    char buffer[1000] = "";
    UpdateGPS(format, model, 2, &ll, &position.utm, buffer, sizeof buffer);
    *text = buffer;
    return position;
}

SGPSPosition CGPSDraw::GetGPSPosition(KTQ::S2DMeasure local, std::string* text, const char* format) {
    const KTQ::S2DMeasure metres = local.Convert(KTQ::eMeter, -1);
    const double point[2] = {metres.x, metres.y};
    return LocalToGPS(point, text, format);
}

// Passes on the fixes themselves (slot 2), not the interpolated track, each with the local point
// where its trace lies on the line. Excluded traces and those without a fix are left out.
template <class F> void CGPSDraw::ForEachFitTrace(F f) const {
    if (!gpsInfo)
        return;
    for (const CGPSInfo::SGridRecord& grid : gpsInfo->GetGrids()) {
        const int count = static_cast<int>(grid.lines.size());
        for (int number = 0; number < count; ++number) {
            const CGPSInfo::SLineRecord* line = FindLineRecord(grid, number);
            if (!line)
                continue;
            for (const CGPSInfo::STraceRecord& trace : line->traces) {
                const CGPSInfo::STracePosition& p = trace.positions[2];
                if (p.kind == 0 || trace.excluded)
                    continue;
                const SPoint2D local = TraceOnLine(*line, trace.traceNumber);
                f(p.x, p.y, local.x, local.y);
            }
        }
    }
}

// Tries a full turn in 24 coarse steps; 360 itself is left out, being the same direction as 0.
double CGPSDraw::FindBestFitRotation() {
    return SearchFitAngle(0.0, 360.0, 15.0);
}

// Finds the angle with the least residual, then searches again around it with a fifth of the step,
// until the step is at most 0.04 degrees: 15, 3, 0.6, 0.12, 0.024.
double CGPSDraw::SearchFitAngle(double from, double to, double step) {
    // The negated test also refuses a NaN step. A zero step would keep the loop below from ending.
    if (!(step > 0.0) || !std::isfinite(from) || !std::isfinite(to))
        return from;
    double best = from;
    double least = DBL_MAX;
    for (double a = from; a < to; a += step) {
        const double r = FitResidual(a);
        // Among equal residuals the first angle wins.
        if (r < least) {
            least = r;
            best = a;
        }
    }
    if (step <= 0.04)
        return best;
    const double s = step / 5.0;
    // The new range reaches 1.2 old steps to each side, so the neighbouring coarse angles are
    // covered again. It is not wrapped: a best angle of 0 is refined from -18 to 18, so the result
    // can be negative.
    return SearchFitAngle(best - 6.0 * s, best + 6.0 * s, s);
}

// Sum of squared distances between fixes and traces at the given angle in degrees, with both sets
// moved to their centroids so that only the rotation matters. It leaves the trial values in params
// and transform.
double CGPSDraw::FitResidual(double angle) {
    if (!gpsInfo)
        return 0.0;
    const std::array<double, 3> g = gpsInfo->GetGPSCentroid();
    const KTQ::S2DMeasure l = gpsInfo->GetLocalCentroid();
    double sum = 0.0;
    bool set = false;
    ForEachFitTrace([&](double easting, double northing, double lx, double ly) {
        // The trial parameters are set at the first usable trace, so without any fix the current
        // transform is left alone and the result is 0.
        if (!set) {
            SetParams(-g[0], -g[1], angle * kDegreesToRadians, 1.0, 1.0);
            set = true;
        }
        const SPoint2D w = transform.Transform({easting, northing});
        // The transform has put the world centroid at the origin, so the local point is taken from
        // its own centroid too. At angle 0, a world offset of (3, 4) and a local offset of (3, 4)
        // add nothing.
        const double dx = w.x - (lx - l.x);
        const double dy = w.y - (ly - l.y);
        sum += dx * dx + dy * dy;
    });
    return sum;
}

// Replaces two local points by their longitude and latitude after turning them about their
// midpoint. The parameters are those of a world-to-local transform, hence the inverse.
void CGPSDraw::RotatePairToLL(SPoint2D& a, SPoint2D& b, const double* angle, const double parameters[5],
                              int zone, char zoneLetter, int model) {
    const SPoint2D c{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
    // The transform moves the midpoint to the origin before turning, so it is added back below. A
    // null angle means no turn.
    CTransformMatrix2D turn(-c.x, -c.y, angle ? *angle : 0.0, 1.0, 1.0);
    SPoint2D ta = turn.Transform(a);
    SPoint2D tb = turn.Transform(b);
    a = {ta.x + c.x, ta.y + c.y};
    b = {tb.x + c.x, tb.y + c.y};
    turn.SetParams(parameters);
    a = ToLongitudeLatitude(turn.InverseTransform(a), zone, zoneLetter, model);
    b = ToLongitudeLatitude(turn.InverseTransform(b), zone, zoneLetter, model);
    // More than 180 degrees apart means that the pair lies across the 180 degree meridian. The
    // smaller longitude is raised by a full turn to keep the two comparable: 179.9 and -179.9
    // become 179.9 and 180.1.
    if (std::fabs(a.x - b.x) > 180.0) {
        if (b.x <= a.x)
            b.x += 360.0;
        else
            a.x += 360.0;
    }
}

// Searches for the angle at which the top and bottom centres of the rectangle have the same
// longitude, so that its middle line runs along a meridian. It then replaces the rectangle by the
// longitudes and latitudes of its turned corners. With a null angle or null parameters, nothing
// changes.
void CGPSDraw::FindNorthRotation(KTQ::SRectMeasure& rectangle, double* angle, const double parameters[5],
                                 int zone, char zoneLetter, int model) {
    if (!angle || !parameters)
        return;
    const double right = rectangle.Right(KTQ::eMeter, -1);
    const double top = rectangle.Top(KTQ::eMeter, -1);
    const double left = rectangle.Left(KTQ::eMeter, -1);
    const double bottom = rectangle.Bottom(KTQ::eMeter, -1);
    const double middle = (right + left) / 2.0;
    // Longitudes of the top and bottom centres turned by *angle.
    auto turned = [&](SPoint2D& t, SPoint2D& b) {
        t = {middle, top};
        b = {middle, bottom};
        RotatePairToLL(t, b, angle, parameters, zone, zoneLetter, model);
    };

    *angle = parameters[2];
    // One degree in radians. The sign follows from which centre lies further east.
    double step = 0.017453292519943295;
    SPoint2D t, b;
    turned(t, b);
    double direction = t.x > b.x ? 1.0 : -1.0;
    if (direction < 0.0)
        step = -step;
    // The order of the two longitudes changes twice in a full turn; a full turn without a change
    // never ends, so the search stops there.
    long long sinceChange = 0;
    // Stops when the longitudes agree, when the step is fine enough, or after about a full turn
    // without a change. Starting from one degree, the eighth halving takes the step below 0.0001.
    while (std::fabs(b.x - t.x) > 4.440892098500626e-16 && std::fabs(step) > 0.0001 &&
           sinceChange <= static_cast<long long>(2.0 * std::numbers::pi / std::fabs(step)) + 1) {
        *angle += step;
        turned(t, b);
        ++sinceChange;
        const bool east = t.x > b.x;
        // True when the order of the centres has changed since the last reversal, which means the
        // angle has overshot; the search goes back with half the step.
        if (east == (direction < 0.0)) {
            direction = -direction;
            step = -step / 2.0;
            sinceChange = 0;
        }
    }

    // Two opposite corners are enough for the result, turned by the final angle about the
    // rectangle's centre.
    SPoint2D topRight{right, top};
    SPoint2D bottomLeft{left, bottom};
    RotatePairToLL(topRight, bottomLeft, angle, parameters, zone, zoneLetter, model);
    // The values are now degrees, hence no length unit. The right or left longitude can exceed 180
    // when the corners lie across the 180 degree meridian.
    rectangle = KTQ::SRectMeasure(bottomLeft.x, topRight.y, topRight.x, bottomLeft.y, KTQ::eUnitNone);
}
