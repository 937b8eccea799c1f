/*
 * Takes SetAsideFile through its life in a temporary folder: construction moves the earlier file
 * out of the way, the test writes at Path(), and Keep or destruction settles which contents
 * remain. A table runs the combinations of earlier file, writing and keeping, and a separate test
 * covers a file that may not be replaced.
 */
#include "platform/win/SetAsideFile.h"
#include "common/FileBytes.h"
#include "common/FolderNames.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// A writer in place: the earlier file is back unless the new one is kept, which takes the earlier
// one's permission bits; with no earlier file a new one that is not kept goes. Nothing else stays.
TEST(SetAsideFile, TheEarlierFileComesBackUnlessTheNewOneIsKept) {
    struct Case {
        const char* name;
        bool earlier;
        bool keep;
        bool written;
        const char* after; // nullptr: no file
    };
    const Case cases[] = {
        {"kept over an earlier file", true, true, true, "new"},
        {"given up over an earlier file", true, false, true, "old"},
        {"given up before writing", true, false, false, "old"},
        {"kept without an earlier file", false, true, true, "new"},
        {"given up without an earlier file", false, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path path = folder.dir() / "volume.hdf";
        if (c.earlier) {
            folder.Write("volume.hdf", "old");
            ::chmod(path.c_str(), 0640);
        }
        {
            // The inner block ends the object's life before the folder is examined, since without
            // Keep the earlier file returns only on destruction.
            SetAsideFile earlier(path.string());
            ASSERT_EQ(earlier.Error(), 0);
            EXPECT_FALSE(fs::exists(earlier.Path()));
            if (c.written)
                std::ofstream(earlier.Path(), std::ios::binary | std::ios::trunc) << "new";
            if (c.keep) {
                // Keep gives 0 on success and an errno value otherwise, as the read-only test
                // shows with EACCES.
                EXPECT_EQ(earlier.Keep(), 0);
            }
        }
        if (!c.after) {
            EXPECT_TRUE(FolderNames(folder.dir()).empty());
            continue;
        }
        EXPECT_EQ(FileBytes(path), c.after);
        // Comparing the full set of names also shows that no set-aside copy is left behind.
        EXPECT_EQ(FolderNames(folder.dir()), std::set<std::string>{"volume.hdf"});
        if (c.earlier) {
            // A newly created file would have 0644 under a umask of 022, so 0640 shows the bits
            // were carried over.
            EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
        }
    }
}

TEST(SetAsideFile, AReadOnlyFileIsNotSetAsideAndStays) {
    TempFolder folder;
    const std::string path = folder.Write("volume.hdf", "old");
    ::chmod(path.c_str(), 0444);
    {
        // Construction reports the refusal through Error() instead of throwing, and Keep repeats
        // it.
        SetAsideFile earlier(path);
        EXPECT_EQ(earlier.Error(), EACCES);
        EXPECT_EQ(earlier.Keep(), EACCES);
    }
    EXPECT_EQ(FileBytes(path), "old");
    EXPECT_EQ(FolderNames(folder.dir()), std::set<std::string>{"volume.hdf"});
}

} // namespace
