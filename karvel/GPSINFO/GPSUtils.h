#pragma once

#include "ktq_utils/CStr.h"
#include "platform/lotan2/Lotan2.h"

// The token template of the GPS display settings text: nine integers (show latitude/longitude,
// their format, hemisphere style, decimals, show UTM, conversion model, show zone letter, show
// zone number, UTM decimals) and six quoted texts (separator and the latitude, longitude,
// easting, northing and zone prefixes). The model is written to *model when given.
KTQ::CStr BuildGPSFormatString(const char* settings, int* model);

// The longitude moved past 180 degrees when it lies west of the date line and the reference east
// of it, more than half the globe away; a box across the Greenwich meridian stays as it is.
double UnwrapLongitude(double longitude, double reference);

// The library's longitude and latitude of a UTM position; false when the conversion fails or
// gives no valid, finite position.
bool UTMToValidLL(const GPS_UTM& utm, int model, GPS_LL* ll);
