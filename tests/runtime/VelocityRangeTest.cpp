/*
 * Checks how a velocity range is read from the settings store. A usable pair is returned and its
 * text left alone; otherwise both limits fall back to the caller's defaults, which are also
 * written to the file.
 */
#include "RuntimeFolders.h"

#include "karvel/runtime/INIAccess.h"
#include "karvel/runtime/VelocityRange.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VelocityRangeTest = RuntimeFolders;

TEST_F(VelocityRangeTest, ARangeThatRefusesEveryVelocityFallsBackToTheDefaultsAndIsRewritten) {
    struct Case {
        const char* stored; // the section's keys, empty: none
        double minimum;
        double maximum;
        const char* afterwards;
    };
    // Must outlive the table, whose rows point into this string.
    const std::string kDefaults = "MinimumVelocity=0.060000\r\nMaximumVelocity=0.180000\r\n";
    // The limits are judged as a pair: -0.1 with 0.5 replaces both, although 0.5 by itself may be
    // fine. A minimum of 0 is accepted, but equal or reversed limits are not, nor is 0.4 to 0.5.
    const Case cases[] = {
        {"", 0.06, 0.18, "MinimumVelocity=0.060000\r\nMaximumVelocity=0.180000\r\n"},
        {"MinimumVelocity=0.05\r\nMaximumVelocity=0.2\r\n", 0.05, 0.2,
         "MinimumVelocity=0.05\r\nMaximumVelocity=0.2\r\n"},
        {"MinimumVelocity=-0.1\r\nMaximumVelocity=0.5\r\n", 0.06, 0.18, kDefaults.c_str()},
        {"MinimumVelocity=0\r\nMaximumVelocity=0.3\r\n", 0.0, 0.3,
         "MinimumVelocity=0\r\nMaximumVelocity=0.3\r\n"},
        {"MinimumVelocity=0.2\r\nMaximumVelocity=0.1\r\n", 0.06, 0.18, kDefaults.c_str()},
        {"MinimumVelocity=0.1\r\nMaximumVelocity=0.1\r\n", 0.06, 0.18, kDefaults.c_str()},
        {"MinimumVelocity=0.4\r\nMaximumVelocity=0.5\r\n", 0.06, 0.18, kDefaults.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The section header is always present, so the first row tests missing keys, not a missing
        // section.
        SetContent(ini, std::string("[ProcessingDialog]\r\n") + c.stored);
        INIAccess store;
        store.Initialize(ini.c_str(), false);
        const CVelocityRange range = CVelocityRange::Read(&store, {0.06, 0.18});
        EXPECT_DOUBLE_EQ(range.minimum, c.minimum);
        EXPECT_DOUBLE_EQ(range.maximum, c.maximum);
        EXPECT_EQ(Content(ini), std::string("[ProcessingDialog]\r\n") + c.afterwards);
    }
}

TEST_F(VelocityRangeTest, WithoutASettingsStoreTheDefaultsHold) {
    // A null store is allowed and gives back the defaults unchanged.
    const CVelocityRange range = CVelocityRange::Read(nullptr, {0.01, 0.3});
    EXPECT_EQ(range.minimum, 0.01);
    EXPECT_EQ(range.maximum, 0.3);
}

} // namespace
