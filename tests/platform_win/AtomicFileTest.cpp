#include "platform/win/AtomicFile.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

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
            EXPECT_EQ(Bytes(path), "old");
            if (commit) {
                EXPECT_EQ(file.Commit(), 0);
            }
        }
        EXPECT_EQ(Bytes(path), commit ? "new" : "old");
        EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
        EXPECT_EQ(Names(folder.dir()), std::set<std::string>{"volume.hdf"});
    }
}

// For a writer that records the name it writes under: a hidden name as long as the file's where
// the file's name has two characters or more.
TEST(AtomicFile, ANameAsLongAsTheFilesIsHiddenAndNew) {
    TempFolder folder;
    for (const std::string name : {"volume.hdf", "ab", "a"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.Write(name, "old");
        AtomicFile file(path, true);
        ASSERT_EQ(file.Error(), 0);
        const std::string part = fs::path(file.Path()).filename().string();
        EXPECT_EQ(part[0], '.');
        if (name.size() >= 2)
            EXPECT_EQ(part.size(), name.size());
        else
            EXPECT_TRUE(part.starts_with(".a.")) << part;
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
    EXPECT_EQ(Bytes(path), "old");
    EXPECT_EQ(Names(folder.dir()), std::set<std::string>{"site.csv"});
}

} // namespace
