/*
 * Checks the travel-time curve of a point diffractor from its computed times to the drawn shape
 * and the velocity fit. ComputeTimes yields the times of one limb, BuildPolyline mirrors them
 * about the apex in pixels, Draw paints the result and reports its extent and handles, and
 * FitVelocity searches for the velocity whose limb meets a dragged point. Expected values come
 * from DiffractionTime and ApexDepth, which write the geometry out independently. Times are zero
 * times: the direct wave's travel time through air is already subtracted, so it has to be added
 * back before a time is turned into a path.
 */
#include "karvel/doc/HyperbolaParam.h"

#include "Canvas.h"

#include "ktq_utils/GprConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kSeparation = 0.075;
// About 0.25 ns for the 7.5 cm between the antennas.
constexpr double kDirectWave = kSeparation / KTQ::SpeedOfLightInAir;

// 0-10 m along the line and 0-100 ns on 1000 x 1000 pixels: 1 cm and 0.1 ns per pixel.
SHyperbolaFrame TenMetresHundredNs() {
    SHyperbolaFrame frame;
    frame.positionFrom = 0.0;
    frame.positionTo = 10.0;
    frame.timeFrom = 0.0;
    frame.timeTo = 100.0;
    frame.rect = CRect(0, 0, 1000, 1000);
    return frame;
}

// The zero time of a diffractor at depth h seen with the antennas centred x from it, written out
// as the travel path of transmitter and receiver.
double DiffractionTime(double h, double x, double v) {
    // Each antenna stands half the separation from the centre, so the two legs differ in length
    // unless x is 0. At h = 1, x = 1 and v = 0.1 they are 1.388 and 1.441 m, which gives 28.29 ns,
    // or 28.04 ns after the direct wave is taken off.
    const double half = kSeparation / 2;
    return (std::hypot(h, half - x) + std::hypot(h, half + x)) / v - kDirectWave;
}

// The depth of an apex at a zero time; 0 for a time shorter than the straight path.
double ApexDepth(double zeroTime, double v) {
    // Half the travel path is the slanted side of a right triangle whose short side is half the
    // antenna separation. A zero time of 19.8 ns at 0.1 m/ns gives a = 1.0025 and a depth of about
    // 1.002 m. The comparison keeps the square root's argument positive.
    const double a = v * (zeroTime + kDirectWave) / 2;
    return a > kSeparation / 2 ? std::sqrt(a * a - kSeparation * kSeparation / 4) : 0.0;
}

} // namespace

TEST(HyperbolaOverlay, TimesOfADiffractorOneMetreDeep) {
    SHyperbolaParam record;
    const double exactApex = KTQ::Depth2FlightTime(1.0, 0.1, kSeparation) - kDirectWave;
    double apexTime = exactApex;
    CArray<double> times;
    const SHyperbolaFit fit = record.ComputeTimes(times, apexTime, 0.1, kSeparation, 0.04, 1.0);
    // Offsets run from 0 to 1 m in steps of 0.04 m: 25 steps and the apex itself.
    ASSERT_EQ(times.GetSize(), 26);
    EXPECT_NEAR(apexTime, 19.7639, 5e-5);
    EXPECT_NEAR(times[0], 19.7639, 5e-5);
    EXPECT_NEAR(times[25], 28.0391, 5e-5);
    EXPECT_NEAR(fit.depth, 1.0, 1e-12);
    EXPECT_EQ(fit.velocity, 0.1);
    // On the 0.1 ns pixels of the frame: the apex on row 198, the limb 1 m off on row 280.
    EXPECT_EQ(std::floor(0.5 + times[0] * 10), 198);
    EXPECT_EQ(std::floor(0.5 + times[25] * 10), 280);
}

TEST(HyperbolaOverlay, TheLastOffsetIsExactlyTheHalfWidth) {
    SHyperbolaParam record;
    double apexTime = 20.0;
    CArray<double> times;
    record.ComputeTimes(times, apexTime, 0.1, kSeparation, 0.04, 0.99);
    // 0.99 is no multiple of 0.04, so the last step is only 0.03 m long. Without that shortened
    // step the curve would end at 0.96 m.
    ASSERT_EQ(times.GetSize(), 26) << "0, 0.04, ..., 0.96 and 0.99";
    const double h = ApexDepth(20.0, 0.1);
    EXPECT_NEAR(times[24], DiffractionTime(h, 0.96, 0.1), 1e-9);
    EXPECT_NEAR(times[25], DiffractionTime(h, 0.99, 0.1), 1e-9);
}

TEST(HyperbolaOverlay, AnApexAboveTheSurfaceMovesDownToIt) {
    SHyperbolaParam record;
    // The shortest possible zero time at this velocity is 0.075 / 0.1 - 0.25, about 0.5 ns, so 0.1
    // ns has no depth. ComputeTimes takes apexTime by reference and raises it to that limit.
    double apexTime = 0.1;
    CArray<double> times;
    const SHyperbolaFit fit = record.ComputeTimes(times, apexTime, 0.1, kSeparation, 0.04, 0.2);
    EXPECT_EQ(fit.depth, 0.0);
    // Transmitter and receiver straight through the surface: s / v minus the air wave.
    EXPECT_NEAR(apexTime, kSeparation / 0.1 - kDirectWave, 1e-12);
    EXPECT_NEAR(times[0], apexTime, 1e-12);
}

TEST(HyperbolaOverlay, PolylineIsSymmetricAboutTheApexAndHalfWidthWide) {
    Canvas canvas(1000, 1000);
    SHyperbolaParam record;
    const SHyperbolaFrame frame = TenMetresHundredNs();
    // At 1 cm per pixel these are 1 m and 0.99 m, one a multiple of the 4 pixel step and one not,
    // so both ways of ending a limb are covered.
    for (const int halfWidth : {100, 99}) {
        SCOPED_TRACE("half width " + std::to_string(halfWidth));
        CPoint apex(500, 198);
        CArray<CPoint> points;
        const SHyperbolaFit fit = record.BuildPolyline(points, canvas.DC(), &frame, apex, halfWidth, nullptr);
        ASSERT_GT(points.GetSize(), 2);
        // One apex point and equally many points on each side make an odd count, which puts the
        // apex at index GetSize() / 2.
        ASSERT_EQ(points.GetSize() % 2, 1);
        const int c = points.GetSize() / 2;
        EXPECT_EQ(points[c], CPoint(500, 198));
        EXPECT_EQ(apex, CPoint(500, 198));
        for (int i = 1; i <= c; ++i)
            EXPECT_EQ(points[c - i].y, points[c + i].y);
        EXPECT_EQ(points[0].x, 500 - halfWidth);
        EXPECT_EQ(points[points.GetSize() - 1].x, 500 + halfWidth);
        // Row 198 stands for 19.8 ns, and the end row is worked out with 0.1 m/ns, the velocity a
        // fresh record has to use here.
        const double end = DiffractionTime(ApexDepth(19.8, 0.1), halfWidth / 100.0, 0.1);
        EXPECT_EQ(points[0].y, int(std::floor(0.5 + end * 10)));
        EXPECT_NEAR(fit.position, 5.0, 1e-12);
        EXPECT_NEAR(fit.time, 19.8, 1e-9);
    }
}

TEST(HyperbolaOverlay, APolylineWithoutFrameWidthIsEmpty) {
    Canvas canvas(100, 100);
    SHyperbolaParam record;
    SHyperbolaFrame frame = TenMetresHundredNs();
    // With left equal to right there is no scale from pixels to metres, so no point can be placed.
    frame.rect = CRect(50, 0, 50, 1000);
    CPoint apex(50, 198);
    CArray<CPoint> points;
    record.BuildPolyline(points, canvas.DC(), &frame, apex, 40, nullptr);
    EXPECT_EQ(points.GetSize(), 0);
}

TEST(HyperbolaOverlay, LimbsBelowTheFrameAreCutAndTheHandlesSitOnTheLastPointsKept) {
    Canvas canvas(1000, 400);
    SHyperbolaParam record;
    SHyperbolaFrame frame = TenMetresHundredNs();
    // 40 ns on 400 rows keeps the 0.1 ns per pixel of the larger frame, while limbs 4 m wide would
    // run to about 82 ns.
    frame.timeTo = 40.0;
    frame.rect = CRect(0, 0, 1000, 400);
    CPoint apex(500, 198);
    const SHyperbolaShape shape = record.Draw(canvas.DC(), &frame, apex, 400, nullptr, false);
    // The limbs end at the last 1 mm step (4 pixels) before they pass 40 ns.
    const double h = ApexDepth(19.8, 0.1);
    const double kept = (500 - shape.extent.left) / 100.0;
    // These two lines bracket the cut: the last offset kept is still inside the frame and the next
    // step is outside. The limit lies near 1.75 m, so 1.72 m is kept and 1.76 m is not.
    EXPECT_LE(std::floor(0.5 + DiffractionTime(h, kept, 0.1) * 10), 400);
    EXPECT_GT(std::floor(0.5 + DiffractionTime(h, kept + 0.04, 0.1) * 10), 400);
    EXPECT_EQ(shape.extent.right - 500, 500 - shape.extent.left);
    EXPECT_LE(shape.extent.bottom, 400);
    EXPECT_EQ(shape.firstHandle.CenterPoint(), CPoint(shape.extent.left, shape.extent.bottom));
    EXPECT_EQ(shape.lastHandle.CenterPoint(), CPoint(shape.extent.right, shape.extent.bottom));
    // 2 mm handles each side at 96 pixels per inch.
    EXPECT_EQ(shape.firstHandle.Width(), 16);
}

TEST(HyperbolaOverlay, DrawingTwiceWithXorLeavesThePictureAsItWas) {
    Canvas canvas(1000, 1000);
    canvas.DC()->FillSolidRect(0, 0, 1000, 500, RGB(30, 120, 200));
    const std::vector<COLORREF> before = canvas.Pixels();
    SHyperbolaParam record;
    record.colour = RGB(255, 0, 0);
    const SHyperbolaFrame frame = TenMetresHundredNs();
    CPoint apex(500, 198);
    record.Draw(canvas.DC(), &frame, apex, 100, nullptr, true);
    // Guards against a Draw that paints nothing, which would pass the comparison after the second
    // call as well.
    EXPECT_NE(canvas.Pixels(), before);
    record.Draw(canvas.DC(), &frame, apex, 100, nullptr, true);
    EXPECT_EQ(canvas.Pixels(), before);
    record.Draw(canvas.DC(), &frame, apex, 100, nullptr, false);
    EXPECT_EQ(canvas.DC()->GetPixel(500, 198), RGB(255, 0, 0)) << "the record's colour without XOR";
}

TEST(HyperbolaOverlay, FitWalksToTheVelocityOfTheDraggedLimb) {
    SHyperbolaParam record;
    const SHyperbolaFrame frame = TenMetresHundredNs();
    // The walk moves in steps of 0.0005. For the point at 1 m and 28.0 ns, 0.1 gives about 28.06
    // ns and 0.1005 about 27.99 ns, so the three starts meet at 0.1005. Limbs that no velocity
    // matches run to the end of the range, and a walk up from 0.1 ends at 0.2995, although a start
    // at 0.3 is left there.
    const struct {
        const char* name;
        double start;
        CPoint point;
        double expected;
    } cases[] = {
        {"from 0.1", 0.1, CPoint(600, 280), 0.1005},
        {"from below", 0.05, CPoint(600, 280), 0.1005},
        {"from above", 0.3, CPoint(600, 280), 0.1005},
        {"limb level with the apex climbs to the top", 0.1, CPoint(600, 198), 0.2995},
        {"limb on the apex descends to the bottom", 0.1, CPoint(500, 198), 0.0015},
        {"the top with the limb below it stays", 0.3, CPoint(600, 198), 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double velocity = c.start;
        const SHyperbolaFit fit = record.FitVelocity(&velocity, CPoint(500, 198), c.point, &frame, 0.0005);
        EXPECT_NEAR(velocity, c.expected, 1e-9);
        EXPECT_NEAR(fit.velocity, c.expected, 1e-9);
        EXPECT_NEAR(fit.time, 19.8, 1e-9);
        // The apex time stays fixed during the fit, so the depth has to follow the velocity that
        // was found.
        EXPECT_NEAR(fit.depth, ApexDepth(19.8, velocity), 1e-9);
    }
}
