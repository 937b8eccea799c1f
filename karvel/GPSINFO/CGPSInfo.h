#pragma once

#include "karvel/GPSINFO/SGPSConfiguration.h"
#include "ktq_utils/S2DMeasure.h"
#include "ktq_utils/WinGeometry.h"
#include "platform/lotan2/Lotan2.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The document's store of everything georeferenced about the loaded grid: the GPS configuration
// (the document's record, not owned), the grid/line/trace position records that the file imports
// and the GPS drawing objects fill, and the extents and centroids computed from them.
class CGPSDraw;

class CGPSInfo {
public:
    // Position of a line of the current grid, as the line geometry gives it.
    class ILinePos {
    public:
        virtual ~ILinePos() = default;
        // False when the line does not exist or has fewer than two points.
        virtual bool GetLinePosition(double* x, double* y, double* z, unsigned line, double* fraction) = 0;
        virtual int GetLineCount() = 0;
    };

    struct STracePosition {
        double x = 0.0;   // easting, m
        double y = 0.0;   // northing, m
        double z = 0.0;   // altitude, m
        int16_t kind = 0; // 0 no position, 2 from GPS
        int32_t zone = 0;
        char letter = 0;
        double value = 0.0; // a position-file value; DBL_MAX when none
    };

    // Slot 1 is the line's complete track, slot 2 what was imported at this trace.
    struct STraceRecord {
        STracePosition positions[3];
        std::string sentence;    // the fix imported at this trace
        int32_t traceNumber = 0; // 1-based
        bool excluded = false;
    };

    struct SLineRecord {
        std::vector<STraceRecord> traces;
        int32_t number = 0;
        int32_t lineType = 0;                             // 0 X line, 1 Y line
        KTQ::S2DMeasure localX{0.0, 0.0, KTQ::eUnitNone}; // x at the first and at the last trace
        KTQ::S2DMeasure localY{0.0, 0.0, KTQ::eUnitNone}; // y at the first and at the last trace
        int32_t traceCount = 0;
        RECT deviceBox{0, 0, 0, 0};
        std::string fileName; // at most kMaxFileName characters
    };

    struct SGridRecord {
        std::vector<SLineRecord> lines;
        int32_t number = 0;
    };

    // Slot 0 holds the lines' local extents {max y, min y, min x, max x}; slots 1 and 2 the extents
    // of the positions in that slot {min y, max y, min x, max x}.
    using Extents = std::array<double, 4>;

    static constexpr size_t kMaxFileName = 199;

    explicit CGPSInfo(ILinePos* linePositions);
    CGPSInfo(const CGPSInfo&) = delete;
    CGPSInfo& operator=(const CGPSInfo&) = delete;
    ~CGPSInfo();

    void Clear();

    // Keeps the pointer (the document's record, written by this class and its users) and a
    // normalised copy; marks the information modified when the copy changed.
    void SetConfiguration(SGPSConfiguration* record);
    // Sets the mode and clears the reference points and zones of the document's record.
    void ResetConfiguration(int mode);
    SGPSConfiguration* GetConfiguration() const { return configuration; }
    int GetConversionModel() const;
    void SetConversionModel(int model);
    int GetZone(bool second) const;
    char GetZoneLetter(bool second) const;
    void SetZone(int zone, bool second);
    void SetZoneLetter(char letter, bool second);
    // utm comes as the library's conversion of ll in a zone of its own choosing; the first fix
    // fixes the project's zones and every later fix is expressed in them.
    void UpdateZone(GPS_LL ll, GPS_UTM& utm);

    bool IsModified() const { return modified; }
    void SetModified(bool value) { modified = value; }
    bool HasGPSData() const { return hasGPSData; }
    void SetHasGPSData(bool value) { hasGPSData = value; }
    bool HasPositionData() const { return hasPositionData; }
    void SetHasPositionData(bool value) { hasPositionData = value; }

    // The plan view's data rectangle; kept for the view, not read here.
    void SetDisplayOptions(RECT options);
    RECT GetDisplayOptions() const { return displayOptions; }
    void RecalculateExtents();
    // slot 1 or 2; returns that slot's extents when there is GPS data, else the local extents.
    Extents UpdateExtents(int slot);

    std::vector<SGridRecord>& GetGrids() { return grids; }
    const std::vector<SGridRecord>& GetGrids() const { return grids; }
    // The returned records stay valid until a grid, line or trace record is appended.
    SGridRecord* FindGrid(int grid);
    // traceCount below 0 leaves the line's trace records as they are.
    SLineRecord* FindLine(int grid, int line, int traceCount);
    // Null for a missing line or a trace outside 1..traceCount (a missing grid is appended).
    STraceRecord* FindTracePosition(int grid, int line, int trace);

    // The KML folder "Collected Lines": one path per line record from its first to its last
    // position, through the drawing object's transform. Lines whose positions were never
    // loaded are left out. False when a position has no valid longitude and latitude (the
    // folder is then incomplete) or the file cannot be written.
    bool OutputLinesToKML(FILE* kml, CGPSDraw* gpsDraw) const;

    std::array<double, 3> GetGPSCentroid() const { return gpsCentroid; }
    KTQ::S2DMeasure GetLocalCentroid() const { return localCentroid; }
    ILinePos* GetLinePositions() const { return linePositions; }

private:
    SLineRecord* FindLineIn(SGridRecord& grid, int line);
    void WalkExtents(int slot);
    void SetDefaultReferencePoints();

    RECT displayOptions{0, 0, 0, 0};
    bool modified = false;
    bool hasGPSData = false;
    bool hasPositionData = false;
    std::vector<SGridRecord> grids;
    SGPSConfiguration* configuration = nullptr;
    SGPSConfiguration configurationCopy;
    bool configurationSeen = false;
    Extents extents[3] = {};
    std::array<double, 3> gpsCentroid{0.0, 0.0, 0.0}; // mean x, mean y, count
    ILinePos* linePositions = nullptr;
    KTQ::S2DMeasure localCentroid{0.0, 0.0, KTQ::eMeter};
};
