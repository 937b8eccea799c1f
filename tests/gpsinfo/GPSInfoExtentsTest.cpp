/*
 * Checks the extents and centroids that UpdateExtents works out from the trace positions in one
 * slot, or from the line geometry when there is no GPS data. The fixture adds two lines first,
 * because positions can only be placed on lines that exist. The configuration record is shared
 * with the object: its mode can freeze the result, and its second reference point can be filled in
 * as a side effect.
 */
#include "karvel/GPSINFO/CGPSInfo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Two lines of 5 traces: line 0 from (0, 0) to (4, 0), line 1 from (0, 2) to (4, 6).
class GPSInfoExtents : public testing::Test {
protected:
    void SetUp() override {
        info.SetConfiguration(&c);
        AddLine(0, 0.0, 0.0, 4.0, 0.0);
        AddLine(1, 0.0, 2.0, 4.0, 6.0);
    }

    void AddLine(int number, double x0, double y0, double x1, double y1, int traces = 5) {
        CGPSInfo::SLineRecord* line = info.FindLine(0, number, traces);
        line->localX = KTQ::S2DMeasure(x0, x1, KTQ::eMeter);
        line->localY = KTQ::S2DMeasure(y0, y1, KTQ::eMeter);
    }

    // Traces count from 1, and the line must already have been added with that trace. Kind 2 makes
    // the position count; a kind of 0 takes it out again.
    void Place(int line, int trace, double easting, double northing, int slot = 2) {
        CGPSInfo::STracePosition& p = info.FindTracePosition(0, line, trace)->positions[slot];
        p.x = easting;
        p.y = northing;
        p.kind = 2;
    }

    SGPSConfiguration c;
    CGPSInfo info{nullptr};
};

TEST_F(GPSInfoExtents, PositionsGiveExtentsAndBothCentroids) {
    info.SetHasGPSData(true);
    Place(0, 1, 500.0, 1000.0);
    Place(0, 5, 504.0, 1001.0);
    Place(1, 3, 502.0, 1010.0);
    Place(1, 4, 900.0, 900.0, 1); // another slot
    // If the exclusion were ignored, this point would pull both minima down to 0.
    Place(1, 2, 0.0, 0.0);
    info.FindTracePosition(0, 1, 2)->excluded = true;

    const CGPSInfo::Extents e = info.UpdateExtents(2);
    // The order is lowest and highest northing, then lowest and highest easting.
    EXPECT_EQ(e, (CGPSInfo::Extents{1000.0, 1010.0, 500.0, 504.0}));
    const auto g = info.GetGPSCentroid();
    EXPECT_DOUBLE_EQ(g[0], 502.0);
    EXPECT_DOUBLE_EQ(g[1], (1000.0 + 1001.0 + 1010.0) / 3.0);
    // The third element is the number of positions averaged.
    EXPECT_EQ(g[2], 3.0);
    // Local positions: (0, 0), (4, 0) and trace 3 of line 1 at (2, 4).
    const KTQ::S2DMeasure l = info.GetLocalCentroid();
    EXPECT_DOUBLE_EQ(l.x, 2.0);
    EXPECT_DOUBLE_EQ(l.y, 4.0 / 3.0);
    EXPECT_EQ(l.unit, KTQ::eMeter);

    info.SetHasGPSData(false);
    // Local extents give the y values the other way round, highest first: 6 and 0, then x from 0
    // to 4.
    EXPECT_EQ(info.UpdateExtents(2), (CGPSInfo::Extents{6.0, 0.0, 0.0, 4.0})) << "local extents";
}

TEST_F(GPSInfoExtents, FrozenModeReturnsStoredExtentsWithoutWalking) {
    info.SetHasGPSData(true);
    Place(0, 1, 500.0, 1000.0);
    const CGPSInfo::Extents stored = info.UpdateExtents(2);
    Place(0, 2, 800.0, 2000.0);
    // Mode 3 returns what the last walk stored, so the point at (800, 2000) goes unseen until the
    // mode changes.
    c.mode = 3;
    EXPECT_EQ(info.UpdateExtents(2), stored);
    c.mode = 1;
    EXPECT_EQ(info.UpdateExtents(2), (CGPSInfo::Extents{1000.0, 2000.0, 500.0, 800.0}));
}

TEST_F(GPSInfoExtents, NoPositionsKeepCentroidsFinite) {
    info.SetHasGPSData(true);
    Place(1, 3, 502.0, 1010.0);
    info.UpdateExtents(2);
    // With no position left the count is 0, and dividing by it would give NaN. The local centroid
    // keeps (2, 4) from the first pass.
    info.FindTracePosition(0, 1, 3)->positions[2].kind = 0;
    info.UpdateExtents(2);
    const auto g = info.GetGPSCentroid();
    EXPECT_EQ(g[2], 0.0);
    EXPECT_FALSE(std::isnan(g[0]) || std::isnan(g[1]));
    const KTQ::S2DMeasure l = info.GetLocalCentroid();
    EXPECT_DOUBLE_EQ(l.x, 2.0);
    EXPECT_DOUBLE_EQ(l.y, 4.0);
}

TEST_F(GPSInfoExtents, ASingleTraceLineLiesAtItsFirstPosition) {
    // Spacing traces by (trace - 1) / (count - 1) would be 0 / 0 for a single trace, so this line
    // needs a case of its own.
    AddLine(2, 7.0, 1.0, 7.0, 1.0, 1);
    info.SetHasGPSData(true);
    Place(2, 1, 600.0, 1100.0);
    info.UpdateExtents(2);
    const KTQ::S2DMeasure l = info.GetLocalCentroid();
    EXPECT_EQ(l.x, 7.0);
    EXPECT_EQ(l.y, 1.0);
}

TEST_F(GPSInfoExtents, WithoutGPSDataTheSecondReferencePointTakesTheTopRightCorner) {
    c.unit = KTQ::eCentimeter;
    c.referencePoints[0].world.northing = 46.4; // latitude
    c.referencePoints[0].world.easting = 9.7;   // longitude
    c.rotation = 12.0;
    const CGPSInfo::Extents e = info.UpdateExtents(2);
    EXPECT_EQ(e, (CGPSInfo::Extents{6.0, 0.0, 0.0, 4.0}));
    // The corner at 4 m and 6 m is stored in the record's unit, hence 400 and 600.
    EXPECT_DOUBLE_EQ(c.referencePoints[1].localX, 400.0);
    EXPECT_DOUBLE_EQ(c.referencePoints[1].localY, 600.0);
    // The second pair comes from the first reference point: (9.7 + 180) / 6 = 31.6 falls in zone
    // 32.
    EXPECT_EQ(c.zone[1], 32);
    EXPECT_EQ(c.zoneLetter[1], 'T');
    EXPECT_EQ(c.rotation, 0.0);
    EXPECT_TRUE(c.twoPointDefinition);

    // Points already placed are left alone.
    c.referencePoints[1].localX = 1.0;
    // A rotation that survives shows that the whole step was skipped, not just the coordinates.
    c.rotation = 5.0;
    info.UpdateExtents(2);
    EXPECT_EQ(c.referencePoints[1].localX, 1.0);
    EXPECT_EQ(c.rotation, 5.0);
}

TEST_F(GPSInfoExtents, FlatLinesOrGPSDataLeaveTheReferencePointsAlone) {
    CGPSInfo flat(nullptr);
    flat.SetConfiguration(&c);
    // Only x is given, so the extents have no height and offer no usable top right corner.
    flat.FindLine(0, 0, 3)->localX = KTQ::S2DMeasure(0.0, 5.0, KTQ::eMeter);
    flat.UpdateExtents(2);
    EXPECT_EQ(c.referencePoints[1].localX, 0.0);
    EXPECT_FALSE(c.twoPointDefinition);

    c.rotation = 7.0;
    info.SetHasGPSData(true);
    info.UpdateExtents(2);
    EXPECT_EQ(c.referencePoints[1].localX, 4.0);
    EXPECT_EQ(c.rotation, 7.0);
    EXPECT_FALSE(c.twoPointDefinition);
}

} // namespace
