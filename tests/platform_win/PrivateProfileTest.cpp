/*
 * Checks reading and writing of INI files through the private-profile calls, on one file in a
 * temporary home. The fixture's Read and Write go through those calls, while SetContent and
 * Content handle the raw bytes, so a test can compare what a caller sees with what is on disk. The
 * file does not exist until a test writes it. Besides lookup, defaults and layout, the tests
 * require that a write that fails, or that would change nothing, leaves the file alone.
 */
#include "common/FileSizeLimit.h"
#include "common/TempHome.h"

#include "platform/win/PrivateProfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

class PrivateProfileTest : public ::testing::Test {
protected:
    std::string Read(const char* section, const char* key, const char* defaultValue = "dflt",
                     DWORD size = 512) {
        // The '#' filling exposes a missing terminator: the text would run on, and its length
        // would differ from the returned count, which leaves the terminator out.
        std::string buffer(size, '#');
        const DWORD count =
            GetPrivateProfileString(section, key, defaultValue, buffer.data(), size, ini.c_str());
        EXPECT_EQ(count, std::strlen(buffer.c_str()));
        return buffer.c_str();
    }
    void Write(const char* section, const char* key, const char* value) {
        // A failed ASSERT leaves only this method; the calling test goes on.
        ASSERT_TRUE(WritePrivateProfileString(section, key, value, ini.c_str()));
    }
    std::string Content() const {
        std::ifstream in(ini, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void SetContent(const std::string& text) const { std::ofstream(ini, std::ios::binary) << text; }

    // Must stay ahead of ini, whose initialiser calls home.Root(); members are built in the order
    // they are declared.
    TempHome home;
    std::string ini = home.Root() + "/kvl.ini";
};

TEST_F(PrivateProfileTest, MissingFileOrKeyGivesTheDefaultAndReadsCreateNothing) {
    EXPECT_EQ(Read("General", "TempFiles"), "dflt");
    // A null default reads as an empty string.
    EXPECT_EQ(Read("General", "TempFiles", nullptr), "");
    EXPECT_EQ(GetPrivateProfileInt("General", "TempFiles", 3, ini.c_str()), 3u);
    EXPECT_FALSE(std::filesystem::exists(ini));

    Write("General", "Other", "1");
    EXPECT_EQ(Read("General", "TempFiles"), "dflt");
    EXPECT_EQ(Read("Missing", "Other"), "dflt");
}

TEST_F(PrivateProfileTest, WritesCreateTheFileWithCrLfAndSeparateSections) {
    Write("General", "TempFiles", "3");
    Write("CODE_LOGGER", "LOG_LEVEL", "1");
    // Goes into the section that already exists, ahead of the blank line that parts it from the
    // next one, and not at the end of the file.
    Write("General", "Units", "m");
    EXPECT_EQ(Content(), "[General]\r\nTempFiles=3\r\nUnits=m\r\n\r\n[CODE_LOGGER]\r\nLOG_LEVEL=1\r\n");
}

TEST_F(PrivateProfileTest, NamesMatchWithoutRegardToCaseAndKeepTheirSpelling) {
    Write("Processing", "AmplitudeAttenuation", "1.000000");
    EXPECT_EQ(Read("PROCESSING", "amplitudeattenuation"), "1.000000");
    // The line is found without regard to case and only its value changes; section and key stay as
    // first spelled.
    Write("processing", "AMPLITUDEATTENUATION", "2.5");
    EXPECT_EQ(Content(), "[Processing]\r\nAmplitudeAttenuation=2.5\r\n");
}

TEST_F(PrivateProfileTest, HandWrittenFilesKeepCommentsAndOtherLines) {
    // Bare line feeds, an indented key, blanks around a value and a line without '=' are what a
    // person might type.
    SetContent("; settings\n[A]\n  key = spaced value  \nloose line\n\n[B]\nx=1\n");
    EXPECT_EQ(Read("a", "KEY"), "spaced value");
    // A new key goes after the last line of its section that is not blank. The rewrite ends every
    // line with "\r\n", but untouched lines keep their blanks.
    Write("A", "new", "2");
    Write("B", "x", "3");
    EXPECT_EQ(Content(),
              "; settings\r\n[A]\r\n  key = spaced value  \r\nloose line\r\nnew=2\r\n\r\n[B]\r\nx=3\r\n");
}

TEST_F(PrivateProfileTest, LongValuesAreCutToTheBuffer) {
    const std::string value(600, 'v');
    Write("S", "k", value.c_str());
    // One byte of the buffer belongs to the terminator: 512 leaves 511 characters, 4 leaves 3. A
    // default is cut the same way, so 5 leaves "long".
    EXPECT_EQ(Read("S", "k"), value.substr(0, 511));
    EXPECT_EQ(Read("S", "k", "", 4), "vvv");
    EXPECT_EQ(Read("S", "missing", "long default", 5), "long");
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", nullptr, 0, ini.c_str()), 0u);
}

TEST_F(PrivateProfileTest, IntegersReadTheLeadingNumber) {
    // Leading blanks and a sign are accepted, and reading stops at the first character that is no
    // digit. A negative number comes back as its unsigned pattern, so -7 is 4294967289. Text
    // without a number gives 0, while an empty value gives the default, 99.
    const struct {
        const char* text;
        UINT expected;
    } cases[] = {{"42", 42u}, {" -7 ", static_cast<UINT>(-7)}, {"+5", 5u}, {"12abc", 12u}, {"abc", 0u},
                 {"", 99u}};
    for (const auto& c : cases) {
        Write("N", "v", c.text);
        EXPECT_EQ(GetPrivateProfileInt("N", "v", 99, ini.c_str()), c.expected) << "'" << c.text << "'";
    }
}

TEST_F(PrivateProfileTest, UnwritablePlacesAndMissingNamesFail) {
    // The missing folder is not created for the file, and the home folder itself, used as the file
    // name below, cannot be written either.
    const std::string noFolder = home.Root() + "/missing/kvl.ini";
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", noFolder.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", home.Root().c_str()));
    EXPECT_FALSE(WritePrivateProfileString("S", nullptr, "v", ini.c_str()));
    EXPECT_FALSE(std::filesystem::exists(noFolder));
}

TEST_F(PrivateProfileTest, AWriteThatCannotFinishLeavesTheFileAsItWas) {
    std::string text = "[Processing]\r\n";
    // Lines of at least 47 bytes make the file more than 18,800 bytes long, far over the limit of
    // 4096 set below, so the new content cannot be written whole.
    for (int i = 0; i < 400; ++i)
        text += "Key" + std::to_string(i) + "=" + std::string(40, 'v') + "\r\n";
    SetContent(text);
    {
        FileSizeLimit full(4096);
        EXPECT_FALSE(WritePrivateProfileString("Processing", "Key0", "changed", ini.c_str()));
    }
    EXPECT_EQ(Content(), text);
    // The INI file must be the only entry in the home folder, so no partly written file may stay
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Root()), {}), 1)
        << "a new file was left";
    EXPECT_EQ(Read("Processing", "Key399"), std::string(40, 'v'));
}

TEST_F(PrivateProfileTest, AWriteOfTheLineAlreadyThereLeavesTheFileAsItIs) {
    // Line feeds alone: a rewrite would end the lines with "\r\n" and replace the file.
    SetContent("[View]\nSlice=Y\n; kept\n");
    // Replacing a file by a new one under the same name gives it another inode, which shows a
    // rewrite even where the content is equal.
    const auto inode = [this] {
        struct stat info {};
        EXPECT_EQ(::stat(ini.c_str(), &info), 0);
        return info.st_ino;
    };
    const ino_t before = inode();
    // Names in another case still mean the same line, and the value is equal, so nothing is
    // written.
    Write("view", "SLICE", "Y");
    EXPECT_EQ(Content(), "[View]\nSlice=Y\n; kept\n");
    EXPECT_EQ(inode(), before);
    // Another value, a padded line or a new key is written, whole.
    const struct {
        const char* key;
        const char* value;
        const char* content;
    } cases[] = {
        {"Slice", "N", "[View]\r\nSlice=N\r\n; kept\r\n"},
        {"Lines", "Y", "[View]\r\nSlice=N\r\n; kept\r\nLines=Y\r\n"},
    };
    // The cases build on each other: the second expects the "N" that the first one wrote.
    for (const auto& c : cases) {
        Write("View", c.key, c.value);
        EXPECT_EQ(Content(), c.content) << c.key;
    }
    // The value already reads as "N", but the line is not in the form a write gives it, so it is
    // replaced.
    SetContent("[View]\r\nSlice =  N \r\n");
    Write("View", "Slice", "N");
    EXPECT_EQ(Content(), "[View]\r\nSlice=N\r\n");
}

TEST_F(PrivateProfileTest, ANulInsideALineKeepsEveryByteAfterIt) {
    const char before[] = "[A]\r\nx=1\0tail\r\ny=2\r\n";
    const char after[] = "[A]\r\nx=1\0tail\r\ny=2\r\nz=3\r\n";
    SetContent(std::string(before, sizeof before - 1));
    // The array size is used because a plain char pointer would end the text at the inner NUL; the
    // 1 taken off is the literal's own terminator.
    Write("A", "z", "3");
    EXPECT_EQ(Content(), std::string(after, sizeof after - 1));
    EXPECT_EQ(Read("A", "y"), "2");
}

TEST_F(PrivateProfileTest, PythonReadsWhatWeWrite) {
    Write("General", "TempFiles", "3");
    Write("Processing", "AmplitudeAttenuation", "1.000000");
    Write("General", "Path", "C:\\data\\survey one");
    // configparser lowers key names, so keys in another case are found, but section names must
    // match exactly. The INI path follows as sys.argv[1] without quotes, so it must hold no
    // blanks.
    const std::string command =
        "/usr/bin/python3 -c \"import configparser,sys; c=configparser.ConfigParser(); "
        "c.read(sys.argv[1]); print(c['General']['TEMPFILES'], c['Processing']['amplitudeattenuation'], "
        "c['General']['path'], sep='|')\" " +
        ini;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char out[256] = {};
    const std::size_t count = std::fread(out, 1, sizeof out - 1, pipe);
    // pclose returns the exit status, so a Python error fails here before the output is compared.
    ASSERT_EQ(pclose(pipe), 0);
    EXPECT_EQ(std::string(out, count), "3|1.000000|C:\\data\\survey one\n");
}

} // namespace
