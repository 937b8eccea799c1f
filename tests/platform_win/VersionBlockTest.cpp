/*
 * Compiles a textual version description into a binary block and reads it back with the Win32
 * version queries. One test follows a full description through the fixed info, the translation
 * list and the named strings; the other checks that files and descriptions without version data
 * yield nothing.
 */
#include "platform/win/VersionBlock.h"
#include "platform/win/LastError.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A value's text runs from the first equals sign to the end of the line, so later equals signs and
// commas belong to it. Numbers may be decimal or hexadecimal.
const char* kDescription = R"(# test block
FILEVERSION 1,2,3,4
PRODUCTVERSION 5,6,7,8
FILEOS 0x40004
TRANSLATION 0x0409,1200
TRANSLATION 0x0407, 0x04E4
VALUE 040904b0 ProductVersion=5, 6, 7, 8
VALUE 040904b0 Software DIP=with = sign
VALUE 040704e4 ProductName=Produkt
)";

} // namespace

TEST(VersionBlock, AnswersFixedInfoTranslationsAndStrings) {
    const std::string block = VersionBlock::Compile(kDescription);
    ASSERT_FALSE(block.empty());
    void* value = nullptr;
    UINT length = 0;

    ASSERT_TRUE(VerQueryValue(block.data(), "\\", &value, &length));
    // VS_FIXEDFILEINFO is thirteen DWORDs, 52 bytes.
    ASSERT_EQ(length, 52u);
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, value, sizeof fixed);
    EXPECT_EQ(fixed.dwSignature, VS_FFI_SIGNATURE);
    // Each DWORD packs two 16-bit parts, the more significant first: 1 and 2 give 0x00010002.
    EXPECT_EQ(fixed.dwFileVersionMS, 0x00010002u);
    EXPECT_EQ(fixed.dwFileVersionLS, 0x00030004u);
    EXPECT_EQ(fixed.dwProductVersionMS, 0x00050006u);
    EXPECT_EQ(fixed.dwFileOS, 0x40004u);

    ASSERT_TRUE(VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 8u);
    DWORD entries[2];
    std::memcpy(entries, value, sizeof entries);
    // The language is in the low word and the code page in the high one; decimal 1200 is 0x04B0.
    EXPECT_EQ(entries[0], 0x04B00409u);
    EXPECT_EQ(entries[1], 0x04E40407u);

    // Lookup ignores case, and a path that stops at the table or names an absent string finds
    // nothing.
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"\\StringFileInfo\\040904b0\\ProductVersion", "5, 6, 7, 8"},
        {"\\stringfileinfo\\040904B0\\software dip", "with = sign"},
        {"\\StringFileInfo\\040704e4\\ProductName", "Produkt"},
        {"\\StringFileInfo\\040904b0\\ProductName", nullptr},
        {"\\StringFileInfo\\040904b0\\", nullptr},
        {"\\StringFileInfo\\040904b0", nullptr},
    };
    for (const Case& c : cases) {
        const bool found = VerQueryValue(block.data(), c.path, &value, &length);
        EXPECT_EQ(found, c.expected != nullptr) << c.path;
        if (found && c.expected) {
            EXPECT_STREQ(static_cast<const char*>(value), c.expected) << c.path;
        }
    }
}

TEST(VersionBlock, FilesWithoutABlockHaveNone) {
    // Starts at 1 so that the check below proves a zero was written.
    DWORD handle = 1;
    EXPECT_EQ(GetFileVersionInfoSize("/bin/true", &handle), 0u);
    EXPECT_EQ(handle, 0u);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
    EXPECT_EQ(GetFileVersionInfoSize("/etc/hostname", nullptr), 0u);
    EXPECT_EQ(GetFileVersionInfoSize("/no/such/file", nullptr), 0u);
    EXPECT_TRUE(VersionBlock::Compile("# nothing\n").empty());
}
