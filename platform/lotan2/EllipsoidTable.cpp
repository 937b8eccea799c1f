/*
 * Holds the ellipsoid constants in model order and looks them up by number. A row's place in the
 * table is its model, counted from FirstModel, so Airy 1830 is model 1 and WGS 84 is model 23;
 * moving a row would change what existing model numbers mean.
 */
#include "platform/lotan2/EllipsoidTable.h"

#include "platform/lotan2/Lotan2.h"

namespace {

// Defining constants of each ellipsoid; those defined by their semi-minor axis carry the
// inverse flattening that it implies.
constexpr CEllipsoidTable::SEllipsoid ellipsoids[] = {
    {"Airy 1830", 6377563.396, 299.3249646},
    {"Australian National", 6378160.0, 298.25},
    {"Bessel 1841", 6377397.155, 299.1528128},
    {"Bessel 1841 (Namibia)", 6377483.865, 299.1528128},
    {"Clarke 1866", 6378206.4, 294.9786982138982},
    {"Clarke 1880", 6378249.145, 293.465},
    {"Everest 1830", 6377276.345, 300.8017},
    {"Fischer 1960 (Mercury)", 6378166.0, 298.3},
    {"Fischer 1968", 6378150.0, 298.3},
    {"GRS 1967", 6378160.0, 298.247167427},
    {"GRS 1980", 6378137.0, 298.257222101},
    {"Helmert 1906", 6378200.0, 298.3},
    {"Hough 1960", 6378270.0, 297.0},
    {"International 1924", 6378388.0, 297.0},
    {"Krassovsky 1940", 6378245.0, 298.3},
    {"Modified Airy", 6377340.189, 299.3249646},
    {"Modified Everest", 6377304.063, 300.8017},
    {"Modified Fischer 1960", 6378155.0, 298.3},
    {"South American 1969", 6378160.0, 298.25},
    {"WGS 60", 6378165.0, 298.3},
    {"WGS 66", 6378145.0, 298.25},
    {"WGS 72", 6378135.0, 298.26},
    {"WGS 84", 6378137.0, 298.257223563},
};

// Compares only the count, 23 - 1 + 1 = 23 rows; two swapped rows would still compile.
static_assert(sizeof(ellipsoids) / sizeof(ellipsoids[0]) ==
              CEllipsoidTable::LastModel - CEllipsoidTable::FirstModel + 1);

} // namespace

const CEllipsoidTable::SEllipsoid& CEllipsoidTable::Find(int model) {
    // Model 0 or 24 becomes 23, which keeps the index below within 0 to 22.
    if (model < FirstModel || model > LastModel)
        model = GPS_DefaultModel;
    return ellipsoids[model - FirstModel];
}
