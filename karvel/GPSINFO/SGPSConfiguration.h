#pragma once

#include "ktq_utils/UnitType.h"
#include "platform/lotan2/Lotan2.h"

#include <cstdint>

// One reference point of the local-to-world definition: its local position (in the
// configuration's unit) and its world position.
struct SGPSReferencePoint {
    double localX = 0.0;
    double localY = 0.0;
    GPS_UTM world;
};

// The document's local-to-world settings, stored in the project file.
struct SGPSConfiguration {
    int32_t mode = 0; // 0 off, 1 on, 2 automatic, 3 extents frozen
    bool twoPointDefinition = false;
    int32_t lastView = 0;
    // 0: the reference points hold latitude (northing field) and longitude (easting field);
    // 1 and 2: UTM, 2 taking the second zone pair for them.
    int32_t referenceKind = 0;
    int32_t zone[2] = {-1, -1}; // -1: not known yet
    char zoneLetter[2] = {0, 0};
    bool fitGrid = false;
    SGPSReferencePoint referencePoints[2];
    bool keepScale = false;
    double shiftX = 0.0;
    double shiftY = 0.0;
    double rotation = 0.0; // degrees
    KTQ::EUnitType unit = KTQ::eMeter;
    int32_t model = GPS_DefaultModel;
};

// Field by field, so that padding never decides.
bool operator==(const GPS_UTM& a, const GPS_UTM& b);
bool operator==(const SGPSReferencePoint& a, const SGPSReferencePoint& b);
bool operator==(const SGPSConfiguration& a, const SGPSConfiguration& b);
