#pragma once
// The fixed parts of the KML document of a KMZ export: declaration, root, the style block, the
// description, and the folder of slice pictures laid over the survey's geographic box.

#include "ktq_utils/CStr.h"
#include "ktq_utils/SRectMeasure.h"

#include <cstdio>
#include <vector>

class CGPSDraw;

// Where the slice pictures lie on the globe: degrees, west and east possibly unwrapped past
// 180, and the rotation (degrees) that lays the picture's vertical onto north.
struct SKmlBox {
    double north = 0.0;
    double south = 0.0;
    double east = 0.0;
    double west = 0.0;
    double rotation = 0.0;
};

class CKmlWriter {
public:
    // The XML declaration; false when the file did not take it.
    static bool WriteDeclaration(FILE* kml);
    // Root and document elements, the style block on one line, the description with the title.
    static void WriteStart(FILE* kml, const char* title);
    // The "Depth Slices" folder: one ground overlay per name, PlanMap1.png onwards; all but
    // the current one hidden when there are several.
    static void WriteOverlays(FILE* kml, const std::vector<KTQ::CStr>& names, int currentSlice,
                              const SKmlBox& box);
    static void WriteEnd(FILE* kml);

    // The box of a data rectangle (any length unit) through the drawing object's transform,
    // turned until its vertical axis points north. False when the transform gives no valid
    // geographic box.
    static bool FindBox(const KTQ::SRectMeasure& bounds, const CGPSDraw& gpsDraw, SKmlBox* box);
    // The rotation written for an angle (radians) of the box: its negative in degrees within
    // -180 to 180.
    static double RotationOf(double angle);
};
