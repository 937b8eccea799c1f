/*
 * Checks the file name helpers of cfile with Windows rules: cleaning a name, splitting a path into
 * four parts and joining them again. Splitting and joining are tested as a round trip, so they
 * must agree on who supplies the separators and the dot. The last test covers parts that are
 * missing or too long for the fixed buffers.
 */
#include "ktq_utils/cfile.h"

#include <gtest/gtest.h>
#include <string>

using KTQ::cfile;

namespace {

TEST(CfileTest, SanitizeName) {
    struct Case {
        const char* name;
        bool allowDevices;
        const char* cleaned;
        bool result;
    };
    // Blanks at the ends are trimmed first, so "\tnul\r\n" is still recognised as a device.
    // Forbidden and control characters then become underscores, one for one. A device name is
    // matched as a whole and without regard to case, so "con.txt" passes, and so does "com0".
    const Case cases[] = {
        {" a:b?.txt ", false, "a_b_.txt", true},
        {"COM3", false, "COM3", false},
        {"lpt1", false, "lpt1", false},
        {"Aux", false, "Aux", false},
        {"com0", false, "com0", true},
        {"COM3", true, "COM3", true},
        {"lpt1", true, "lpt1", true},
        {"Aux", true, "Aux", true},
        {"com0", true, "com0", true},
        {"\tnul\r\n", false, "nul", false},
        {"con.txt", false, "con.txt", true},
        {"a<b>c|d*e\"f\\g/h", false, "a_b_c_d_e_f_g_h", true},
        {"tab\there\x1f", false, "tab_here_", true},
        {"", false, "", true},
    };
    for (const Case& c : cases) {
        std::string name = c.name;
        EXPECT_EQ(cfile::SanitizeName(name, c.allowDevices), c.result) << c.name;
        // The name is cleaned even when the result is false.
        EXPECT_EQ(name, c.cleaned) << c.name;
    }
}

// The parts come without their joints: no dot in the extension, and no closing separator in the
// folder unless it is the root.
struct SplitCase {
    const char* path;
    const char* drive;
    const char* dir;
    const char* name;
    const char* ext;
    const char* merged; // null: the path itself
};

TEST(CfileTest, SplitAndMergeRoundTrip) {
    // Only the last dot of the file name splits off an extension, so "line.v2.DT1" keeps "line.v2"
    // and a dot in a folder name does not count. Joining puts in a backslash, so the path with
    // forward slashes does not come back unchanged.
    const SplitCase cases[] = {
        {"C:\\data\\line.DT1", "C:", "\\data", "line", "DT1", nullptr},
        {"C:\\line.DT1", "C:", "\\", "line", "DT1", nullptr},
        {"data\\sub\\line.DT1", "", "data\\sub", "line", "DT1", nullptr},
        {"data/sub/line.v2.DT1", "", "data/sub", "line.v2", "DT1", "data/sub\\line.v2.DT1"},
        {"line", "", "", "line", "", nullptr},
        {"D:line.DT1", "D:", "", "line", "DT1", nullptr},
        {"\\dir.x\\file", "", "\\dir.x", "file", "", nullptr},
    };
    cfile files;
    for (const SplitCase& c : cases) {
        // fnsplit is given no sizes, so the buffers must have the lengths that cfile sets.
        char drive[cfile::MaxDrive], dir[cfile::MaxPart], name[cfile::MaxPart], ext[cfile::MaxPart];
        cfile::fnsplit(c.path, drive, dir, name, ext);
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
        char merged[cfile::MaxPart];
        files.fnmerge(merged, drive, dir, name, ext);
        EXPECT_STREQ(merged, c.merged ? c.merged : c.path) << c.path;
    }
}

TEST(CfileTest, MergeParts) {
    cfile files;
    char path[cfile::MaxPart];
    files.fnmerge(path, "C:", "\\data", "line", "DT1");
    EXPECT_STREQ(path, "C:\\data\\line.DT1");
    // A separator or dot that a part already has is not doubled.
    files.fnmerge(path, "C:", "\\data\\", "line", ".DT1");
    EXPECT_STREQ(path, "C:\\data\\line.DT1");
    // A drive without its colon is left out, and null parts are skipped together with their
    // separators.
    files.fnmerge(path, "X", nullptr, "line", nullptr);
    EXPECT_STREQ(path, "line");
    const std::string longName(400, 'n');
    files.fnmerge(path, "C:", "\\data", longName.c_str(), "DT1");
    // A path that is too long is cut to fill the buffer, with one place kept for the closing NUL.
    EXPECT_EQ(std::string(path).size(), size_t(cfile::MaxPart - 1));

    char drive[cfile::MaxDrive], dir[cfile::MaxPart], name[cfile::MaxPart], ext[cfile::MaxPart];
    const std::string longPath = "C:\\" + std::string(500, 'd') + "\\file.x";
    cfile::fnsplit(longPath.c_str(), drive, dir, name, ext);
    EXPECT_STREQ(drive, "C:");
    // Only the first 259 characters are read: the separator and 256 letters after the drive.
    EXPECT_STREQ(dir, "\\");
    // The part that is read has no further separator or dot, so the letters of the folder end up
    // as the name and the extension is empty.
    EXPECT_EQ(std::string(name), std::string(256, 'd'));
    EXPECT_STREQ(ext, "");
}

} // namespace
