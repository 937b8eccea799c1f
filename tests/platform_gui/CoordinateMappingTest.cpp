/*
 * Checks the conversion between logical and device coordinates, where a window describes the
 * logical side and a viewport the device side. Each test sets mode, extents and origins on a fresh
 * mapping and compares the stored extents or converted points. The isotropic mode changes the
 * viewport it is given, so later conversions use the fitted size.
 */
#include "platform/gui/CoordinateMapping.h"

#include <gtest/gtest.h>

namespace {

// For a 201 x 101 window in a 400 x 400 viewport the width scale is smaller, so the height becomes
// 400 * 101 / 201, rounded to 201.
struct IsotropicCase {
    const char* name;
    SIZE window;
    SIZE viewport;
    SIZE adjusted;
};

// The smaller of the two scales wins on both axes; signs stay.
const IsotropicCase isotropicCases[] = {
    {"equal scales stay", {401, -401}, {400, 400}, {400, 400}},
    {"wide window shrinks the viewport height", {201, -101}, {400, 400}, {400, 201}},
    {"tall viewport scale shrinks its width", {100, 100}, {300, -150}, {150, -150}},
    {"twice as wide as high in a square target", {401, -201}, {400, 400}, {400, 200}},
    {"the viewport keeps its own signs", {-50, 100}, {400, -400}, {200, -400}},
    {"a vanishing axis keeps one unit", {1, 100000}, {400, 400}, {1, 400}},
};

TEST(CoordinateMappingTest, IsotropicExtentsKeepOneUnitSquare) {
    for (const IsotropicCase& c : isotropicCases) {
        CoordinateMapping map;
        map.SetMapMode(MM_ISOTROPIC);
        map.SetWindowExt(c.window);
        // The viewport is fitted to the window extent set just before; the window itself must read
        // back unchanged.
        map.SetViewportExt(c.viewport);
        EXPECT_EQ(map.ViewportExt(), CSize(c.adjusted)) << c.name;
        EXPECT_EQ(map.WindowExt(), CSize(c.window)) << c.name;
    }
}

TEST(CoordinateMappingTest, IsotropicMapsWorldWithYUp) {
    CoordinateMapping map;
    map.SetMapMode(MM_ISOTROPIC);
    map.SetWindowExt(SIZE{201, -101});
    map.SetViewportExt(SIZE{400, 400});
    map.SetViewportOrg(POINT{10, 300});
    // The fitted viewport is 400 x 201. x gives 200 * 400 / 201 = 398 after rounding; y gives 100
    // * 201 / -101 = -199, which moves up from the origin at 300.
    const POINT device = map.ToDevice(POINT{200, 100});
    EXPECT_EQ(device.x, 10 + 398);
    EXPECT_EQ(device.y, 300 - 199);
    const POINT back = map.ToLogical(device);
    EXPECT_EQ(back.x, 200);
    EXPECT_EQ(back.y, 100);
}

TEST(CoordinateMappingTest, RoundsToNearestWithHalvesUpward) {
    CoordinateMapping map;
    map.SetMapMode(MM_ISOTROPIC);
    map.SetWindowExt(SIZE{4, 4});
    map.SetViewportExt(SIZE{2, 2});
    const struct {
        LONG logical, device;
    } cases[] = {{1, 1}, {-1, 0}, {3, 2}, {-3, -1}, {2, 1}, {-2, -1}, {5, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(map.ToDevice(POINT{c.logical, 0}).x, c.device) << c.logical;
}

TEST(CoordinateMappingTest, TextModeIgnoresExtentsAndKnownModesOnly) {
    CoordinateMapping map;
    map.SetWindowExt(SIZE{10, 10});
    EXPECT_EQ(map.WindowExt(), CSize(1, 1));
    // Origins still count in text mode: y becomes 0 - (-5) = 5.
    map.SetWindowOrg(POINT{5, -5});
    EXPECT_EQ(map.ToDevice(POINT{5, 0}).x, 0);
    EXPECT_EQ(map.ToDevice(POINT{5, 0}).y, 5);
    // An unknown mode returns 0 and leaves the current one; a successful change returns the
    // previous mode.
    EXPECT_EQ(map.SetMapMode(42), 0);
    EXPECT_EQ(map.MapMode(), MM_TEXT);
    EXPECT_EQ(map.SetMapMode(MM_ISOTROPIC), MM_TEXT);
    map.SetWindowExt(SIZE{0, 5});
    EXPECT_EQ(map.WindowExt(), CSize(1, 1)) << "a zero extent is refused";
}

} // namespace
