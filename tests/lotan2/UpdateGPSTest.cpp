/*
 * Tests UpdateGPS, which fills a text template with values from a geographic and a UTM position.
 * Most cases go through Fill, which supplies the buffer and returns the text written; the refusal
 * cases call UpdateGPS directly to see its return value and what it leaves in the buffer. Together
 * they fix the token syntax, the rounding, the cut at the buffer size and the handling of invalid
 * input.
 */
#include "platform/lotan2/Lotan2.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Fill(const std::string& templateText, const GPS_LL& ll, const GPS_UTM& utm, int size = 1000) {
    // Prefilled with 'x', so that a missing terminator shows up as extra characters in the result.
    std::string buffer(static_cast<size_t>(size), 'x');
    UpdateGPS(templateText.c_str(), 23, 2, &ll, &utm, buffer.data(), size);
    return buffer.c_str();
}

const GPS_UTM someUtm{4761234.5678, 612345.126, 17, 'T'};

TEST(UpdateGPS, FillsEveryToken) {
    // Without decimals, degrees are cut to whole ones and the rest goes to minutes and seconds:
    // 43.6532 gives 43, then 0.6532 * 60 = 39.192 gives 39, then 0.192 * 60 = 11.52. Seconds that
    // round up to 60 carry: 10 59' 59.6" without decimals becomes 11 0 0, and 59' 59.96" with one
    // decimal becomes 1 0 0.0. Unknown or malformed tokens stay in the text as they are.
    const struct {
        const char* templateText;
        GPS_LL ll;
        const char* expected;
    } cases[] = {
        {"Lat: %latd.7% %latc%, Long: %lond.7% %lonc%, E: %utme.2%, N: %utmn.2%, Z: %utmz%%utml%",
         {-79.3832, 43.6532},
         "Lat: 43.6532000 N, Long: 79.3832000 W, E: 612345.13, N: 4761234.57, Z: 17T"},
        {"%-latd.3% %-lond.3%", {-79.3832, -43.6532}, "-43.653 -79.383"},
        {"%-latd.3% %-lond.3%", {79.3832, 43.6532}, "43.653 79.383"},
        {"%-latd%\xB0 %latm%' %lats.5%\" %latc%", {0.0, -43.6532}, "-43\xB0 39' 11.52000\" S"},
        {"%lond%\xB0 %lonm%' %lons.2%\" %loncF% %latcF%",
         {-79.3832, 43.6532},
         "79\xB0 22' 59.52\" West North"},
        {"%lond%d %lonm%m %lons%s", {10.0 + 59.0 / 60.0 + 59.6 / 3600.0, 0.0}, "11d 0m 0s"},
        {"%latd% %latm% %lats.1%", {0.0, 59.0 / 60.0 + 59.96 / 3600.0}, "1 0 0.0"},
        {"%utme% %utmn.0% %utmz%", {0.0, 0.0}, "612345 4761235 17"},
        {"100% %foo% %lats.x% %-latm% %latd.123% %latd",
         {1.0, 2.0},
         "100% %foo% %lats.x% %-latm% %latd.123% %latd"},
        {"%%latd.1%%", {1.0, 2.0}, "%2.0%"},
        {"", {1.0, 2.0}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fill(c.templateText, c.ll, someUtm), c.expected) << c.templateText;
    }
}

TEST(UpdateGPS, CutsAtTheBufferSize) {
    const GPS_LL ll{-79.3832, 43.6532};
    // The size includes the terminator: 8 bytes hold the seven characters "E: 6123", and 1 byte
    // holds just the empty string.
    EXPECT_EQ(Fill("E: %utme.2%", ll, someUtm, 8), "E: 6123");
    EXPECT_EQ(Fill("E: %utme.2%", ll, someUtm, 1), "");
    std::string longTemplate;
    for (int i = 0; i < 200; ++i)
        longTemplate += "%utmn.9%";
    // One token gives 17 characters, so 200 of them would need 3400; the text stops at 999 plus
    // the terminator.
    const std::string text = Fill(longTemplate, ll, someUtm, 1000);
    EXPECT_EQ(text.size(), 999u);
    EXPECT_EQ(text.substr(0, 16), "4761234.56780000");
}

TEST(UpdateGPS, LeavesTheTextEmptyForInvalidInput) {
    char text[16] = "old";
    const GPS_LL outside{200.0, 0.0};
    EXPECT_EQ(UpdateGPS("%latd.2%", 23, 2, &outside, &someUtm, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    const GPS_LL ll{1.0, 2.0};
    // The call before emptied the text. Putting a character back lets the next check show that a
    // null template empties it too.
    text[0] = 'x';
    EXPECT_EQ(UpdateGPS(nullptr, 23, 2, &ll, &someUtm, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(UpdateGPS("%latd.2%", 23, 2, &ll, &someUtm, text, 0), 0);
    EXPECT_EQ(UpdateGPS("%latd.2%", 23, 2, &ll, &someUtm, nullptr, 16), 0);
    // On success the return value is the length of the text, here the four characters of "2.00".
    EXPECT_EQ(UpdateGPS("%latd.2%", 23, 2, &ll, &someUtm, text, sizeof text), 4);
    EXPECT_STREQ(text, "2.00");
}

} // namespace
