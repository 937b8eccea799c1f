/*
 * Checks the display format string built from a settings record, and the unwrapping of longitudes
 * near the date line. A record is nine integers followed by six quoted texts, all separated by
 * commas. The helper joins varying integers to fixed texts, so a case differs only in its switches
 * and precisions.
 */
#include "karvel/GPSINFO/GPSUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The first text is the separator put between parts; the other five are the prefixes for latitude,
// longitude, easting, northing and zone.
const std::string kTexts = R"(", ","Lat: ","Long: ","E: ","N: ","Z: ")";

std::string Template(const std::string& integers, int* model = nullptr) {
    return std::string(BuildGPSFormatString((integers + "," + kTexts).c_str(), model));
}

TEST(GPSFormatString, DefaultDisplaySettings) {
    int model = 0;
    // Decimal degrees get two decimals more than the fourth integer says (5 gives .7), while the
    // UTM values take the ninth as it stands.
    EXPECT_EQ(Template("1,1,2,5,1,23,1,1,2", &model),
              "Lat: %latd.7% %latc%, Long: %lond.7% %lonc%, E: %utme.2%, N: %utmn.2%, Z: %utmz%%utml%");
    EXPECT_EQ(model, 23);
}

TEST(GPSFormatString, Variants) {
    struct Case {
        const char* integers;
        std::string expected;
    } cases[] = {
        {"1,0,1,5,0,23,0,0,2",
         "Lat: %-latd%\u00B0 %latm%' %lats.5%\", Long: %-lond%\u00B0 %lonm%' %lons.5%\""},
        {"1,0,3,1,0,23,0,0,2",
         "Lat: %latd%\u00B0 %latm%' %lats.1%\" %latcF%, Long: %lond%\u00B0 %lonm%' %lons.1%\" %loncF%"},
        {"1,1,1,3,0,23,0,0,2", "Lat: %-latd.5%, Long: %-lond.5%"},
        {"1,2,2,5,1,23,0,0,1", "E: %utme.1%, N: %utmn.1%"},
        {"0,1,2,5,1,23,1,0,0", "E: %utme.0%, N: %utmn.0%, Z: %utml%"},
        {"0,1,2,5,1,23,0,1,3", "E: %utme.3%, N: %utmn.3%, Z: %utmz%"},
        {"0,1,2,5,0,23,1,1,3", ""},
    };
    // The last case has zone and letter switched on but UTM off, and must give an empty string.
    for (const Case& k : cases)
        EXPECT_EQ(Template(k.integers), k.expected) << k.integers;
}

TEST(GPSFormatString, UnreadableFieldsCountAsZeroOrEmpty) {
    int model = 5;
    EXPECT_EQ(std::string(BuildGPSFormatString("garbage", &model)), "");
    // The 5 stored beforehand must be overwritten, so a failed read cannot leave an old model in
    // place.
    EXPECT_EQ(model, 0);
    EXPECT_EQ(std::string(BuildGPSFormatString(nullptr, nullptr)), "");
    // A prefix of more than 79 characters ends the reading there: the texts after it are empty.
    const std::string longPrefix =
        "0,1,2,5,1,23,1,1,2,\", \",\"Lat: \",\"Long: \",\"" + std::string(100, 'E') + "\",\"N: \",\"Z: \"";
    // The separator was read before the long prefix and therefore still stands between the parts.
    EXPECT_EQ(std::string(BuildGPSFormatString(longPrefix.c_str(), &model)),
              std::string(79, 'E') + "%utme.2%, %utmn.2%, %utmz%%utml%");
    // Text of the settings is never taken as a format.
    const std::string percent = "0,1,2,5,1,23,0,0,2,\"%s%n\",\"a\",\"b\",\"%s%s%n\",\"%n\",\"z\"";
    EXPECT_EQ(std::string(BuildGPSFormatString(percent.c_str(), nullptr)), "%s%s%n%utme.2%%s%n%n%utmn.2%");
}

TEST(UnwrapLongitude, OnlyWestOfTheDateLineWithAnEasternReference) {
    struct Case {
        // The shift by 360 needs a gap of more than 180 degrees: -90 against 90 stays, -90 against
        // 90.5 becomes 270.
        double longitude, reference, expected;
    } cases[] = {{-179.0, 179.0, 181.0},
                 {-179.0, -170.0, -179.0},
                 {10.0, 20.0, 10.0},
                 {-5.0, 0.0, -5.0},
                 {5.0, -3.0, 5.0},
                 // A survey across the Greenwich meridian keeps its narrow box.
                 {-0.0004, 0.0004, -0.0004},
                 {-90.0, 90.0, -90.0},
                 {-90.0, 90.5, 270.0}};
    for (const Case& k : cases)
        EXPECT_EQ(UnwrapLongitude(k.longitude, k.reference), k.expected) << k.longitude << " " << k.reference;
}

} // namespace
