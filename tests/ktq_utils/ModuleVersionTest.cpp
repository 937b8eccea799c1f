/*
 * Checks that the version records of three modules share one layout, by splitting each record at
 * its tabs and comparing the fields.
 */
#include "ktq_utils/CMeasure.h"
#include "ktq_utils/NumericText.h"
#include "ktq_utils/Rounding.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// Each module's record: five tab-separated fields, the module's name first, the part number last.
TEST(ModuleVersion, RecordsOfTheStringMeasureAndMathModules) {
    const struct {
        const char* module;
        const char* record;
    } cases[] = {{"String", KTQ::StringGetVerStr()},
                 {"Measure", KTQ::MeasureGetVerStr()},
                 {"Math", KTQ::MathGetVerStr()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        std::vector<std::string> fields;
        std::istringstream in(c.record);
        for (std::string field; std::getline(in, field, '\t');)
            fields.push_back(field);
        // The check must stop the test here, since the lines below index five fields.
        ASSERT_EQ(5u, fields.size());
        EXPECT_EQ(c.module, fields[0]);
        EXPECT_EQ("1.1.0.0", fields[1]);
        EXPECT_EQ("Version 1 Release 1", fields[2]);
        EXPECT_EQ("2006-08-22", fields[3]);
        // Searching backwards from position 0 can match only at the start; the length check below
        // then requires some text after the prefix.
        EXPECT_EQ(0u, fields[4].rfind("PN:", 0));
        EXPECT_GT(fields[4].size(), 3u);
    }
}
