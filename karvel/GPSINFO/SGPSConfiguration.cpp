/*
 * Compares GPS settings by value, from the UTM position through the reference point up to the
 * whole configuration. Doubles are compared exactly, so the smallest change counts as a difference
 * and a NaN never equals itself. A field added to one of these structs must be added here too, or
 * records differing only in it compare equal.
 */
#include "karvel/GPSINFO/SGPSConfiguration.h"

bool operator==(const GPS_UTM& a, const GPS_UTM& b) {
    return a.northing == b.northing && a.easting == b.easting && a.zone == b.zone && a.letter == b.letter;
}

bool operator==(const SGPSReferencePoint& a, const SGPSReferencePoint& b) {
    return a.localX == b.localX && a.localY == b.localY && a.world == b.world;
}

bool operator==(const SGPSConfiguration& a, const SGPSConfiguration& b) {
    return a.mode == b.mode && a.twoPointDefinition == b.twoPointDefinition && a.lastView == b.lastView &&
           a.referenceKind == b.referenceKind && a.zone[0] == b.zone[0] && a.zone[1] == b.zone[1] &&
           a.zoneLetter[0] == b.zoneLetter[0] && a.zoneLetter[1] == b.zoneLetter[1] &&
           a.fitGrid == b.fitGrid && a.referencePoints[0] == b.referencePoints[0] &&
           a.referencePoints[1] == b.referencePoints[1] && a.keepScale == b.keepScale &&
           a.shiftX == b.shiftX && a.shiftY == b.shiftY && a.rotation == b.rotation && a.unit == b.unit &&
           a.model == b.model;
}
