/*
 * Checks the helpers that set, query and delete text values under the editor's registry key, and
 * the one that turns the last system error into text. Queries look at the user's values first and
 * then at the machine's, so some tests go past the helpers and use the registry functions directly
 * to prepare or inspect a key. The fixture's temporary home is created anew for each test.
 */
#include "common/TempHome.h"

#include "karvel/runtime/RegistryValues.h"

#include "platform/win/MessageBoxProvider.h"
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class RegistryValuesTest : public ::testing::Test {
protected:
    // Stores the characters without their terminating zero, so a query has to end the string
    // itself.
    static bool Set(const char* name, const char* text) {
        return RegistrySetValue(kEditorRegistryKey, name, reinterpret_cast<const BYTE*>(text),
                                static_cast<DWORD>(std::strlen(text)));
    }
    // The string starts as "stale", so an empty result must come from the query and cannot be left
    // over from an untouched argument.
    static CString Query(const char* name, int size = 260) {
        CString out("stale");
        return RegistryQueryValue(out, kEditorRegistryKey, name, size);
    }

    TempHome home;
};

} // namespace

TEST_F(RegistryValuesTest, EditorValuesRoundTripAndSurviveInTheStore) {
    EXPECT_TRUE(Set(kEditorNewFileValue, "x"));
    EXPECT_STREQ(Query(kEditorNewFileValue), "x");
    EXPECT_TRUE(RegistryDeleteValue(kEditorRegistryKey, kEditorNewFileValue));
    // The value is already gone, so a second delete reports failure.
    EXPECT_FALSE(RegistryDeleteValue(kEditorRegistryKey, kEditorNewFileValue));
    EXPECT_STREQ(Query(kEditorNewFileValue), "");

    // The key made by the first write is kept: a later program run still finds the path.
    EXPECT_TRUE(Set(kEditorPathValue, "/opt/qsf/QSF_Edit"));
    HKEY key = nullptr;
    // RegOpenKeyEx never creates a key, so success proves that it exists. The path is spelled out
    // to pin down where the values lie.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\Korvane, Inc.", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_STREQ(Query(kEditorPathValue), "/opt/qsf/QSF_Edit");
}

TEST_F(RegistryValuesTest, OverLongEmptyAndMissingValuesReadAsEmpty) {
    ASSERT_TRUE(Set(kEditorLastSaveValue, "0123456789"));
    // The stored text is ten bytes long. A size of 10 is enough because no room for a terminator
    // is counted; 9 gives an empty string, not the first nine characters, and so do zero and
    // negative sizes.
    struct Case {
        int size;
        const char* expected;
    } cases[] = {{9, ""}, {10, "0123456789"}, {260, "0123456789"}, {0, ""}, {-1, ""}};
    for (const Case& c : cases)
        EXPECT_STREQ(Query(kEditorLastSaveValue, c.size), c.expected) << c.size;
    ASSERT_TRUE(Set("EMPTY", ""));
    EXPECT_STREQ(Query("EMPTY"), "");
    EXPECT_STREQ(Query("MISSING"), "");
}

TEST_F(RegistryValuesTest, MachineValueIsReadWhenTheUserHasNone) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Korvane, Inc.", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const char machine[] = "/usr/lib/qsf/QSF_Edit";
    // Here sizeof counts the terminating zero, 22 bytes for 21 characters, unlike Set. Both forms
    // must read back as the same text.
    ASSERT_EQ(RegSetValueEx(key, kEditorPathValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(machine),
                            sizeof machine),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_STREQ(Query(kEditorPathValue), machine);
    // Once the user has a value it hides the machine's.
    ASSERT_TRUE(Set(kEditorPathValue, "/home/u/QSF_Edit"));
    EXPECT_STREQ(Query(kEditorPathValue), "/home/u/QSF_Edit");
}

TEST_F(RegistryValuesTest, SystemErrorTextOfTheLastFailure) {
    std::string shown;
    MessageBoxProvider::Install([&](HWND, const char* text, const char* caption, UINT type) {
        shown = std::string(caption) + "|" + text + "|" + std::to_string(type);
        return IDOK;
    });
    // The failed delete leaves the error code that the following calls translate.
    EXPECT_FALSE(RegistryDeleteValue(kEditorRegistryKey, "MISSING"));
    CString text;
    EXPECT_STREQ(GetSystemErrorText(text, false), "The system cannot find the file specified.");
    EXPECT_TRUE(shown.empty());
    // The same error is still there, so fetching the text did not reset it. With true the text is
    // also shown in a message box.
    GetSystemErrorText(text, true);
    EXPECT_EQ(shown, "Registry Error|The system cannot find the file specified.|64");
    // A code without a known text gives an empty string.
    SetLastError(999999);
    EXPECT_STREQ(GetSystemErrorText(text, false), "");
    // The callback refers to the local string shown, so it must be removed before the test
    // returns.
    MessageBoxProvider::Install(nullptr);
}
