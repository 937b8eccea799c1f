/*
 * Pins the result codes of the number checks and the packing of short identifiers into integers.
 * The number checks return 0 for valid text, 1 for a character that is not allowed, 2 for a bad
 * form or a value that does not fit, and 3 for null. They store a number only on code 0.
 */
#include "ktq_utils/NumericText.h"
#include "ktq_utils/Uid.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The value is compared only when the code is 0; the 0 in the failing rows is a filler.
struct RealCase {
    const char* text;
    bool allowMinus;
    bool trim;
    int code;
    double value;
};

// An empty text counts as 0.0 here but gives code 3 as a whole number. A digit must precede the
// point, so "1." passes and ".5" fails.
TEST(NumericText, RealNumberCodes) {
    const RealCase cases[] = {
        {"1.5", false, false, 0, 1.5},
        {"12", false, false, 0, 12.0},
        {"1.", false, false, 0, 1.0},
        {".5", false, false, 2, 0},
        {"", false, false, 0, 0.0},
        {"1e5", false, false, 1, 0},
        {"-2.25", false, false, 1, 0},
        {"-2.25", true, false, 0, -2.25},
        {"00.5", false, false, 2, 0},
        {"-", true, false, 2, 0},
        {"1-2", true, false, 2, 0},
        {"1.2.3", false, false, 2, 0},
        {" 3.25\r\n", false, true, 0, 3.25},
        {" 3.25\r\n", false, false, 1, 0},
        {"0.1", false, false, 0, 0.1},
        {"0.12345678901234567890123", false, false, 2, 0}, // more digits than a double holds
    };
    for (const RealCase& c : cases) {
        // The marker shows that a rejected text leaves the caller's variable unchanged.
        double value = -99.0;
        EXPECT_EQ(KTQ::IsNotRealNumber(c.text, c.allowMinus, c.trim, &value), c.code) << '"' << c.text << '"';
        if (c.code == 0)
            EXPECT_EQ(value, c.value) << c.text;
        else
            EXPECT_EQ(value, -99.0) << c.text;
    }
    EXPECT_EQ(KTQ::IsNotRealNumber(nullptr, true, true, nullptr), 3);
    EXPECT_EQ(KTQ::IsNotRealNumber("2.5", false, false, nullptr), 0);
}

TEST(NumericText, RealNumberOfAnyLength) {
    // 400 nines exceed the largest double, about 1.8e308, so the form is right but the value does
    // not fit.
    const std::string digits(400, '9');
    EXPECT_EQ(KTQ::IsNotRealNumber(digits.c_str(), false, false, nullptr), 2);
    // Trailing zeros lose no precision, so 3000 of them pass although 23 significant decimals
    // above do not.
    const std::string longValid = "1." + std::string(3000, '0');
    double value = 0;
    EXPECT_EQ(KTQ::IsNotRealNumber(longValid.c_str(), false, false, &value), 0);
    EXPECT_EQ(value, 1.0);
    const std::string padded = std::string(2000, ' ') + "7" + std::string(2000, '\t');
    EXPECT_EQ(KTQ::IsNotRealNumber(padded.c_str(), false, true, &value), 0);
    EXPECT_EQ(value, 7.0);
}

// Has no trim flag, since the table runs with trimming off; the trimmed cases follow it.
struct WholeCase {
    const char* text;
    bool allowMinus;
    int code;
    int value;
};

// The limits are those of a 32-bit int: 2147483647 passes and 2147483648 fails. The lowest value
// is written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
TEST(NumericText, WholeNumberCodes) {
    const WholeCase cases[] = {
        {"", true, 3, 0},
        {"42", false, 0, 42},
        {"+5", true, 1, 0},
        {"007", false, 2, 0},
        {"2147483648", false, 2, 0},
        {"2147483647", false, 0, 2147483647},
        {"-2147483648", true, 0, -2147483647 - 1},
        {"-2147483649", true, 2, 0},
        {"-0", true, 2, 0},
        {"-5", false, 1, 0},
        {"1.0", true, 1, 0},
        {"99999999999999999999999", false, 2, 0},
        {"-", true, 2, 0},
        {"--5", true, 2, 0},
    };
    for (const WholeCase& c : cases) {
        int value = -99;
        EXPECT_EQ(KTQ::IsNotWholeNumber(c.text, c.allowMinus, false, &value), c.code) << '"' << c.text << '"';
        EXPECT_EQ(value, c.code == 0 ? c.value : -99) << c.text;
    }
    EXPECT_EQ(KTQ::IsNotWholeNumber(nullptr, true, true, nullptr), 3);
    int value = 0;
    EXPECT_EQ(KTQ::IsNotWholeNumber(" 12\n", false, true, &value), 0);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(KTQ::IsNotWholeNumber("  ", false, true, &value), 2); // blank only: nothing left to read
}

TEST(NumericText, NonNumericContent) {
    EXPECT_FALSE(KTQ::NonNummericContent(nullptr, true, true));
    EXPECT_FALSE(KTQ::NonNummericContent("", false, false));
    EXPECT_FALSE(KTQ::NonNummericContent("0123456789", false, false));
    EXPECT_TRUE(KTQ::NonNummericContent("1-", false, true));
    EXPECT_TRUE(KTQ::NonNummericContent("1.", true, false));
    // A letter is found even with both flags on.
    EXPECT_TRUE(KTQ::NonNummericContent("12a", true, true));
}

TEST(NumericText, VersionRecord) {
    const std::string record = KTQ::StringGetVerStr();
    EXPECT_EQ(record.rfind("String\t1.1.0.0\tVersion 1 Release 1\t2006-08-22\tPN:", 0), 0u);
}

TEST(Identifiers, PackingAndUnpacking) {
    // Letters are taken without regard to case, and '@' packs as 0, so a short name equals the
    // same name padded with '@'.
    EXPECT_EQ(KTQ::Str2UID("agc"), KTQ::Str2UID("AGC@@@"));
    EXPECT_EQ(KTQ::Str2UID("@@@@@@"), 0u);
    EXPECT_EQ(KTQ::Str2UID(""), 0u);
    // 'A' is 1 in field 0, 'B' is 2 in field 1: bits 0 and 6.
    EXPECT_EQ(KTQ::Str2UID("AB"), (1u << 0) | (2u << 5));
    // Only the first six characters count.
    EXPECT_EQ(KTQ::Str2UID("DEWOW@TRAILING"), KTQ::Str2UID("DEWOW@"));
    // Unpacking writes six characters and the terminating null, with '@' for empty fields.
    char buffer[7];
    KTQ::UID2Str(KTQ::Str2UID("DATPRC"), buffer);
    EXPECT_STREQ(buffer, "DATPRC");
    KTQ::UID2Str(0, buffer);
    EXPECT_STREQ(buffer, "@@@@@@");
    KTQ::UID2Str(KTQ::Str2UID("Maxgn"), buffer);
    EXPECT_STREQ(buffer, "MAXGN@");
    // A character below '@' is a negative field and sets every higher bit, as the stored numbers do.
    EXPECT_EQ(KTQ::Str2UID("?"), 0xFFFFFFFFu);
}

} // namespace
