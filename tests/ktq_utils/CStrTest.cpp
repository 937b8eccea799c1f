/*
 * Checks the string class CStr: conversions, case, formatting, replacement, tokens, comparison,
 * trimming and number parsing. Text turns a CStr into a std::string so that contents are compared
 * and not pointers. Several operations exist as a member and as a static function, and the two
 * report the end of the tokens differently, so both are tested.
 */
#include "ktq_utils/CStr.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using KTQ::CStr;

namespace {

// Reads through the const char* conversion, so a copy stops at the first NUL.
std::string Text(const CStr& s) {
    return std::string(static_cast<const char*>(s));
}

TEST(CStrTest, ConstructionAndConversions) {
    EXPECT_EQ(Text(CStr()), "");
    EXPECT_EQ(Text(CStr(static_cast<const char*>(nullptr))), "");
    EXPECT_EQ(Text(CStr(std::string("abc"))), "abc");
    EXPECT_EQ(Text(CStr(L"w\u0141x")), "wAx"); // U+0141 keeps its low byte 0x41
    const CStr utf8("gr\xC3\xBC\xC3\x9F\xFF");
    const wchar_t* wide = utf8;
    // The two valid UTF-8 pairs become one wide character each.
    EXPECT_STREQ(wide, L"gr\u00FC\u00DF\u00FF"); // a stray byte stands for itself
    const CStr copy = utf8;
    // The conversion to const void* must give the address of the characters, not that of the
    // object.
    EXPECT_EQ(static_cast<const void*>(static_cast<const char*>(utf8)), static_cast<const void*>(utf8));
    EXPECT_EQ(Text(copy), Text(utf8));
}

// Has nothing but GetString, which is therefore all that this constructor needs.
struct PlatformString {
    const char* GetString() const { return "from platform"; }
};

TEST(CStrTest, FromPlatformString) {
    EXPECT_EQ(Text(CStr(PlatformString())), "from platform");
}

TEST(CStrTest, LeftRightAndCase) {
    const CStr s("Radar");
    EXPECT_EQ(Text(s.Left(3)), "Rad");
    EXPECT_EQ(Text(s.Left(99)), "Radar");
    EXPECT_EQ(Text(s.Right(2)), "ar");
    EXPECT_EQ(Text(s.Right(5)), "Radar");
    // Left cuts a count that is too large down to the length, but Right throws, so callers of
    // Right must check the length first.
    EXPECT_THROW(s.Right(6), std::out_of_range);
    CStr t("MiXeD 1");
    t.ToUpper();
    EXPECT_EQ(Text(t), "MIXED 1");
    t.ToLower();
    EXPECT_EQ(Text(t), "mixed 1");
}

TEST(CStrTest, FormatGrowsBeyondTheFirstBuffer) {
    CStr s;
    s.Format("%d-%s", 42, "x");
    EXPECT_EQ(Text(s), "42-x");
    s.AppendFormat("/%.2f", 1.5);
    EXPECT_EQ(Text(s), "42-x/1.50");
    // With the brackets the text has 5002 characters, so the buffer has to grow.
    const std::string longText(5000, 'q');
    s.Format("<%s>", longText.c_str());
    EXPECT_EQ(Text(s), "<" + longText + ">");
    std::string out = "old";
    // The old content of out is replaced, not appended to.
    CStr::Format(out, "%s|%s", longText.c_str(), longText.c_str());
    EXPECT_EQ(out, longText + "|" + longText);
}

TEST(CStrTest, Substitute) {
    struct Case {
        const char* text;
        const char* search;
        const char* replacement;
        const char* result;
        int count;
    };
    const Case cases[] = {
        {"xax", "x", "yy", "yyayy", 2}, {"aaa", "a", "aa", "aaaaaa", 3}, // the replacement holds the search
        {"abcabc", "bc", "", "aa", 2},  {"none", "x", "y", "none", 0},
        {"text", "", "y", "text", 0},   {"a.b.c", ".", "..", "a..b..c", 2},
    };
    // Text that was put in is not searched again, or "a" to "aa" would never end: "aaa" gives
    // three replacements and six letters. An empty search text matches nothing and returns 0.
    for (const Case& c : cases) {
        CStr s(c.text);
        EXPECT_EQ(s.Substitute(c.search, c.replacement), c.count) << c.text;
        EXPECT_EQ(Text(s), c.result) << c.text;
    }
}

TEST(CStrTest, MemberTokenPositions) {
    const CStr ab("a,b");
    int pos = 0;
    EXPECT_EQ(Text(ab.Token(",", pos)), "a");
    // The position moves past the separator: "a" ends at 1, so the next token starts at 2.
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(Text(ab.Tokenize(",", pos)), "b");
    // The last token ends at length 3 and the position goes to 4, one past the end. That marks the
    // string as used up, and the next call throws.
    EXPECT_EQ(pos, 4);
    EXPECT_THROW(ab.Token(",", pos), std::out_of_range);

    const CStr trailing("a,b,");
    pos = 0;
    EXPECT_EQ(Text(trailing.Token(",", pos)), "a");
    EXPECT_EQ(Text(trailing.Token(",", pos)), "b");
    EXPECT_EQ(pos, 4);
    // After a trailing separator the position equals the length, 4, and stays there. Calls go on
    // returning empty text without throwing, so a loop that waits for the exception would not end.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Text(trailing.Token(",", pos)), "");
        EXPECT_EQ(pos, 4);
    }

    const CStr mixed("x;y z");
    pos = 0;
    // Each character of the separator text separates on its own; "; " is not looked for as a pair.
    EXPECT_EQ(Text(mixed.Token("; ", pos)), "x");
    EXPECT_EQ(Text(mixed.Token("; ", pos)), "y");
    EXPECT_EQ(Text(mixed.Token("; ", pos)), "z");
    pos = -1;
    EXPECT_THROW(mixed.Token(";", pos), std::out_of_range);
}

TEST(CStrTest, StaticTokenFields) {
    std::vector<std::string> fields;
    std::string out;
    int pos = 0;
    // The static form reports the end by returning false, so an empty field can be told from the
    // end. Empty fields in the middle and after a last separator are returned once.
    while (CStr::Token(out, pos, "a,,b", ','))
        fields.push_back(out);
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "", "b"}));

    fields.clear();
    pos = 0;
    while (CStr::Tokenize(out, pos, "a,", ','))
        fields.push_back(out);
    EXPECT_EQ(fields, (std::vector<std::string>{"a", ""}));

    out = "kept";
    // A negative position or a null text gives false and leaves both output arguments untouched,
    // where the member function throws.
    pos = -3;
    EXPECT_FALSE(CStr::Token(out, pos, "abc", ','));
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(pos, -3);
    EXPECT_FALSE(CStr::Token(out, pos, nullptr, ','));

    pos = 0;
    EXPECT_STREQ(CStr::StrToken("$GPGGA,123", ',', pos), "$GPGGA");
    EXPECT_STREQ(CStr::StrToken("$GPGGA,123", ',', pos), "123");
    EXPECT_STREQ(CStr::StrToken("$GPGGA,123", ',', pos), "123"); // past the end: unchanged
    // The text has 10 characters, so 11 again means one past the end. The repeated call returns
    // the last token and not null, so only the position shows that nothing is left.
    EXPECT_EQ(pos, 11);
}

TEST(CStrTest, CompareNoCase) {
    // The result is the difference of the first letters that differ, without regard to case: -1
    // for c and D, 25 for Z and a. When one text ends first the result is -1 or 1.
    EXPECT_EQ(CStr::CompareNoCase("abc", "ABD"), 'C' - 'D');
    EXPECT_EQ(CStr::CompareNoCase("ab", "AB"), 0);
    EXPECT_EQ(CStr::CompareNoCase("a", "ab"), -1);
    EXPECT_EQ(CStr::CompareNoCase("ab", "a"), 1);
    EXPECT_EQ(CStr::CompareNoCase("Z", "a"), 'Z' - 'A');
    EXPECT_EQ(CStr("Line").CompareNoCase("LINE"), 0);
}

TEST(CStrTest, TrimAndHeapCopy) {
    EXPECT_EQ(CStr::Trim(" \t x y \r\n", " \t\r\n"), "x y");
    EXPECT_EQ(CStr::TrimLeft("--x--", "-"), "x--");
    EXPECT_EQ(CStr::TrimRight("--x--", "-"), "--x");
    EXPECT_EQ(CStr::Trim("----", "-"), "");
    char* copy = CStr::MallocCharArray("heap");
    EXPECT_STREQ(copy, "heap");
    // The copy belongs to the caller and comes from malloc, so it must be released with free and
    // not delete.
    std::free(copy);
}

TEST(CStrTest, NumberMembers) {
    // The first flag allows a minus sign, the second a decimal point. An empty text counts as
    // numeric.
    EXPECT_TRUE(CStr("").IsNumeric(false, false));
    EXPECT_TRUE(CStr("-1.5").IsNumeric(true, true));
    EXPECT_FALSE(CStr("-1.5").IsNumeric(false, true));
    EXPECT_FALSE(CStr("1.5").IsNumeric(true, false));
    double real = 0;
    // White space around the number is ignored, line ends included.
    EXPECT_TRUE(CStr(" 3.25\r\n").Real(false, true, &real));
    EXPECT_EQ(real, 3.25);
    int whole = 0;
    EXPECT_TRUE(CStr("-17").Whole(true, false, &whole));
    EXPECT_EQ(whole, -17);
    // Leading zeros are refused, so a padded number does not count as a whole number.
    EXPECT_FALSE(CStr("007").Whole(false, false, &whole));
}

} // namespace
