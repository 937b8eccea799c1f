/*
 * Checks what ParseGGASentence leaves in SGGAFix for complete, cut-off and unreadable sentences.
 * Angles stay in the sentence's form of degrees and minutes run together, negative for S and W.
 */
#include "karvel/GPSINFO/SGGAFix.h"

#include <gtest/gtest.h>

namespace {

TEST(GGASentence, FieldsInOrder) {
    SGGAFix fix;
    ParseGGASentence("$GPGGA,125304.00,4624.985542,S,00944.142836,W,2,07,1.4,1800.14,M,48.00,M,3.5,0012*5F",
                     fix);
    EXPECT_EQ(fix.time, 125304.0);
    EXPECT_EQ(fix.latitude, -4624.985542);
    EXPECT_EQ(fix.northSouth, 'S');
    EXPECT_EQ(fix.longitude, -944.142836);
    EXPECT_EQ(fix.eastWest, 'W');
    EXPECT_EQ(fix.quality, 2);
    EXPECT_EQ(fix.satellites, 7);
    EXPECT_EQ(fix.hdop, 1.4);
    EXPECT_EQ(fix.altitude, 1800.14);
    EXPECT_EQ(fix.geoidSeparation, 48.0);
    EXPECT_EQ(fix.differentialAge, 3.5);
    EXPECT_EQ(fix.station, 12);
}

TEST(GGASentence, EmptyMissingAndUnreadableFieldsReadAsZero) {
    // In the third sentence 4624.5x still gives its leading number, while a satellite count too
    // large for an int and an altitude of nan give 0.
    struct Case {
        const char* sentence;
        double latitude, altitude;
        int satellites;
    } cases[] = {
        {"$GPGGA,,,,,,0,02,,,M,,M,,*64", 0.0, 0.0, 2},
        {"$GPGGA,1,4624.5,N", 4624.5, 0.0, 0},
        {"$GPGGA,1,4624.5x,N,9,E,1,99999999999,1,nan,M", 4624.5, 0.0, 0},
        {"", 0.0, 0.0, 0},
        {nullptr, 0.0, 0.0, 0},
    };
    for (const Case& k : cases) {
        SGGAFix fix;
        // A value from an earlier sentence must not survive, not even when the sentence is empty
        // or null.
        fix.latitude = 7.0;
        ParseGGASentence(k.sentence, fix);
        EXPECT_EQ(fix.latitude, k.latitude) << (k.sentence ? k.sentence : "null");
        EXPECT_EQ(fix.altitude, k.altitude);
        EXPECT_EQ(fix.satellites, k.satellites);
    }
}

} // namespace
