/*
 * Keeps the survey as grids, lines and traces and derives from them the extents, the centroids and
 * the default reference points. A line has to be registered through FindLine before
 * FindTracePosition can reach its traces. The configuration is held by pointer, so the setters,
 * UpdateZone and the default reference points write straight into the caller's record, while a
 * normalised copy serves to notice changes. Extents slot 0 holds the local box, slots 1 and 2 the
 * boxes of the two sets of trace positions. The lines can also be written out as KML, with a
 * CGPSDraw supplying the world positions.
 */
#include "karvel/GPSINFO/CGPSInfo.h"

#include "karvel/GPSINFO/CGPSDraw.h"
#include "karvel/GPSINFO/GPSUtils.h"
#include "karvel/GPSINFO/KmlText.h"
#include "karvel/GPSINFO/LinearInterpolate.h"
#include "ktq_utils/CMeasure.h"

#include <algorithm>

namespace {

// Local position of a trace on its line: between the line's first and last trace. A line of a
// single trace has no length, so its trace lies at the first position.
void TraceLocalPosition(const CGPSInfo::SLineRecord& line, int traceNumber, double& lx, double& ly) {
    if (line.traceCount <= 1) {
        lx = line.localX.x;
        ly = line.localY.x;
        return;
    }
    const double t = traceNumber;
    const double first = 1.0;
    const double last = line.traceCount;
    // In localX and localY the member x belongs to the first trace and y to the last. With 101
    // traces from 0 to 50 m, trace 11 lies at 5 m.
    lx = LinearInterpolate(t, first, last, line.localX.x, line.localX.y);
    ly = LinearInterpolate(t, first, last, line.localY.x, line.localY.y);
}

// utm is the conversion of ll in the zone and letter it names: in that same zone converting again
// would give the same values.
void IntoZone(GPS_LL ll, GPS_UTM& utm, int zone, char letter, int model) {
    if (utm.zone == zone && utm.letter == letter)
        return;
    utm.zone = zone;
    utm.letter = letter;
    GPS_LLtoUTMZone(ll, &utm, model);
}

} // namespace

CGPSInfo::CGPSInfo(ILinePos* linePositions) : linePositions(linePositions) {}

CGPSInfo::~CGPSInfo() {
    Clear();
}

// Drops the records and the two flags only; extents, centroids and configuration keep their
// values.
void CGPSInfo::Clear() {
    grids.clear();
    hasGPSData = false;
    hasPositionData = false;
}

// Normalises a copy to metres and one common zone, so the caller's record keeps its own unit and
// degrees. The copy is compared with the one from the previous call, and modified is only ever set
// here, not cleared. A null record detaches the configuration and leaves the copy and the flag as
// they are.
void CGPSInfo::SetConfiguration(SGPSConfiguration* record) {
    configuration = record;
    if (!record)
        return;
    SGPSConfiguration c = *record;
    // Kinds 0 and 1 take the zone of pair 0, higher kinds that of pair 1. From here on pair 1 of
    // the copy serves both points.
    const int k = c.referenceKind > 1 ? 1 : 0;
    c.zone[1] = c.zone[k];
    c.zoneLetter[1] = c.zoneLetter[k];
    for (SGPSReferencePoint& point : c.referencePoints) {
        point.world.zone = c.zone[1];
        point.world.letter = c.zoneLetter[1];
        if (c.referenceKind == 0) {
            // For kind 0 easting and northing hold longitude and latitude. They are copied out
            // first because the conversion writes its result into the same fields.
            const GPS_LL ll{point.world.easting, point.world.northing};
            GPS_LLtoUTMZone(ll, &point.world, c.model);
        }
        point.localX = KTQ::CMeasure::ConvertTo(point.localX, c.unit, KTQ::eMeter);
        point.localY = KTQ::CMeasure::ConvertTo(point.localY, c.unit, KTQ::eMeter);
    }
    c.unit = KTQ::eMeter;
    // The first record counts as a change even if it equals the default copy.
    if (!configurationSeen || !(c == configurationCopy))
        modified = true;
    configurationSeen = true;
    configurationCopy = c;
}

void CGPSInfo::ResetConfiguration(int mode) {
    if (configuration) {
        configuration->mode = mode;
        for (SGPSReferencePoint& point : configuration->referencePoints) {
            point = SGPSReferencePoint{};
            point.world.zone = -1;
        }
        configuration->twoPointDefinition = false;
        configuration->fitGrid = true;
        // -1 marks a zone as not chosen yet; the next position given to UpdateZone then sets it.
        configuration->zone[0] = -1;
        configuration->zone[1] = -1;
    }
    modified = true;
}

int CGPSInfo::GetConversionModel() const {
    return configuration ? configuration->model : GPS_DefaultModel;
}

void CGPSInfo::SetConversionModel(int model) {
    if (configuration)
        configuration->model = model;
}

int CGPSInfo::GetZone(bool second) const {
    return configuration ? configuration->zone[second ? 1 : 0] : -1;
}

char CGPSInfo::GetZoneLetter(bool second) const {
    return configuration ? configuration->zoneLetter[second ? 1 : 0] : 0;
}

void CGPSInfo::SetZone(int zone, bool second) {
    if (configuration)
        configuration->zone[second ? 1 : 0] = zone;
}

void CGPSInfo::SetZoneLetter(char letter, bool second) {
    if (configuration)
        configuration->zoneLetter[second ? 1 : 0] = letter;
}

// Brings utm into the survey's common zone, so that positions on both sides of a zone border share
// one set of coordinates. The first position chooses the zone: if it lies in zone 32, a later one
// from zone 33 is converted again in 32. Without a configuration utm stays in its own zone.
void CGPSInfo::UpdateZone(GPS_LL ll, GPS_UTM& utm) {
    if (!configuration)
        return;
    SGPSConfiguration& c = *configuration;
    if (c.referenceKind != 0) {
        for (int pair = 0; pair < 2; ++pair) {
            if (c.zone[pair] == -1) {
                c.zone[pair] = utm.zone;
                c.zoneLetter[pair] = utm.letter;
            }
        }
        IntoZone(ll, utm, c.zone[1], c.zoneLetter[1], c.model);
        return;
    }
    // Kind 0 works in the zone of pair 0, whereas the other kinds above use pair 1. Pair 1 is
    // filled here only if it is still unset.
    if (c.zone[0] != -1) {
        IntoZone(ll, utm, c.zone[0], c.zoneLetter[0], c.model);
        return;
    }
    c.zone[0] = utm.zone;
    c.zoneLetter[0] = utm.letter;
    if (c.zone[1] == -1) {
        c.zone[1] = utm.zone;
        c.zoneLetter[1] = utm.letter;
    }
}

void CGPSInfo::SetDisplayOptions(RECT options) {
    displayOptions = options;
    RecalculateExtents();
}

void CGPSInfo::RecalculateExtents() {
    // Walking slot 2 also refreshes the local box, the centroids and the default reference points,
    // except in mode 3.
    UpdateExtents(2);
}

// Accepts slots 1 and 2; for another slot it returns the local box without recalculating. The walk
// has to come before the default reference points, which are taken from the local box it fills.
// Without GPS data the result falls back to the local box.
CGPSInfo::Extents CGPSInfo::UpdateExtents(int slot) {
    if (slot < 1 || slot > 2)
        return extents[0];
    // Mode 3 returns the stored box and leaves extents, centroids and reference points untouched.
    if (configuration && configuration->mode == 3)
        return extents[slot];
    WalkExtents(slot);
    SetDefaultReferencePoints();
    return hasGPSData ? extents[slot] : extents[0];
}

// Rebuilds the local box from the line ends, and the slot's box and both centroids from the traces
// that are not excluded and have a position. The two boxes differ in order: the local one is {max
// y, min y, min x, max x}, the slot's one {min y, max y, min x, max x}. Without lines the local
// box keeps its former values, while the slot's box is always reset.
void CGPSInfo::WalkExtents(int slot) {
    Extents& local = extents[0];
    Extents& found = extents[slot];
    found = {};
    gpsCentroid = {0.0, 0.0, 0.0};
    double sumLocalX = 0.0;
    double sumLocalY = 0.0;
    bool firstLine = true;
    for (const SGridRecord& grid : grids) {
        for (const SLineRecord& line : grid.lines) {
            const double maxY = std::max(line.localY.x, line.localY.y);
            const double minY = std::min(line.localY.x, line.localY.y);
            const double minX = std::min(line.localX.x, line.localX.y);
            const double maxX = std::max(line.localX.x, line.localX.y);
            if (firstLine) {
                local = {maxY, minY, minX, maxX};
                firstLine = false;
            } else {
                local = {std::max(local[0], maxY), std::min(local[1], minY), std::min(local[2], minX),
                         std::max(local[3], maxX)};
            }
            for (const STraceRecord& trace : line.traces) {
                if (trace.excluded)
                    continue;
                const STracePosition& p = trace.positions[slot];
                if (p.kind == 0)
                    continue;
                double lx = 0.0;
                double ly = 0.0;
                TraceLocalPosition(line, trace.traceNumber, lx, ly);
                // The count in gpsCentroid[2] also tells the first position apart. That one starts
                // the box from its own coordinates, since starting from zeros would stretch the
                // box to the origin.
                if (gpsCentroid[2] == 0.0) {
                    found = {p.y, p.y, p.x, p.x};
                    localCentroid = KTQ::S2DMeasure(lx, ly, line.localX.unit);
                    sumLocalX = lx;
                    sumLocalY = ly;
                } else {
                    found = {std::min(found[0], p.y), std::max(found[1], p.y), std::min(found[2], p.x),
                             std::max(found[3], p.x)};
                    sumLocalX += lx;
                    sumLocalY += ly;
                }
                gpsCentroid[0] += p.x;
                gpsCentroid[1] += p.y;
                gpsCentroid[2] += 1.0;
            }
        }
    }
    // Without positions the centroids keep what they hold rather than becoming 0 / 0.
    const double count = gpsCentroid[2];
    if (count == 0.0)
        return;
    gpsCentroid[0] /= count;
    gpsCentroid[1] /= count;
    localCentroid.x = sumLocalX / count;
    localCentroid.y = sumLocalY / count;
}

// Gives the second reference point a default at the local box's largest x and y. One non-zero
// local coordinate in either point counts as a definition and stops it, so entered values are not
// overwritten. A local box without height gives no default either.
void CGPSInfo::SetDefaultReferencePoints() {
    if (!configuration)
        return;
    SGPSConfiguration& c = *configuration;
    for (const SGPSReferencePoint& point : c.referencePoints) {
        if (point.localX != 0.0 || point.localY != 0.0)
            return;
    }
    const Extents& local = extents[0];
    if (local[0] == local[1])
        return;
    SGPSReferencePoint& second = c.referencePoints[1];
    // The extents are in metres, the reference points in the configuration's unit.
    second.localX = KTQ::CMeasure::ConvertTo(local[3], KTQ::eMeter, c.unit);
    second.localY = KTQ::CMeasure::ConvertTo(local[0], KTQ::eMeter, c.unit);
    if (hasGPSData)
        return;
    const SGPSReferencePoint& first = c.referencePoints[0];
    const GPS_LL ll{first.world.easting, first.world.northing};
    GPS_UTM utm;
    // A zone that is already chosen stays, and with it the second point's world position.
    if (GPS_LLtoUTM(ll, &utm, c.model) != 0 && c.zone[1] == -1) {
        c.zone[1] = utm.zone;
        c.zoneLetter[1] = utm.letter;
        second.world.northing = 0.0;
        second.world.easting = 0.0;
    }
    c.rotation = 0.0;
    c.twoPointDefinition = true;
}

// Does not return null: an unknown number is added as a new, empty grid.
CGPSInfo::SGridRecord* CGPSInfo::FindGrid(int grid) {
    for (SGridRecord& record : grids) {
        if (record.number == grid)
            return &record;
    }
    SGridRecord& added = grids.emplace_back();
    added.number = grid;
    return &added;
}

CGPSInfo::SLineRecord* CGPSInfo::FindLineIn(SGridRecord& grid, int line) {
    // Lines are registered in their grid's order, so a line's number is mostly its place.
    if (line >= 0 && static_cast<size_t>(line) < grid.lines.size() &&
        grid.lines[static_cast<size_t>(line)].number == line)
        return &grid.lines[static_cast<size_t>(line)];
    for (SLineRecord& record : grid.lines) {
        if (record.number == line)
            return &record;
    }
    return nullptr;
}

// Finds the line or registers it. A negative traceCount leaves the traces alone; otherwise missing
// trace records are added. Going from 100 traces to 60 keeps 100 records but sets the count to 60,
// and going to 120 then adds only 20.
CGPSInfo::SLineRecord* CGPSInfo::FindLine(int grid, int line, int traceCount) {
    SGridRecord* g = FindGrid(grid);
    SLineRecord* record = FindLineIn(*g, line);
    if (!record) {
        record = &g->lines.emplace_back();
        record->number = line;
    }
    if (traceCount < 0)
        return record;
    // Records left over from a longer count are used again, so record i is always trace i + 1.
    if (record->traces.size() < static_cast<size_t>(traceCount))
        record->traces.reserve(static_cast<size_t>(traceCount));
    while (record->traces.size() < static_cast<size_t>(traceCount)) {
        STraceRecord& trace = record->traces.emplace_back();
        trace.traceNumber = static_cast<int32_t>(record->traces.size());
    }
    record->traceCount = traceCount;
    return record;
}

// Trace numbers start at 1, so trace n is record n - 1. The limit is traceCount, not the number of
// records, which keeps left-over records out of reach. The result is null for an unknown line or
// trace, but an unknown grid is added on the way.
CGPSInfo::STraceRecord* CGPSInfo::FindTracePosition(int grid, int line, int trace) {
    SLineRecord* record = FindLineIn(*FindGrid(grid), line);
    if (!record || trace < 1 || trace > record->traceCount)
        return nullptr;
    return &record->traces[static_cast<size_t>(trace - 1)];
}

// Writes each line as a path between its two ends. A line whose ends do not convert is left out
// and makes the result false, yet the remaining lines are still written and the folder is closed.
bool CGPSInfo::OutputLinesToKML(FILE* kml, CGPSDraw* gpsDraw) const {
    KmlPrintf(kml, "\n\t<Folder>");
    KmlPrintf(kml, "\n\t\t<name>Collected Lines</name>");
    const int model = GetConversionModel();
    bool valid = true;
    for (const SGridRecord& grid : grids)
        for (const SLineRecord& line : grid.lines) {
            // Both ends at the same place make no path; such a line is passed over without
            // affecting the result.
            if (line.localX.x == line.localX.y && line.localY.x == line.localY.y)
                continue;
            const SGPSPosition start = gpsDraw->GetGPSPosition(
                KTQ::S2DMeasure(line.localX.x, line.localY.x, KTQ::eMeter), nullptr, nullptr);
            const SGPSPosition end = gpsDraw->GetGPSPosition(
                KTQ::S2DMeasure(line.localX.y, line.localY.y, KTQ::eMeter), nullptr, nullptr);
            GPS_LL from, to;
            if (!UTMToValidLL(start.utm, model, &from) || !UTMToValidLL(end.utm, model, &to)) {
                valid = false;
                continue;
            }
            KmlPrintf(kml, "\n\t\t<Placemark>");
            KmlPrintf(kml, "\n\t\t\t<name>%s</name>", KmlText(line.fileName).c_str());
            // Line type 0 is described by its x range, other types by their y range.
            const KTQ::S2DMeasure& along = line.lineType == 0 ? line.localX : line.localY;
            KmlPrintf(kml, "\n\t\t\t<description>%.2f-%.2f (m)", along.x, along.y);
            KmlPrintf(kml, "\nLon:%.10f\nLat:%.10f</description>", from.longitude, from.latitude);
            KmlPrintf(kml, "\n\t\t\t<LineString>");
            // The style inside the path is where viewers have always found it in these files.
            KmlPrintf(kml, "\n\t\t\t\t<styleUrl>#msn_ylw-pushpin0</styleUrl>");
            // KML wants longitude before latitude, then the altitude, here 0.
            KmlPrintf(kml, "\n\t\t\t\t<coordinates>%.10f,%.10f,0 ", from.longitude, from.latitude);
            KmlPrintf(kml, "%.10f,%.10f,0</coordinates>", to.longitude, to.latitude);
            KmlPrintf(kml, "\n\t\t\t</LineString>");
            KmlPrintf(kml, "\n\t\t</Placemark>");
        }
    KmlPrintf(kml, "\n\t</Folder>");
    // The stream's error flag stays set after a failed write, so one test at the end covers the
    // earlier writes.
    return valid && !std::ferror(kml);
}
