/*
 * Writes small DT1 files into temporary folders and checks them in two stages. CDt1File::CheckSize
 * compares a file's size with the project's counts, and CheckHeaders compares the sample count in
 * headers that BrixLoadFile has already read into a block. Records makes the bytes, which the
 * tests then cut, lengthen or alter.
 */
#include "karvel/data/Dt1File.h"
#include "karvel/data/BrixFileData.h"

#include "common/FieldProject.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// `traces` records of `samples` samples whose headers name `named` samples.
std::string Records(int traces, int samples, float named) {
    std::string bytes;
    for (int t = 0; t < traces; ++t) {
        std::string header(CDt1File::kHeaderBytes, '\0');
        // The sample count is stored as a float at byte 8 of the header.
        std::memcpy(header.data() + 8, &named, sizeof named);
        // A sample takes 2 bytes, so 64 of them after the 128-byte header make a record of 256
        // bytes, and 31 records make 7936.
        bytes += header + std::string(2 * std::size_t(samples), '\x01');
    }
    return bytes;
}

TEST(Dt1File, TheProjectsCountsMustFitTheFile) {
    TempFolder folder;
    const std::string exact = folder.Write("EXACT.DT1", Records(31, 64, 64.0f));
    const std::string shortOne = folder.Write("SHORT.DT1", Records(31, 64, 64.0f).substr(1));
    // 4 GiB past the end, as a hole: no disk space taken.
    const std::string huge = folder.Write("HUGE.DT1", Records(31, 64, 64.0f));
    // Growing by exactly 2^32 keeps the low 32 bits of the size at 7936, so a size cut to 32 bits
    // would look exact.
    ASSERT_EQ(truncate(huge.c_str(), off_t(fs::file_size(huge)) + (off_t{1} << 32)), 0);
    const std::string pipe = (folder.dir() / "PIPE.DT1").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        const char* what;
        std::string path;
        int samples;
        int traces;
        const char* reason; // empty: accepted
    } cases[] = {
        {"exact", exact, 64, 31, ""},
        {"one byte short", shortOne, 64, 31,
         "7935 bytes, fewer than the 31 traces of 256 bytes the project names"},
        {"the project's trace count far too large", exact, 64, 100000000,
         "7936 bytes, fewer than the 100000000 traces of 256 bytes the project names"},
        {"4 GiB longer than declared", huge, 64, 31,
         "4294975232 bytes, more than the 31 traces of 256 bytes the project names"},
        {"a pipe", pipe, 64, 31, "not a regular file"},
        {"a folder", folder.dir().string(), 64, 31, nullptr},
        {"missing", (folder.dir() / "NONE.DT1").string(), 64, 31, "no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string reason = CDt1File::CheckSize(c.path.c_str(), c.samples, c.traces).GetString();
        if (c.reason)
            EXPECT_EQ(reason, c.reason);
        else
            EXPECT_EQ(reason, "not a regular file");
    }
}

TEST(Dt1File, TheReaderNeverWaitsOnAPipeNorTakesALongerFileAsExact) {
    TempFolder folder;
    const std::string pipe = (folder.dir() / "PIPE.DT1").string();
    // Nothing opens the other end, so a blocking open of this pipe would hang the test instead of
    // failing it.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = folder.Write("HUGE.DT1", Records(2, 4, 4.0f));
    ASSERT_EQ(truncate(huge.c_str(), off_t(fs::file_size(huge)) + (off_t{1} << 32)), 0);
    BrixDataPtr block;
    BrixClear(&block);
    // Two traces of 68 two-byte elements: 64 cover the header and 4 the samples, which gives 136
    // bytes per trace.
    ASSERT_EQ(BrixAlloc(&block, 2, 64 + 4, 2, 1, 1), 1);
    EXPECT_LT(BrixLoadFile(&block, pipe.c_str(), 2 * 136, nullptr), 0);
    // A pipe named like a level's cache file is not written either.
    EXPECT_LT(BrixSaveFile(&block, pipe.c_str(), 2 * 136), 0);
    EXPECT_TRUE(fs::is_fifo(pipe));
    // A positive result means the file is longer than the 272 bytes asked for; an exact fit gives
    // 0 and a failure a negative value.
    EXPECT_GT(BrixLoadFile(&block, huge.c_str(), 2 * 136, nullptr), 0);
    BrixRelease(&block);
}

TEST(Dt1File, EveryTraceHeaderMustNameTheProjectsSampleCount) {
    TempFolder folder;
    std::string bytes = Records(5, 16, 16.0f);
    const float wrong = 15.0f;
    // Trace index 2 starts at byte 320, so its count lies at byte 328. The message expected below
    // counts from 1 and calls it trace 3.
    std::memcpy(bytes.data() + 2 * (128 + 32) + 8, &wrong, sizeof wrong);
    const std::string path = folder.Write("LINE.DT1", bytes);
    BrixDataPtr block;
    BrixClear(&block);
    ASSERT_EQ(BrixAllocRange(&block, 2, 0, 4, -64, 15, 0, 0, 1), 1);
    // Axis 0 runs over the 5 traces and axis 1 from -64 to 15, the negative indices covering the
    // header. These strides make each trace 160 consecutive bytes, as in the file.
    block.view.axis[0].stride = 128 + 32;
    block.view.axis[1].stride = 2;
    block.block->full = block.view;
    ASSERT_EQ(BrixSeek(&block, 0, -64, 0), 1);
    ASSERT_EQ(BrixLoadFile(&block, path.c_str(), int(bytes.size()), nullptr), 0);
    EXPECT_STREQ(CDt1File::CheckHeaders(block, 0, 1, 16), "");
    EXPECT_STREQ(CDt1File::CheckHeaders(block, 0, 4, 16), "trace 3 names 15 samples, the project 16");
    BrixRelease(&block);
}

TEST(Dt1File, TheFieldLinesPass) {
    for (const FieldProject::Line& line : FieldProject::Lines()) {
        SCOPED_TRACE(line.name);
        const fs::path path = fs::path(KARVEL_TEST_DATA_DIR) / "gpr-field" / line.grid / (line.name + ".DT1");
        EXPECT_STREQ(CDt1File::CheckSize(path.c_str(), line.samples, line.traces), "");
    }
}

} // namespace
