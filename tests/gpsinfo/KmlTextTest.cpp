/*
 * Covers the two helpers for writing KML: KmlText turns a byte string into escaped UTF-8, and
 * KmlPrintf writes formatted text with CR LF line ends. The first is checked by a table of
 * strings, the second by reading the written file back byte for byte.
 */
#include "karvel/GPSINFO/KmlText.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(KmlText, EscapedAndInUtf8) {
    // Valid UTF-8 passes unchanged; otherwise the bytes are converted one at a time. The overlong
    // pair C0 AF is not valid, so it becomes two characters. A byte without a character becomes
    // U+FFFD.
    struct Case {
        const char* name;
        std::string in, out;
    } cases[] = {
        {"markup", "A & B <1> \"q\" 'a'", "A &amp; B &lt;1&gt; &quot;q&quot; &apos;a&apos;"},
        {"latin1 degree", "10\xB0 N", "10\xC2\xB0 N"},
        {"latin1 euro and e acute", "\x80 caf\xE9", "\xE2\x82\xAC caf\xC3\xA9"},
        {"unassigned latin1 byte", "a\x81", "a\xEF\xBF\xBD"},
        {"utf8 kept", "10\xC2\xB0 caf\xC3\xA9", "10\xC2\xB0 caf\xC3\xA9"},
        {"controls dropped", std::string("a\x01\tb\nc\x1F", 7), "a\tb\nc"},
        {"overlong utf8 is latin1", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KmlText(c.in), c.out);
    }
}

TEST(KmlPrintf, LineFeedsBecomeCrLfAndCountOnce) {
    TempFolder folder;
    const std::string path = (folder.dir() / "a.kml").string();
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(KmlPrintf(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"), 39);
    // The result counts the text before line feeds are widened: 11 characters here, though 13
    // bytes reach the file.
    EXPECT_EQ(KmlPrintf(file, "\n\t<n>%d</n>\n", 7), 11);
    // Closing flushes the buffer; read earlier, the file could still be short.
    std::fclose(file);
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n\t<n>7</n>\r\n");
}

} // namespace
