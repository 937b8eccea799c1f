#pragma once

// The UTM grid: zone numbers, latitude-band letters and the hemisphere that a letter stands for.
class CUtmGrid {
public:
    static constexpr double SouthernLimit = -80.0; // degrees, inclusive
    static constexpr double NorthernLimit = 84.0;  // degrees, inclusive

    static bool IsValidZone(int zone);
    // C..X without I and O, either case.
    static bool IsValidLetter(char letter);
    // N and above.
    static bool IsNorthern(char letter);
    static double CentralMeridian(int zone);

    // The standard zone of a position within the UTM latitudes, with the Norway and Svalbard
    // exceptions; longitude 180 belongs to zone 60.
    static int StandardZone(double latitude, double longitude);
    // The band of a latitude within the UTM latitudes; band X reaches up to 84 degrees.
    static char BandLetter(double latitude);
};
