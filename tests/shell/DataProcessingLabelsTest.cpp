/*
 * Checks that WithUnits replaces the unit in a label by the one in force, whichever unit the text
 * carries on entry, so a label already converted can be converted back.
 */
#include "karvel/shell/DataProcessingLabels.h"

#include <gtest/gtest.h>

namespace {

TEST(DataProcessingLabels, UnitsFollowTheDisplayUnitAndTheSlicingMode) {
    const struct {
        const char* text;
        KTQ::EUnitType unit;
        // True for labels whose quantity turns into a time when slicing by time. ns appears only
        // when this and byTime are both set, so a velocity or an edge label keeps its length unit
        // in either mode.
        bool slicing;
        bool byTime;
        // Text around the unit must survive untouched, the ampersand and the double space
        // included. A centimetre setting gives ft, just as feet do.
        const char* expected;
    } cases[] = {
        {"Signal &velocity (m/ns):", KTQ::eFoot, false, false, "Signal &velocity (ft/ns):"},
        {"Signal &velocity (ft/ns):", KTQ::eMeter, false, false, "Signal &velocity (m/ns):"},
        {"Signal &velocity (m/ns):", KTQ::eMeter, false, true, "Signal &velocity (m/ns):"},
        {"Data position limits (m)", KTQ::eFoot, false, true, "Data position limits (ft)"},
        {"Local  background (m)", KTQ::eCentimeter, false, false, "Local  background (ft)"},
        {"Thic&kness (m):", KTQ::eMeter, true, true, "Thic&kness (ns):"},
        {"Thic&kness (m):", KTQ::eFoot, true, true, "Thic&kness (ns):"},
        {"Thic&kness (ns):", KTQ::eFoot, true, false, "Thic&kness (ft):"},
        {"Depth limit (ns):", KTQ::eMeter, true, false, "Depth limit (m):"},
        {"Depth limit (ns):", KTQ::eMeter, true, true, "Depth limit (ns):"},
        {"Slice &Resolution (m)", KTQ::eFoot, false, true, "Slice &Resolution (ft)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDataProcessingLabels::WithUnits(c.text, c.unit, c.slicing, c.byTime), c.expected)
            << c.text << " unit " << c.unit << (c.byTime ? " by time" : " by depth");
}

} // namespace
