#include "platform/win/AtomicFile.h"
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

// A writer that opens the file by name: the old file changes only when the new one is committed,
// takes the new bytes with the old permission bits, and nothing else is left either way.
TEST(AtomicFile, AWriterByNameReplacesTheFileOnlyWhenCommitted) {
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "given up");
        TempFolder folder;
        const std::string path = folder.Write("volume.hdf", "old");
        ::chmod(path.c_str(), 0640);
        {
            AtomicFile file(path);
            ASSERT_EQ(file.Error(), 0);
            EXPECT_EQ(fs::path(file.Path()).parent_path(), fs::canonical(folder.dir()));
            std::ofstream(file.Path(), std::ios::binary | std::ios::trunc) << "new";
            EXPECT_EQ(FileBytes(path), "old");
            if (commit) {
                EXPECT_EQ(file.Commit(), 0);
            }
        }
        EXPECT_EQ(FileBytes(path), commit ? "new" : "old");
        EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
        EXPECT_EQ(FolderNames(folder.dir()), std::set<std::string>{"volume.hdf"});
    }
}

TEST(AtomicFile, AReadOnlyFileIsNotReplacedAndNothingIsMade) {
    TempFolder folder;
    const std::string path = folder.Write("site.csv", "old");
    ::chmod(path.c_str(), 0444);
    AtomicFile file(path);
    EXPECT_EQ(file.Error(), EACCES);
    EXPECT_TRUE(file.Path().empty());
    EXPECT_EQ(file.Commit(), EACCES);
    EXPECT_EQ(FileBytes(path), "old");
    EXPECT_EQ(FolderNames(folder.dir()), std::set<std::string>{"site.csv"});
}

} // namespace
