/*
 * Checks the registry calls over a store kept in files below a temporary home, with one file for
 * the user root and one for the machine root. The fixture's Set and Get open a key, move one value
 * and close the key again, so a value read back has gone through the store and not through a
 * handle left open. The last test reaches the same user tree from above, through the application's
 * profile calls.
 */
#include "common/TempHome.h"

#include "platform/win/CWinAppBase.h"
#include "platform/win/Registry.h"
#include "platform/win/RegistryStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

class RegistryTest : public ::testing::Test {
protected:
    // Returns the first error met. The size passed leaves out a terminator, so exactly the bytes
    // of data are stored, inner NULs included.
    static LSTATUS Set(HKEY root, const char* path, const char* name, const std::string& data) {
        HKEY key = nullptr;
        LSTATUS rc = RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                    &key, nullptr);
        if (rc != ERROR_SUCCESS)
            return rc;
        rc = RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.data()),
                           static_cast<DWORD>(data.size()));
        RegCloseKey(key);
        return rc;
    }
    // room is the buffer size in bytes offered to the query. If the key cannot be opened, out
    // keeps its old content; if only the query fails, it is emptied.
    static LSTATUS Get(HKEY root, const char* path, const char* name, std::string& out, DWORD room = 260) {
        HKEY key = nullptr;
        LSTATUS rc = RegOpenKeyEx(root, path, 0, KEY_READ, &key);
        if (rc != ERROR_SUCCESS)
            return rc;
        std::string buffer(room, '\0');
        // Goes in as the room available and comes back as the number of bytes stored, which is
        // where the buffer is cut.
        DWORD size = room;
        rc = RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size);
        RegCloseKey(key);
        out = rc == ERROR_SUCCESS ? buffer.substr(0, size) : std::string();
        return rc;
    }

    TempHome home;
};

} // namespace

TEST_F(RegistryTest, ValuesPersistInTheUserStoreAndNamesIgnoreCase) {
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "SOFTWARE\\Korvane, Inc.", "QSFVIEW_PATH", "/opt/edit"), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::exists(home.Root() + "/config/karvel/registry/user.reg"));
    std::string value;
    // Neither the case of the names nor a backslash at the end of the path matters.
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "software\\KORVANE, INC.\\", "qsfview_path", value), ERROR_SUCCESS);
    EXPECT_EQ(value, "/opt/edit");
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "SOFTWARE\\Other", "QSFVIEW_PATH", value), ERROR_FILE_NOT_FOUND);
    // The code is also left as the last error, not only returned.
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, OverLongValueReportsMoreData) {
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "SOFTWARE\\K", "V", "0123456789"), ERROR_SUCCESS);
    std::string value;
    // The value has ten bytes, so nine are one too few, while ten are enough because no terminator
    // was stored.
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "SOFTWARE\\K", "V", value, 9), ERROR_MORE_DATA);
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "SOFTWARE\\K", "V", value, 10), ERROR_SUCCESS);
    EXPECT_EQ(value, "0123456789");
}

TEST_F(RegistryTest, AnyBytesRoundTripThroughTheTextStore) {
    // The NUL is added separately, since inside the literal it would end the text early. Quotes,
    // backslashes, line feeds and "]" are the characters most likely to upset a text format.
    const std::string awkward =
        std::string("quote\" back\\slash\nnew line \x01 tab\t ü ") + std::string(1, '\0') + "]";
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "SOFTWARE\\A\\\"B]", "name=\"x\"", awkward), ERROR_SUCCESS);
    std::string value;
    ASSERT_EQ(Get(HKEY_CURRENT_USER, "SOFTWARE\\A\\\"B]", "name=\"x\"", value), ERROR_SUCCESS);
    EXPECT_EQ(value, awkward);
}

TEST_F(RegistryTest, DeleteValueAndMachineStore) {
    ASSERT_EQ(Set(HKEY_CURRENT_USER, "SOFTWARE\\K", "V", "x"), ERROR_SUCCESS);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\K", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(key, "v"), ERROR_SUCCESS);
    // The first call, in lower case, already removed "V", so the same open key now reports it
    // missing.
    EXPECT_EQ(RegDeleteValue(key, "v"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);

    ASSERT_EQ(Set(HKEY_LOCAL_MACHINE, "SOFTWARE\\K", "M", "machine"), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::exists(home.Root() + "/machine/karvel/registry/machine.reg"));
    std::string value;
    // Both roots have a key of this path, but a value in one does not show through the other.
    EXPECT_EQ(Get(HKEY_CURRENT_USER, "SOFTWARE\\K", "M", value), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Get(HKEY_LOCAL_MACHINE, "SOFTWARE\\K", "M", value), ERROR_SUCCESS);
    EXPECT_EQ(value, "machine");
}

TEST_F(RegistryTest, ConcurrentWritersLoseNothing) {
    // Four threads write 20 values each, v0_0 to v3_19, so 80 different names must be there at the
    // end.
    constexpr int kThreads = 4, kWrites = 20;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < kWrites; ++i) {
                const std::string name = "v" + std::to_string(t) + "_" + std::to_string(i);
                // The result is not looked at here; a write that failed or was overwritten by
                // another thread shows up as a missing value in the count below.
                Set(HKEY_CURRENT_USER, "SOFTWARE\\Shared", name.c_str(), name);
            }
        });
    }
    // The store is read only after the last writer has finished.
    for (auto& w : writers)
        w.join();
    RegistryStore::Tree tree;
    ASSERT_EQ(RegistryStore::Read(RegistryStore::Hive::CurrentUser, tree), ERROR_SUCCESS);
    RegistryStore::Key* key = RegistryStore::FindKey(tree, "SOFTWARE\\Shared");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->values.size(), static_cast<size_t>(kThreads * kWrites));
}

TEST_F(RegistryTest, ApplicationProfileLivesUnderTheRegistryKey) {
    CWinAppBase app("Karvel");
    EXPECT_EQ(CWinAppBase::Current(), &app);
    // Must come before the profile calls, as it names the key under which the application's
    // sections are kept.
    app.SetRegistryKey("Local AppWizard-Generated Applications");
    EXPECT_EQ(app.GetProfileInt("APPCLK", "Ver(1)", 7), 7u);
    EXPECT_TRUE(app.WriteProfileInt("APPCLK", "Ver(1)", 42));
    EXPECT_EQ(app.GetProfileInt("appclk", "ver(1)", 7), 42u);
    EXPECT_STREQ(app.GetProfileString("APPCLKSTATS", "Ver(1)", "dflt"), "dflt");
    EXPECT_TRUE(app.WriteProfileString("APPCLKSTATS", "Ver(1)", "2, 5, 500, 1, 0"));
    EXPECT_STREQ(app.GetProfileString("APPCLKSTATS", "Ver(1)"), "2, 5, 500, 1, 0");
    // A null value deletes the entry, so the next read gives its default.
    EXPECT_TRUE(app.WriteProfileString("APPCLKSTATS", "Ver(1)", nullptr));
    EXPECT_STREQ(app.GetProfileString("APPCLKSTATS", "Ver(1)", "gone"), "gone");

    std::string value;
    HKEY key = nullptr;
    // The path is "Software", the registry key, the application's name and then the section.
    // Opening it shows that the profile calls wrote there.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER,
                           "Software\\Local AppWizard-Generated Applications\\Karvel\\APPCLK", 0, KEY_READ,
                           &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
}
