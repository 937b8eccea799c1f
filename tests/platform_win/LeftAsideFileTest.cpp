#include "platform/win/LeftAsideFile.h"
#include "platform/win/SetAsideFile.h"

#include "common/FileBytes.h"
#include "common/FolderNames.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A writer that dies while the earlier file is aside and half the new one written: what a killed
// export leaves.
void WriterDiesMidway(const fs::path& path) {
    const pid_t child = fork();
    if (child == 0) {
        SetAsideFile earlier(path.string());
        std::ofstream(earlier.Path(), std::ios::binary) << "half a";
        ::_exit(earlier.Error());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The earlier file a dead writer left aside is found and goes back under its name; one that a
// living writer holds, and hidden files that are not the writer's, are not found.
TEST(LeftAsideFile, TheFileADeadWriterLeftAsideIsFoundAndGoesBack) {
    TempFolder folder;
    const fs::path path = folder.dir() / "volume.hdf";
    folder.Write("volume.hdf", "earlier");
    // Hidden names of the user's own, and an aside of another type.
    folder.Write(".volume.hdf", "mine");
    folder.Write(".volume.hdf.abc", "mine");
    folder.Write(".volume.hdf.abc-ef", "mine");
    folder.Write(".grid.csv.Ab12Cd", "a part");
    ASSERT_NO_FATAL_FAILURE(WriterDiesMidway(path));
    EXPECT_EQ(FileBytes(path), "half a");

    const std::vector<LeftAsideFile> found = LeftAsideFile::In(folder.dir().string(), ".HDF");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].target, path.string());
    EXPECT_EQ(FileBytes(found[0].aside), "earlier");
    {
        // While a writer holds its earlier file aside, that one is not found.
        SetAsideFile writing(path.string());
        ASSERT_EQ(writing.Error(), 0);
        const std::vector<LeftAsideFile> held = LeftAsideFile::In(folder.dir().string(), ".hdf");
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(held[0].aside, found[0].aside);
    }
    EXPECT_EQ(found[0].PutBack(), 0);
    EXPECT_EQ(FileBytes(path), "earlier");
    EXPECT_TRUE(LeftAsideFile::In(folder.dir().string(), ".hdf").empty());
    EXPECT_EQ(FolderNames(folder.dir()),
              (std::set<std::string>{"volume.hdf", ".volume.hdf", ".volume.hdf.abc", ".volume.hdf.abc-ef",
                                     ".grid.csv.Ab12Cd"}));
}

} // namespace
