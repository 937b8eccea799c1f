/*
 * Exercises a settings store that keeps values in an INI file and the program font as a raw record
 * in a file beside it. Tests mostly lay out files, build a store and pass Initialize the INI path,
 * with true when the font file matters too. They then compare what the store returns with the
 * exact bytes left on disk, since a read may also write. The fixture replaces the font source,
 * message box and beep of the whole process with recorders, so no test needs a desktop.
 */
#include "RuntimeFolders.h"

#include "karvel/runtime/CodeLogger.h"
#include "karvel/runtime/INIAccess.h"

#include "platform/win/FontProvider.h"
#include "platform/win/MessageBoxProvider.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <deque>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Starts from a zeroed record because fonts are compared byte by byte, so unset fields and the
// tail of the face name must be equal. Copying at most LF_FACESIZE - 1 characters leaves the last
// byte as the terminating zero.
LOGFONTA Font(const char* face, LONG height) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = 400;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// Gives the record as it lies in the font file, 60 bytes long, embedded zeros included.
std::string Bytes(const LOGFONTA& font) {
    return std::string(reinterpret_cast<const char*>(&font), sizeof font);
}

// Plays both the system font query and the font dialog. Dialog answers are taken from the front of
// the queue, one for each call.
class ScriptedFonts : public IFontProvider {
public:
    bool SystemFont(LOGFONTA& font) override {
        font = system;
        return hasSystemFont;
    }
    // Changes the caller's font only on IDOK, as a cancelled dialog would. An empty queue returns
    // 0, which differs from IDCANCEL and stands for a dialog that could not be shown.
    int ChooseFont(HWND, LOGFONTA& font, DWORD flags) override {
        dialogFlags = flags;
        if (answers.empty())
            return 0;
        const int answer = answers.front();
        answers.pop_front();
        if (answer == IDOK)
            font = chosen;
        return answer;
    }

    LOGFONTA system = Font("Liberation Sans", 16);
    LOGFONTA chosen = Font("DejaVu Serif", -13);
    bool hasSystemFont = true;
    std::deque<int> answers;
    DWORD dialogFlags = 0;
};

class INIAccessTest : public RuntimeFolders {
protected:
    // The members are complete before this body runs, so the address of fonts and the captured
    // this are valid. The providers must be installed before a test builds its store, because the
    // store's constructor already asks for the system font.
    INIAccessTest() {
        FontProvider::Install(&fonts);
        MessageBoxProvider::Install([this](HWND, const char* text, const char*, UINT type) {
            messages.push_back(text);
            types.push_back(type);
            return IDOK;
        });
        MessageBoxProvider::InstallBeep([this](UINT) { ++beeps; });
    }
    // The providers outlive the fixture, so they are reset here while the members they refer to
    // still exist.
    ~INIAccessTest() override {
        FontProvider::Install(nullptr);
        MessageBoxProvider::Install(nullptr);
        MessageBoxProvider::InstallBeep(nullptr);
    }
    // Asks the store's current font for its record, starting from zeros so that the result can go
    // through Bytes.
    static LOGFONTA Loaded(INIAccess& store) {
        LOGFONTA font{};
        EXPECT_TRUE(store.GetFont()->GetLogFont(&font));
        return font;
    }

    ScriptedFonts fonts;
    std::vector<std::string> messages;
    std::vector<UINT> types;
    int beeps = 0;
    // Beside the INI file, as every file of the user's.
    std::string fontFile = home.Root() + "/ProgramFont.bin";
};

TEST_F(INIAccessTest, ReadsWriteBackWhatTheyReturn) {
    INIAccess store;
    store.Initialize(ini.c_str(), false);
    EXPECT_DOUBLE_EQ(store.ReadIni("Processing", "AmplitudeAttenuation", 1.0, 0.0, 100.0), 1.0);
    EXPECT_EQ(store.ReadIni("General", "TempFiles", 3, 0, 7), 3);
    EXPECT_EQ(store.ReadIni("General", "Units", CString("m")), "m");
    // The three reads found no file, so each stored its default: the real with six decimals, the
    // sections in order of first use with a blank line between them.
    EXPECT_EQ(Content(ini),
              "[Processing]\r\nAmplitudeAttenuation=1.000000\r\n\r\n[General]\r\nTempFiles=3\r\n"
              "Units=m\r\n");

    // Section and key names match regardless of case, and the spelling already in the file stays:
    // the line remains TempFiles, now with 7.
    store.WriteIni("general", "tempfiles", 7);
    store.WriteLogical("General", "Grid", false);
    EXPECT_EQ(store.ReadIni("GENERAL", "TEMPFILES", 3, 0, 7), 7);
    EXPECT_FALSE(store.ReadLogical("General", "Grid", 1));
    EXPECT_EQ(Content(ini),
              "[Processing]\r\nAmplitudeAttenuation=1.000000\r\n\r\n[General]\r\nTempFiles=7\r\n"
              "Units=m\r\nGrid=N\r\n");
}

TEST_F(INIAccessTest, FirstReaderOfAMissingKeyDecidesForEveryone) {
    for (const char* first : {"Y", "N"}) {
        // Without the removal the second round would find the Y stored by the first.
        std::filesystem::remove(ini);
        INIAccess store;
        store.Initialize(ini.c_str(), false);
        const char* second = first[0] == 'Y' ? "N" : "Y";
        EXPECT_EQ(store.ReadIni("View", "ShowGrid", CString(first)), first);
        EXPECT_EQ(store.ReadIni("View", "ShowGrid", CString(second)), first);
        // The default here is the opposite of the stored text. With first "Y" the file holds
        // ShowGrid=Y, so the default false is ignored and the result is true.
        EXPECT_EQ(store.ReadLogical("View", "ShowGrid", second[0] == 'Y'), first[0] == 'Y');
    }
}

TEST_F(INIAccessTest, ReadsOfValuesInTheFileDoNotWriteIt) {
    // Line feeds alone: a write would end the lines with "\r\n".
    const std::string text = "[View]\nSlice=N\nWidth=640\nScale=2.500000\nUnits=ft\n";
    SetContent(ini, text);
    INIAccess store;
    store.Initialize(ini.c_str(), false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(store.ReadLogical("View", "Slice", 1));
        EXPECT_EQ(store.ReadIni("View", "Width", 800, 1, 10000), 640);
        EXPECT_DOUBLE_EQ(store.ReadIni("View", "Scale", 1.0, 0.0, 10.0), 2.5);
        EXPECT_EQ(store.ReadIni("View", "Units", CString("m")), "ft");
    }
    // Twelve reads have gone by, and the bare line feeds show that none of them rewrote the file.
    EXPECT_EQ(Content(ini), text);
    // A missing key is written once, by its first reader.
    EXPECT_EQ(store.ReadIni("View", "Height", 600, 1, 10000), 600);
    EXPECT_EQ(store.ReadIni("View", "Height", 480, 1, 10000), 600);
    // Adding one key rewrites the whole file, which is why the older lines now end with "\r\n"
    // too.
    EXPECT_EQ(Content(ini), "[View]\r\nSlice=N\r\nWidth=640\r\nScale=2.500000\r\nUnits=ft\r\nHeight=600\r\n");
}

TEST_F(INIAccessTest, LogicalsAreTrueOnlyForYAndKeepTheirText) {
    const struct {
        const char* stored;
        bool expected;
    } cases[] = {{"Y", true}, {"y", true}, {"yes", false}, {"N", false}, {"1", false}};
    INIAccess store;
    store.Initialize(ini.c_str(), false);
    // The default is true in each round, so every false comes from the stored text. "yes" is false
    // although it begins with y: the whole value has to be the single letter.
    for (const auto& c : cases) {
        // The file changes under a store that is already initialized, so a read has to see the
        // current file and not values remembered from an earlier round.
        SetContent(ini, std::string("[View]\r\nFlag=") + c.stored + "\r\n");
        EXPECT_EQ(store.ReadLogical("View", "Flag", 1), c.expected) << c.stored;
        EXPECT_EQ(Content(ini), std::string("[View]\r\nFlag=") + c.stored + "\r\n");
    }
    std::filesystem::remove(ini);
    // Any nonzero default counts as true and is stored as Y, not as the number 5.
    EXPECT_TRUE(store.ReadLogical("View", "Flag", 5));
    EXPECT_EQ(Content(ini), "[View]\r\nFlag=Y\r\n");
}

// A read returns at most 511 characters. Because the shortened text differs from the stored one it
// is written back, so the last 89 of the 600 characters are gone from the file after a mere read.
TEST_F(INIAccessTest, LongValueReadsBackShortenedAndIsWrittenBackShortened) {
    SetContent(ini, "[S]\r\nPath=" + std::string(600, 'p') + "\r\n");
    INIAccess store;
    store.Initialize(ini.c_str(), false);
    EXPECT_EQ(store.ReadIni("S", "Path", CString("")).Str(), std::string(511, 'p'));
    EXPECT_EQ(Content(ini), "[S]\r\nPath=" + std::string(511, 'p') + "\r\n");
}

TEST_F(INIAccessTest, ReadsAreTraced) {
    g_pCodeLogger = new CCodeLogger("", CString(home.Root() + "/trace.log"), nullptr);
    INIAccess store;
    store.Initialize(ini.c_str(), false);
    // The INI file does not exist yet, so this read also stores its default; that is how WriteIni
    // gets into the trace.
    store.ReadLogical("View", "Flag", 1);
    // The store is destroyed after the logger, at the end of the test, so the global pointer must
    // not be left on the deleted object.
    delete g_pCodeLogger;
    g_pCodeLogger = nullptr;
    const std::string log = Content(home.Root() + "/trace.log");
    for (const char* name :
         {"INIAccess::INIAccess()", "INIAccess::Initialize(CString, bool)",
          "INIAccess::ReadLogical(CString, CString, int)", "INIAccess::WriteIni(CString, CString, CString)",
          "INIAccess::GetSystemLogfont()"})
        EXPECT_NE(log.find(name), std::string::npos) << name;
    // The five functions named above are the whole count: 5 / 320 = 1.5625 %, an exact tie that
    // prints as 1.562 with three decimals. A further traced function on this path, or a change to
    // the total, alters this line.
    EXPECT_NE(log.find("Code Coverage, 1.562%, 5 out of 320"), std::string::npos) << log;
}

TEST_F(INIAccessTest, FontFileIsCreatedOrReplacedWithTheSystemFont) {
    // Each of these is shorter than the 60 bytes of a record, so it counts as having no font and
    // is replaced without a message.
    const struct {
        const char* name;
        bool exists;
        std::size_t size;
    } cases[] = {{"missing", false, 0}, {"59 bytes", true, 59}, {"empty", true, 0}};
    for (const auto& c : cases) {
        std::filesystem::remove(fontFile);
        if (c.exists)
            SetContent(fontFile, std::string(c.size, 'x'));
        INIAccess store;
        store.Initialize(ini.c_str(), true);
        EXPECT_EQ(Content(fontFile), Bytes(fonts.system)) << c.name;
        EXPECT_EQ(Bytes(Loaded(store)), Bytes(fonts.system)) << c.name;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(INIAccessTest, StoredFontIsLoadedAndSetFontReplacesIt) {
    const LOGFONTA stored = Font("Liberation Mono", -12);
    // Only the first 60 bytes are taken as the record; what follows does not spoil the font.
    SetContent(fontFile, Bytes(stored) + "trailing");
    INIAccess store;
    store.Initialize(ini.c_str(), true);
    EXPECT_EQ(Bytes(Loaded(store)), Bytes(stored));

    LOGFONTA picked = Font("DejaVu Sans", -20);
    store.SetFont(&picked);
    // The file now holds exactly one record, so the trailing text went with the old font.
    EXPECT_EQ(Content(fontFile), Bytes(picked));
    EXPECT_EQ(Bytes(Loaded(store)), Bytes(picked));
}

TEST_F(INIAccessTest, DamagedFontRecordFallsBackToArial) {
    // The length is right but the content is not: every LONG reads 0x78787878 and the face name
    // has no terminating zero. Unlike a file that is too short, this one is reported and then left
    // as it is.
    SetContent(fontFile, std::string(60, 'x'));
    INIAccess store;
    store.Initialize(ini.c_str(), true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "An error occurred while loading the program font.\nA default font (8 pt Arial) will be "
              "used. It is suggested that font be manually selected from View | Settings.");
    EXPECT_EQ(types[0], MB_ICONEXCLAMATION);
    // All bytes are compared, so the fields not set here are expected to be zero.
    LOGFONTA arial{};
    // 8 pt at 96 dots per inch is 8 * 96 / 72 = 10.67 pixels, rounded to 11; the minus sign asks
    // for character height instead of cell height.
    arial.lfHeight = -11;
    arial.lfWeight = 400;
    arial.lfOutPrecision = 3;
    arial.lfClipPrecision = 2;
    arial.lfQuality = 1;
    arial.lfPitchAndFamily = 0x22;
    std::strcpy(arial.lfFaceName, "Arial");
    EXPECT_EQ(Bytes(Loaded(store)), Bytes(arial));
    EXPECT_EQ(Content(fontFile), std::string(60, 'x'));
}

TEST_F(INIAccessTest, FontRecordsOfImpossibleHeightsFallBackToArial) {
    // INT_MIN has no positive counterpart in an int, so a check that first negates the height
    // would overflow. -1001 shows that far smaller heights are refused as well.
    for (const LONG height : {LONG(INT_MIN), LONG(INT_MAX), LONG(-1001)}) {
        SCOPED_TRACE(height);
        // The fixture lives through all three heights, so the list is emptied to count the message
        // of this round alone.
        messages.clear();
        SetContent(fontFile, Bytes(Font("DejaVu Sans", height)));
        INIAccess store;
        store.Initialize(ini.c_str(), true);
        ASSERT_EQ(messages.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(messages[0].rfind("An error occurred while loading the program font.\n", 0), 0u);
        const LOGFONTA font = Loaded(store);
        EXPECT_STREQ(font.lfFaceName, "Arial");
        EXPECT_EQ(font.lfHeight, -11);
    }
}

TEST_F(INIAccessTest, RealsThatAreNoFiniteNumberReadAsTheirDefault) {
    // 1e999 is too large for a double and becomes infinite. A nan compares false with both limits,
    // so a check for below the minimum or above the maximum would let it through.
    for (const char* text : {"1e999", "-1e999", "nan", "inf"}) {
        SCOPED_TRACE(text);
        SetContent(ini, std::string("[Processing]\r\nAmpEqMaxGain=") + text + "\r\n");
        INIAccess store;
        store.Initialize(ini.c_str(), false);
        EXPECT_EQ(store.ReadIni("Processing", "AmpEqMaxGain", 2000.0, 0.0, 32767.0), 2000.0);
        EXPECT_EQ(Content(ini), "[Processing]\r\nAmpEqMaxGain=2000.000000\r\n");
    }
}

TEST_F(INIAccessTest, NumbersOutsideTheirRangeReadAsTheDefaultAndTheDefaultIsWrittenBack) {
    // Each text is stored under two keys and read once as an integer and once as a real, so one
    // row shows both rules.
    struct Case {
        const char* stored;
        int integer;          // read as an integer from 0 to 100, default 40
        double real;          // read as a real from 0.001 to 10, default 0.01
        const char* intAfter; // what the file then holds
        const char* realAfter;
    };
    // Limits are inclusive: 0 and 100 pass as integers. Leading digits are enough, so " 12
    // percent" gives 12 and is rewritten as "12", while as a real 12 exceeds 10 and the default is
    // stored as "0.010000". "2.5" is cut to 2 as an integer, yet stays "2.5" as a real, since an
    // accepted real keeps its text. Text without a number gives the default 40, not 0, although 0
    // is in range.
    const Case cases[] = {
        {"7", 7, 7.0, "7", "7"},
        {" 12 percent", 12, 0.01, "12", "0.010000"},
        {"2.5", 2, 2.5, "2", "2.5"},
        {"100", 100, 0.01, "100", "0.010000"},
        {"0", 0, 0.01, "0", "0.010000"},
        {"1e999", 40, 0.01, "40", "0.010000"},
        {"-1e999", 40, 0.01, "40", "0.010000"},
        {"nan", 40, 0.01, "40", "0.010000"},
        {"inf", 40, 0.01, "40", "0.010000"},
        {"-99999999999", 40, 0.01, "40", "0.010000"},
        {"99999999999", 40, 0.01, "40", "0.010000"},
        {"101", 40, 0.01, "40", "0.010000"},
        {"-1", 40, 0.01, "40", "0.010000"},
        {"abc", 40, 0.01, "40", "0.010000"},
        {"", 40, 0.01, "40", "0.010000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.stored + "\"");
        SetContent(ini, std::string("[S]\r\nI=") + c.stored + "\r\nR=" + c.stored + "\r\n");
        INIAccess store;
        store.Initialize(ini.c_str(), false);
        EXPECT_EQ(store.ReadIni("S", "I", 40, 0, 100), c.integer);
        EXPECT_EQ(store.ReadIni("S", "R", 0.01, 0.001, 10.0), c.real);
        EXPECT_EQ(Content(ini), std::string("[S]\r\nI=") + c.intAfter + "\r\nR=" + c.realAfter + "\r\n");
        // Read again: the same value, the file as it is.
        EXPECT_EQ(store.ReadIni("S", "I", 40, 0, 100), c.integer);
        EXPECT_EQ(store.ReadIni("S", "R", 0.01, 0.001, 10.0), c.real);
    }
}

TEST_F(INIAccessTest, AFileThatCannotBeWrittenIsToldOnceAndTheProgramRunsOn) {
    // The folder "missing" is never created, so every attempt to write the file fails.
    const std::string path = home.Root() + "/missing/kvl.ini";
    INIAccess store;
    store.Initialize(path.c_str(), false);
    EXPECT_EQ(store.ReadIni("General", "TempFiles", 3, 0, 7), 3);
    EXPECT_EQ(store.ReadIni("Processing", "SliceOverlap", 25.0, 0.0, 99.0), 25.0);
    store.WriteIni("General", "TempFiles", 7);
    store.WriteLogical("General", "Grid", false);
    // Two reads with defaults to store and two explicit writes have failed by now, but only the
    // first failure brought up a message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "The settings file\n" + path +
                  "\ncannot be written (No such file or directory).\nKarvel runs on, but settings "
                  "changed now are not kept.");
    EXPECT_EQ(types[0], UINT(MB_ICONEXCLAMATION));
}

TEST_F(INIAccessTest, UnwritableSettingsFolderStillGivesTheSystemFont) {
    const std::string folder = home.Root() + "/settings";
    // A plain file takes the folder's name, so neither the INI file nor the font file can be
    // created below it.
    SetContent(folder, "a file, not a folder");
    INIAccess store;
    store.Initialize((folder + "/kvl.ini").c_str(), true);
    EXPECT_EQ(Bytes(Loaded(store)), Bytes(fonts.system));
    LOGFONTA picked = Font("DejaVu Sans", -20);
    store.SetFont(&picked);
    // The picked font could not be stored, and the store goes on with the system font instead of
    // using the pick for this run only.
    EXPECT_EQ(Bytes(Loaded(store)), Bytes(fonts.system));
    EXPECT_EQ(Content(folder), "a file, not a folder");
}

// An earlier install kept the font beside the program: the user's font is read from there while
// the settings folder has none, and copied there; the program folder is never written.
TEST_F(INIAccessTest, AFontBesideTheProgramIsReadOnlyWhileTheUserHasNone) {
    const std::string earlierFile = programDir + "/ProgramFont.bin";
    const LOGFONTA earlier = Font("Liberation Mono", -12);
    SetContent(earlierFile, Bytes(earlier));
    {
        // The inner block ends this store, so the next one can know the picked font only from
        // disk.
        INIAccess store;
        store.Initialize(ini.c_str(), true);
        EXPECT_EQ(Bytes(Loaded(store)), Bytes(earlier));
        EXPECT_EQ(Content(fontFile), Bytes(earlier));
        LOGFONTA picked = Font("DejaVu Sans", -20);
        store.SetFont(&picked);
    }
    INIAccess store;
    store.Initialize(ini.c_str(), true);
    // Both files hold a font now, and the one in the settings folder wins.
    EXPECT_EQ(Bytes(Loaded(store)), Bytes(Font("DejaVu Sans", -20)));
    EXPECT_EQ(Content(earlierFile), Bytes(earlier));
    EXPECT_TRUE(messages.empty());
}

TEST_F(INIAccessTest, NoFontIsWrittenBesideTheProgram) {
    INIAccess store;
    store.Initialize(ini.c_str(), true);
    LOGFONTA picked = Font("DejaVu Sans", -20);
    store.SetFont(&picked);
    EXPECT_EQ(Content(fontFile), Bytes(picked));
    // The fixture has created the folder, so this fails only if something was put in it; on a
    // folder that does not exist is_empty would throw.
    EXPECT_TRUE(std::filesystem::is_empty(programDir));
}

// Opening a pipe in place of the INI file or the font file would wait for a writer for ever.
TEST_F(INIAccessTest, PipesInPlaceOfTheSettingsFilesGiveTheDefaultsAndStayPipes) {
    ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(fontFile.c_str(), 0600), 0);
    INIAccess store;
    store.Initialize(ini.c_str(), true);
    EXPECT_EQ(store.ReadIni("General", "TempFiles", 3, 0, 7), 3);
    EXPECT_EQ(store.ReadIni("General", "Units", CString("m")), "m");
    EXPECT_DOUBLE_EQ(store.ReadIni("Processing", "AmplitudeAttenuation", 1.5, 0.0, 100.0), 1.5);
    EXPECT_EQ(Bytes(Loaded(store)), Bytes(fonts.system));
    // Checks the file type because reading the content would block on the pipe. It also rules out
    // that a regular file was moved into its place.
    EXPECT_TRUE(std::filesystem::is_fifo(ini));
    EXPECT_TRUE(std::filesystem::is_fifo(fontFile));
    // Told once, with the reason.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("cannot be written (Not a regular file)"), std::string::npos) << messages[0];
}

TEST_F(INIAccessTest, WithoutASystemFontTheUserPicksOneUntilConfirmed) {
    // Initialize is not called in this test: the constructor alone runs the search for a system
    // font. Two cancels give two beeps, then IDOK delivers the chosen font, and the message
    // appears once for the whole exchange.
    fonts.hasSystemFont = false;
    fonts.answers = {IDCANCEL, IDCANCEL, IDOK};
    INIAccess store;
    EXPECT_EQ(Bytes(Loaded(store)), Bytes(fonts.chosen));
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(fonts.dialogFlags, CF_SCREENFONTS | CF_EFFECTS);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "An error occurred while determing the system font.\nPlease select program font manually.");
    EXPECT_EQ(types[0], MB_ICONEXCLAMATION);

    // A desktop that cannot show the dialog ends the questions.
    fonts.answers = {IDCANCEL};
    // The one cancel gives the third beep, then the empty queue answers 0. That must end the loop
    // with a zeroed record; treating 0 like a cancel would ask for ever.
    const LOGFONTA font = store.GetSystemLogfont();
    EXPECT_EQ(Bytes(font), Bytes(LOGFONTA{}));
    EXPECT_EQ(beeps, 3);
}

} // namespace
