#pragma once

#include "platform/lotan2/Lotan2.h"

#include <string>

// Fills a position template. A token is "%", an optional "-", a name, an optional "." with up to
// two digits (decimals, at most 9) and a closing "%"; any other text, "%" included, is copied.
//   latd lond    degrees without sign; with decimals decimal degrees, without them the whole
//                degrees of degrees-minutes-seconds; "-" puts a minus sign before a south or
//                west value
//   latm lonm    whole minutes
//   lats lons    seconds with the decimals given (0 without)
//   latc lonc    N or S, E or W;  latcF loncF  North or South, East or West
//   utme utmn    easting and northing in metres with the decimals given (0 without)
//   utmz utml    zone number and band letter
// Degrees, minutes and seconds of one coordinate are split from the same rounded value, at the
// decimals of that coordinate's seconds token, so seconds never read 60.
class CPositionText {
public:
    CPositionText(const GPS_LL& ll, const GPS_UTM& utm);

    std::string Format(const std::string& templateText) const;

private:
    struct SToken {
        bool negative = false;
        std::string name;
        int decimals = -1; // -1: none given
        size_t length = 0; // characters from the opening to the closing "%"
    };

    static bool ParseToken(const std::string& text, size_t start, SToken& token);
    static int SecondsDecimals(const std::string& templateText, const char* secondsName);
    std::string Replace(const SToken& token, int latitudeSecondsDecimals, int longitudeSecondsDecimals) const;

    GPS_LL ll;
    GPS_UTM utm;
};
