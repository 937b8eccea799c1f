/*
 * Checks how a plan map fits a rectangle of the world into a target on the screen.
 * SetRequestedDimensions stores the rectangle and the position to pin, then DCSetup picks one
 * scale for both axes, sets the DC's mapping with y growing upward and returns the logical units
 * per world unit. Device takes a world point through that scale and mapping to a pixel, so it only
 * makes sense after DCSetup. Comparisons allow one pixel for integer rounding in the mapping.
 */
#include "karvel/views/PlanMap.h"

#include "Canvas.h"

#include <gtest/gtest.h>

namespace {

class PlanMapTest : public ::testing::Test {
protected:
    PlanMapTest() : canvas(400, 400) {}

    // Where a world point lands on the screen.
    CPoint Device(double x, double y, double scale) {
        // Logical coordinates are whole numbers, so the world point is scaled first and its
        // fraction cut off. LPtoDP then applies the mapping that DCSetup left on the DC.
        CPoint p(LONG(x * scale), LONG(y * scale));
        canvas.DC()->LPtoDP(&p);
        return p;
    }

    Canvas canvas;
    CPlanMap map;
};

TEST_F(PlanMapTest, AFreshMapShowsTenMetresSquareFromTheTopLeftCorner) {
    // DCSetup reads this rectangle in device units and overwrites it with logical ones, so a
    // target can't be reused for another call.
    RECT target{0, 0, 400, 400};
    const KTQ::SMeasure scale = map.DCSetup(canvas.DC(), target);
    EXPECT_DOUBLE_EQ(scale.value, 40.0);
    EXPECT_EQ(scale.unit, KTQ::eMeter);
    EXPECT_EQ(canvas.DC()->GetMapMode(), MM_ISOTROPIC);
    EXPECT_EQ(Device(0, 10, 40), CPoint(0, 0)) << "top-left corner of the world on the target's";
    const CPoint bottomRight = Device(10, 0, 40);
    EXPECT_NEAR(bottomRight.x, 400, 1);
    EXPECT_NEAR(bottomRight.y, 400, 1);
    EXPECT_NEAR(Device(5, 5, 40).x, 200, 1);
    EXPECT_NEAR(Device(5, 5, 40).y, 200, 1);
    // The target comes back in logical units: y grows upward.
    EXPECT_NEAR(target.left, 0, 1);
    EXPECT_NEAR(target.top, 400, 1);
    EXPECT_NEAR(target.right, 400, 1);
    EXPECT_NEAR(target.bottom, 0, 1);
}

TEST_F(PlanMapTest, AWideRectangleFillsTheWidthWithTheSpareHeightBelow) {
    KTQ::SRectMeasure wide(0, 10, 20, 0, KTQ::eMeter);
    map.SetRequestedDimensions(wide, nullptr, eTopLeft);
    RECT target{0, 0, 400, 400};
    // The smaller of 400 / 20 and 400 / 10 wins, so that the whole rectangle fits.
    const double s = map.DCSetup(canvas.DC(), target).value;
    EXPECT_DOUBLE_EQ(s, 20.0);
    EXPECT_EQ(Device(0, 10, s), CPoint(0, 0));
    EXPECT_NEAR(Device(20, 0, s).x, 400, 1);
    EXPECT_NEAR(Device(20, 0, s).y, 200, 1) << "half the height, the spare half below";
}

TEST_F(PlanMapTest, ThePositionPinsItsPointToTheSamePointOfTheTarget) {
    struct Case {
        EScreenPosition position;
        double worldX, worldY;
        CPoint device;
    };
    // A 20 x 10 m rectangle in the target (100, 50)-(300, 250): 10 units per metre.
    const Case cases[] = {
        {eTopLeft, 0, 10, {100, 50}},      {eTopRight, 20, 10, {300, 50}}, {eCentre, 10, 5, {200, 150}},
        {eBottomRight, 20, 0, {300, 250}}, {eBottom, 10, 0, {200, 250}},   {eLeft, 0, 5, {100, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.position));
        // Built anew on each pass, since SetRequestedDimensions may change the caller's rectangle.
        KTQ::SRectMeasure wide(0, 10, 20, 0, KTQ::eMeter);
        map.SetRequestedDimensions(wide, nullptr, c.position);
        RECT target{100, 50, 300, 250};
        const double s = map.DCSetup(canvas.DC(), target).value;
        ASSERT_DOUBLE_EQ(s, 10.0);
        const CPoint at = Device(c.worldX, c.worldY, s);
        EXPECT_NEAR(at.x, c.device.x, 1);
        EXPECT_NEAR(at.y, c.device.y, 1);
    }
}

TEST_F(PlanMapTest, AnEmptyTargetLeavesTheDCAlone) {
    RECT target{10, 10, 10, 200};
    const KTQ::SMeasure scale = map.DCSetup(canvas.DC(), target);
    // A scale of -1 tells the caller that nothing was set up, so the result has to be tested
    // before it is used as a divisor.
    EXPECT_EQ(scale.value, -1.0);
    EXPECT_EQ(scale.unit, KTQ::eMeter);
    EXPECT_EQ(canvas.DC()->GetMapMode(), MM_TEXT);
    EXPECT_EQ(CRect(target), CRect(10, 10, 10, 200));
}

TEST_F(PlanMapTest, RequestedDimensionsTakeTheGivenUnit) {
    KTQ::SRectMeasure feet(0, 10, 10, 0, KTQ::eFoot);
    const KTQ::EUnitType metres = KTQ::eMeter;
    map.SetRequestedDimensions(feet, &metres, eTopLeft);
    EXPECT_EQ(feet.unit, KTQ::eMeter) << "the caller's rectangle is converted too";
    // Ten feet are 10 x 0.3048 m.
    EXPECT_DOUBLE_EQ(map.GetRequestedDimensions().right, 3.048);
    map.ConvertToUnit(KTQ::eFoot);
    EXPECT_DOUBLE_EQ(map.GetRequestedDimensions().right, 10.0);
    EXPECT_EQ(map.GetRequestedDimensions().unit, KTQ::eFoot);
}

TEST(DeviceRectToMeasureTest, DividesEveryEdgeByTheScale) {
    const RECT r{0, 0, 200, 100};
    const KTQ::SMeasure scale(20.0, KTQ::eFoot);
    // The unit comes from the scale, and y is not flipped: top stays 0 and bottom becomes 100 / 20
    // = 5.
    const KTQ::SRectMeasure world = DeviceRectToMeasure(&r, &scale);
    EXPECT_EQ(world.left, 0.0);
    EXPECT_EQ(world.top, 0.0);
    EXPECT_EQ(world.right, 10.0);
    EXPECT_EQ(world.bottom, 5.0);
    EXPECT_EQ(world.unit, KTQ::eFoot);
}

} // namespace
