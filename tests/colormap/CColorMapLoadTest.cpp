/*
 * Tests which colour-map file Load opens, what it reports when it fails, and what the shipped maps
 * contain. Each test lays out files under the colour-map folder, calls Load, and checks the
 * colours and the file name the map reports. One-colour files carry a red mark, so a single
 * looked-up colour tells which file was read. Load returns 0 on success, -201 when no file could
 * be opened, -202 on a read error and -203 when the file holds no colours. Each failure must also
 * show exactly one message box.
 */
#include "ColorMapFolder.h"

#include "platform/win/CFileException.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class Load : public ColorMapFolder {
protected:
    // A one-colour file whose red component tells which file was read.
    void WriteMarked(const fs::path& path, int red) {
        // Marked files may lie in a subfolder, such as sub/deep.cmp, that doesn't exist yet.
        fs::create_directories(path.parent_path());
        char text[64];
        // Six decimals are enough for the mark to survive the round trip: 40 / 255 is written as
        // 0.156863, and times 255 that rounds to 40 again. The first line is the description and
        // gives no colour.
        std::snprintf(text, sizeof text, "marked\n%.6f,0,0\n", red / 255.0);
        Write(path, text);
    }
    CString FileName(const CColorMap& map) {
        CString name;
        map.GetFileName(name);
        return name;
    }
    // Loads expecting one exclamation box; returns the result and the box's text.
    int LoadFailing(CColorMap& map, const fs::path& path, std::string& text) {
        ScriptedMessageBoxes boxes;
        // The answer must be queued before Load, because the box opens and is answered inside that
        // call.
        boxes.Answer(IDOK);
        const int result = map.Load(path.c_str(), nullptr);
        // An ASSERT can't be used in a function that returns a value, so the empty case returns by
        // hand before the list is indexed. In that case text keeps what it held before.
        EXPECT_EQ(boxes.Shown().size(), 1u);
        if (boxes.Shown().empty())
            return result;
        EXPECT_EQ(boxes.Shown()[0].type, MB_ICONEXCLAMATION);
        text = boxes.Shown()[0].text;
        return result;
    }

    CColorMap map;
    // Ends the message for a read error. The message for a file without colours words its hint
    // differently and is spelled out in its own test.
    const std::string formatHint =
        "\n\nThe colour map file must have a description line followed by lines with "
        "red, green, and blue values seperated by commas, where values are on "
        "range 0 to 1 inclusive.";
};

TEST_F(Load, FindsFolderAndFileRegardlessOfCase) {
    WriteMarked(colmap / "Jet.CMP", 40);
    const fs::path asked = root / "COLMAP" / "jet.cmp";
    ASSERT_EQ(LoadQuietly(map, asked, "bone.cmp"), 0);
    EXPECT_EQ(*map.GetColor(0), RGB(40, 0, 0));
    // The map reports the path as it was asked for, jet.cmp, not the spelling Jet.CMP found on
    // disk.
    EXPECT_STREQ(FileName(map), asked.c_str());
}

struct FallbackCase {
    const char* name;
    std::vector<std::pair<const char*, int>> files; // under the colour-map folder, with marks
    const char* request;                            // under the program folder
    const char* defaultName;
    const char* opened; // under the program folder
    int red;
};

// If the requested file is missing but its folder exists, the default name is tried under COLMAP,
// or bone.cmp if no default is given. If that is missing too, the first .cmp entry directly in
// COLMAP is taken. A missing folder, or a request that names a folder, goes straight to that last
// step. Where the last step decides, the folder has just one matching file, so the result doesn't
// depend on directory order.
const FallbackCase fallbackCases[] = {
    {"asked file exists",
     {{"asked.cmp", 10}, {"bone.cmp", 20}},
     "Colmap/asked.cmp",
     nullptr,
     "Colmap/asked.cmp",
     10},
    {"missing file: default name",
     {{"sub/deep.cmp", 30}, {"only.cmp", 40}},
     "Colmap/gone.cmp",
     "sub/deep.cmp",
     "COLMAP/sub/deep.cmp",
     30},
    {"missing file, no default name: bone", {{"BONE.cmp", 50}}, "gone.cmp", nullptr, "COLMAP/bone.cmp", 50},
    {"missing default: first .cmp entry",
     {{"only.cmp", 60}, {"notes.txt", 0}, {"cmp", 0}},
     "gone.cmp",
     "missing.cmp",
     "COLMAP/only.cmp",
     60},
    {"missing folder skips the default",
     {{"sub/deep.cmp", 30}, {"only.cmp", 70}},
     "nowhere/gone.cmp",
     "sub/deep.cmp",
     "COLMAP/only.cmp",
     70},
    {"a folder asked for skips the default",
     {{"sub/deep.cmp", 30}, {"only.cmp", 80}},
     "Colmap",
     "sub/deep.cmp",
     "COLMAP/only.cmp",
     80},
};

TEST_F(Load, MissingFilesFallBackQuietly) {
    for (const auto& c : fallbackCases) {
        // Files left from the previous case could serve as a fallback and hide a wrong choice.
        fs::remove_all(colmap);
        fs::create_directory(colmap);
        for (const auto& [name, red] : c.files)
            WriteMarked(colmap / name, red);
        CColorMap fresh;
        ASSERT_EQ(LoadQuietly(fresh, root / c.request, c.defaultName), 0) << c.name;
        EXPECT_EQ(*fresh.GetColor(0), RGB(c.red, 0, 0)) << c.name;
        EXPECT_STREQ(FileName(fresh), (root / c.opened).c_str()) << c.name;
    }
}

TEST_F(Load, NoFileToOpenFails) {
    Write(colmap / "notes.txt", "not a colour map\n");
    fs::create_directory(colmap / "dir.cmp");
    // Opening a pipe would wait for a writer for ever.
    ASSERT_EQ(mkfifo((root / "pipe.cmp").c_str(), 0600), 0);
    // cause is the number expected in the message. withFolderEntry says whether dir.cmp, a folder
    // with a matching name, is there to be found as the fallback.
    const struct {
        const char* name;
        bool withFolderEntry;
        fs::path request;
        unsigned cause;
    } cases[] = {
        {"missing file", false, root / "gone.cmp", 2},
        {"missing folder", false, root / "nowhere" / "gone.cmp", 3},
        {"the only .cmp entry is a folder", true, root / "gone.cmp", 5},
        {"a pipe", false, root / "pipe.cmp", unsigned(CFileException::ErrnoToException(EINVAL))},
    };
    for (const auto& c : cases) {
        // Either branch works whatever the previous case left: remove accepts a missing entry, and
        // create_directory accepts an existing folder.
        if (!c.withFolderEntry)
            fs::remove(colmap / "dir.cmp");
        else
            fs::create_directory(colmap / "dir.cmp");
        std::string text;
        EXPECT_EQ(LoadFailing(map, c.request, text), -201) << c.name;
        // The message names the file asked for, even where the entry that failed to open was the
        // fallback dir.cmp.
        EXPECT_EQ(text, "An error occurred opening colour map file: \n" + c.request.string() +
                            "\nError = " + std::to_string(c.cause) + "\nOperation aborted.")
            << c.name;
        EXPECT_STREQ(FileName(map), "");
    }
}

TEST_F(Load, MissingColourMapFolderFails) {
    fs::remove_all(colmap);
    std::string text;
    EXPECT_EQ(LoadFailing(map, root / "gone.cmp", text), -201);
    // This failure has a text of its own, without an error number. It names the folder as COLMAP
    // with a closing slash.
    EXPECT_EQ(text, "An error occurred opening a colour map file: could not open directory " + root.string() +
                        "/COLMAP/\n");
}

TEST_F(Load, FilesWithoutColoursFail) {
    // The first line is taken as the description whatever it holds, so none of these leaves a line
    // to read a colour from.
    for (const char* content : {"", "description only\n", "description without line end"}) {
        Write(colmap / "empty.cmp", content);
        std::string text;
        EXPECT_EQ(LoadFailing(map, colmap / "empty.cmp", text), -203) << '"' << content << '"';
        EXPECT_EQ(text,
                  "An error occurred reading colour map file:\n" + (colmap / "empty.cmp").string() +
                      "\nError = No RGB triplets found.\nOperation aborted.\n\nThe colour map file must "
                      "have a description line followed by lines with red, gree, and blue values "
                      "seperatred by commas, where values are on range 0 to 1 inclusive.");
    }
}

TEST_F(Load, ReadErrorFails) {
    // Opens like any file, but reading its start is an I/O error.
    std::string text;
    EXPECT_EQ(LoadFailing(map, "/proc/self/mem", text), -202);
    EXPECT_EQ(text,
              "An error occurred reading colour map file:\n/proc/self/mem\nError = 10\nOperation aborted." +
                  formatHint);
    EXPECT_STREQ(FileName(map), "");
}

TEST_F(Load, FailuresKeepThePreviousPalette) {
    Write(colmap / "good.cmp", Ramp(3));
    Write(colmap / "none.cmp", "no colours\n");
    ASSERT_EQ(LoadQuietly(map, colmap / "good.cmp"), 0);
    // Taken before the failures, one of each kind, so the palette can be compared after all three.
    const std::vector<COLORREF> before = Colours(map, 3);
    std::string text;
    EXPECT_EQ(LoadFailing(map, colmap / "none.cmp", text), -203);
    EXPECT_EQ(LoadFailing(map, "/proc/self/mem", text), -202);
    fs::remove_all(colmap);
    EXPECT_EQ(LoadFailing(map, root / "gone.cmp", text), -201);
    EXPECT_EQ(Colours(map, 3), before);
    // A failed load keeps the colours but clears the file name, so an empty name doesn't mean an
    // empty palette.
    EXPECT_STREQ(FileName(map), "");
}

TEST_F(Load, ShippedMapsLoadWithTheirEndColours) {
    const fs::path shipped = fs::path(KARVEL_SOURCE_DIR) / "karvel" / "res" / "COLMAP";
    // Without the recursive option this copies the files directly in the folder and leaves out the
    // contents of subfolders. The tests then work on copies, not on the source tree.
    fs::copy(shipped, colmap);
    const struct {
        const char* name;
        COLORREF first, last;
    } maps[] = {
        {"jet.cmp", RGB(0, 0, 143), RGB(128, 0, 0)},      {"bone.cmp", RGB(0, 0, 1), RGB(255, 255, 255)},
        {"gray.cmp", RGB(0, 0, 0), RGB(255, 255, 255)},   {"hot.cmp", RGB(11, 0, 0), RGB(255, 255, 255)},
        {"cool.cmp", RGB(0, 255, 255), RGB(255, 0, 255)}, {"copper.cmp", RGB(0, 0, 0), RGB(255, 199, 127)},
        {"seismic.cmp", RGB(0, 0, 77), RGB(128, 0, 0)},
    };
    for (const auto& m : maps) {
        ASSERT_EQ(LoadQuietly(map, root / "COLMAP" / m.name), 0) << m.name;
        const auto colours = Colours(map, 64);
        EXPECT_EQ(colours.front(), m.first) << m.name;
        EXPECT_EQ(colours.back(), m.last) << m.name;
        // 64 colours: zero falls on entry 32 of the signed cross-section range.
        map.SetRange(-32768, 32767);
        EXPECT_EQ(*map.GetColor(0), colours[32]) << m.name;
    }
    // A grey map rises evenly.
    ASSERT_EQ(LoadQuietly(map, colmap / "gray.cmp"), 0);
    const auto grey = Colours(map, 64);
    // Entry i is i * 255 / 63 rounded to nearest: entry 1 is 4.05 and gives 4, entry 32 is 129.52
    // and gives 130.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(grey[std::size_t(i)],
                  RGB(int(i * 255.0 / 63 + 0.5), int(i * 255.0 / 63 + 0.5), int(i * 255.0 / 63 + 0.5)));
}

} // namespace
