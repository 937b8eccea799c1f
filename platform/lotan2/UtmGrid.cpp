/*
 * Plain arithmetic on zones and latitude bands, with no stored state, so the calls need no order.
 * A band index counts upwards from SouthernLimit and picks a letter out of bandLetters, 0 being C
 * and 19 being X.
 */
#include "platform/lotan2/UtmGrid.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace {

constexpr char bandLetters[] = "CDEFGHJKLMNPQRSTUVWX";
constexpr int zoneCount = 60;
constexpr double zoneWidth = 6.0;
constexpr double bandHeight = 8.0;

} // namespace

bool CUtmGrid::IsValidZone(int zone) {
    return zone >= 1 && zone <= zoneCount;
}

bool CUtmGrid::IsValidLetter(char letter) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    // strchr also matches the terminating zero of the table, so a zero letter has to be ruled out
    // first.
    return upper != 0 && std::strchr(bandLetters, upper) != nullptr;
}

bool CUtmGrid::IsNorthern(char letter) {
    return std::toupper(static_cast<unsigned char>(letter)) >= 'N';
}

double CUtmGrid::CentralMeridian(int zone) {
    return zone * zoneWidth - 183.0;
}

int CUtmGrid::StandardZone(double latitude, double longitude) {
    // Not clamped here: 84 degrees gives floor(164 / 8) = 20, which is why the band X test below
    // asks for 19 or more.
    const int band = static_cast<int>(std::floor((latitude - SouthernLimit) / bandHeight));
    // Longitude 180 gives floor(360 / 6) + 1 = 61, which the clamp brings back to 60.
    const int zone =
        std::clamp(static_cast<int>(std::floor((longitude + 180.0) / zoneWidth)) + 1, 1, zoneCount);
    if (band == 17 && zone == 31 && longitude >= 3.0)
        return 32; // band V: zone 32 covers the west coast of Norway
    if (band >= 19 && longitude >= 0.0 && longitude < 42.0) {
        // band X: Svalbard uses the odd zones 31, 33, 35 and 37 only
        if (longitude < 9.0)
            return 31;
        if (longitude < 21.0)
            return 33;
        if (longitude < 33.0)
            return 35;
        return 37;
    }
    return zone;
}

char CUtmGrid::BandLetter(double latitude) {
    const int band = std::clamp(static_cast<int>(std::floor((latitude - SouthernLimit) / bandHeight)), 0, 19);
    return bandLetters[band];
}
