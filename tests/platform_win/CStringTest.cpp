/*
 * Pins down the string class by its results: splitting, cutting, searching, replacing, formatting,
 * trimming, comparing and raw buffer access. The tests build their own strings and share no state.
 * The splitting test goes through a helper that runs the Tokenize loop to its end, so that whole
 * token lists can be compared.
 */
#include "platform/win/CString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

std::vector<CString> TokensOf(const CString& text, const char* delimiters) {
    std::vector<CString> tokens;
    int pos = 0;
    // Tokenize moves pos on with each call and sets it to -1 when no token is left. The loop tests
    // pos and not the token: for "one" the first call returns the token, and only the second ends
    // the loop.
    for (CString t = text.Tokenize(delimiters, pos); pos != -1; t = text.Tokenize(delimiters, pos))
        tokens.push_back(t);
    return tokens;
}

} // namespace

TEST(CString, TokenizeSkipsEmptyFieldsAndEndsWithMinusOne) {
    // The delimiters are a set of characters, and a run of them counts as one break: ", " splits
    // "11, 5,,500,1" into four tokens. With no delimiters the whole text is a single token.
    struct Case {
        const char* text;
        const char* delimiters;
        std::vector<const char*> tokens;
    } cases[] = {
        {"11, 5,,500,1", ", ", {"11", "5", "500", "1"}},
        {",,a,,", ",", {"a"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"one", ",", {"one"}},
        {"a;b c", "; ", {"a", "b", "c"}},
        {"whole text", "", {"whole text"}},
    };
    for (const Case& c : cases) {
        const auto got = TokensOf(c.text, c.delimiters);
        ASSERT_EQ(got.size(), c.tokens.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_STREQ(got[i], c.tokens[i]) << c.text;
    }
}

TEST(CString, SubstringsClampTheirArguments) {
    const CString s("abcdef");
    EXPECT_STREQ(s.Left(2), "ab");
    EXPECT_STREQ(s.Left(99), "abcdef");
    EXPECT_STREQ(s.Left(-1), "");
    EXPECT_STREQ(s.Right(2), "ef");
    EXPECT_STREQ(s.Right(99), "abcdef");
    EXPECT_STREQ(s.Mid(4), "ef");
    EXPECT_STREQ(s.Mid(1, 2), "bc");
    EXPECT_STREQ(s.Mid(5, 10), "f");
    EXPECT_STREQ(s.Mid(10), "");
    // A negative start is raised to 0 without shortening the count, so two characters still come
    // back.
    EXPECT_STREQ(s.Mid(-3, 2), "ab");
}

TEST(CString, FindAndReplace) {
    CString s("a.b.c");
    EXPECT_EQ(s.Find('.'), 1);
    // The search begins at index 2, but the result counts from the start of the string.
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find("b.c"), 2);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.Find('.', 9), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    // Any character of the set matches: the 'b' at 2 comes before the 'c' at 4.
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    EXPECT_EQ(s.Replace(".", "\\\\"), 2);
    EXPECT_STREQ(s, "a\\\\b\\\\c");
    // The literal above stands for two backslashes, so the two replaced dots left four of them.
    EXPECT_EQ(s.Replace('\\', '/'), 4);
    EXPECT_EQ(s.Replace("", "x"), 0);
    CString r("aaa");
    // Inserted text is not searched again, otherwise replacing "a" with "aa" would not end.
    EXPECT_EQ(r.Replace("a", "aa"), 3);
    EXPECT_STREQ(r, "aaaaaa");
    EXPECT_EQ(r.Remove('a'), 6);
    EXPECT_TRUE(r.IsEmpty());
}

TEST(CString, FormatHandlesLongOutputAndAppends) {
    CString s;
    const std::string longText(5000, 'x');
    s.Format("%s|%d", longText.c_str(), 42);
    // 5000 letters, the bar and two digits make 5003.
    EXPECT_EQ(s.GetLength(), 5003);
    EXPECT_STREQ(s.Right(3), "|42");
    s.Format("%i", 11);
    s.AppendFormat(", %i, %i", 5, 500);
    EXPECT_STREQ(s, "11, 5, 500");
}

TEST(CString, CaseTrimAndCompare) {
    CString s("  MiXed\t\n");
    s.Trim();
    EXPECT_STREQ(s, "MiXed");
    EXPECT_STREQ(CString(s).MakeUpper(), "MIXED");
    EXPECT_STREQ(CString(s).MakeLower(), "mixed");
    EXPECT_STREQ(CString("xxaxx").Trim('x'), "a");
    EXPECT_STREQ(CString("xyaxy").TrimLeft("xy"), "axy");
    EXPECT_STREQ(CString("xyaxy").TrimRight("xy"), "xya");
    EXPECT_STREQ(CString("xxx").TrimRight('x'), "");
    EXPECT_EQ(CString("abc").CompareNoCase("ABD"), -1);
    EXPECT_EQ(CString("ab").CompareNoCase("AB"), 0);
    EXPECT_EQ(CString("b").Compare("a"), 1);
    EXPECT_TRUE(CString("a") == "a");
    EXPECT_TRUE(CString("a") != CString("b"));
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_STREQ(CString("a") + "b" + 'c' + CString("d"), "abcd");
}

TEST(CString, BufferAccessAndIndexErrors) {
    CString s;
    char* buf = s.GetBuffer(16);
    std::strcpy(buf, "hello");
    // Without a length, ReleaseBuffer takes the text up to the terminator that strcpy wrote.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 5);
    s.GetBuffer()[0] = 'j';
    // A given length cuts the text there, so "jello" becomes "jel".
    s.ReleaseBuffer(3);
    EXPECT_STREQ(s, "jel");
    EXPECT_EQ(s.GetAt(2), 'l');
    // Valid indexes are 0 to 2; the length itself is already out of range.
    EXPECT_THROW(s.GetAt(3), std::out_of_range);
    EXPECT_THROW(s.SetAt(-1, 'x'), std::out_of_range);
    s.Insert(0, "ab");
    // The insertion gave "abjel"; dropping two characters from index 1 leaves "ael".
    s.Delete(1, 2);
    EXPECT_STREQ(s, "ael");
    EXPECT_STREQ(CString('-', 3), "---");
    EXPECT_STREQ(CString(static_cast<const char*>(nullptr)), "");
}
