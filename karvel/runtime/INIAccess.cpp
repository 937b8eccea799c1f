/*
 * Reads and writes the INI settings and keeps the program font in a file of its own in the same
 * folder. Reading also writes: the value found, or the default, goes back into the INI file, and
 * the number forms replace a value they reject. All writes end in the text form of WriteIni, which
 * alone reports a failure. Initialize should come before the first setting is used, because until
 * then the path is the bare name kvl.ini. ReadFont works down a chain of fallbacks until m_font
 * holds a font, or ends the program.
 */
#include "karvel/runtime/INIAccess.h"

#include "karvel/runtime/CodeLogger.h"

#include "platform/win/CWinAppBase.h"
#include "platform/win/FontProvider.h"
#include "platform/win/KnownFolders.h"
#include "platform/win/MessageBoxProvider.h"
#include "platform/win/PrivateProfile.h"
#include "platform/win/RegularFile.h"
#include "platform/win/WinFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr DWORD kValueSize = 512;

constexpr const char* kNoSystemFont =
    "An error occurred while determing the system font.\nPlease select program font manually.";
constexpr const char* kFontNotLoaded =
    "An error occurred while loading the program font.\nA default font (8 pt Arial) will be used. It is "
    "suggested that font be manually selected from View | Settings.";
constexpr const char* kNoFontAtAll =
    "Failed to create program display font!\nThis problem may be resolved by "
    "installing Arial font on your computer.\nProgram operation aborted.";

void ShowMessage(const char* text, UINT type) {
    const CWinAppBase* app = CWinAppBase::Current();
    MessageBox(nullptr, text, app ? app->GetAppName().GetString() : "", type);
}

// The folder of a path, with its last '/'; empty for a bare name.
std::string FolderOf(const CString& path) {
    const std::string text = path.GetString();
    const std::size_t slash = text.rfind('/');
    return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

// The file is the bare LOGFONTA record as WriteFont stores it, so a shorter file counts as
// unreadable. On failure the record may be partly filled, and the caller must set it again.
bool ReadFontFile(const std::string& path, LOGFONTA& font) {
    FILE* file = WinFile::Open(path.c_str(), "rb");
    if (!file)
        return false;
    const bool loaded = std::fread(&font, 1, sizeof font, file) == sizeof font;
    std::fclose(file);
    return loaded;
}

// 8 pt Arial.
LOGFONTA ArialFont() {
    LOGFONTA font{};
    // A negative height asks for the character height: 8 pt at 96 dots per inch is 8 * 96 / 72 =
    // 10.67, rounded to 11.
    font.lfHeight = -11;
    font.lfWeight = 400;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 0x22;
    std::strcpy(font.lfFaceName, "Arial");
    return font;
}

// The leading number of the text when it is finite and lies in low..high.
std::optional<double> NumberIn(const CString& text, double low, double high) {
    const char* start = text.GetString();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    // Text after the number is ignored, so "12 px" gives 12. Text without a number leaves end at
    // start, and "nan" or "inf" fails the finite test.
    if (end == start || !std::isfinite(value) || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

INIAccess::INIAccess() : m_path("kvl.ini") {
    KVL_TRACE();
    // Gives m_font a font before Initialize runs; this can already bring up the font dialog.
    const LOGFONTA font = GetSystemLogfont();
    m_font.Recreate(&font);
}

void INIAccess::Initialize(CString path, bool readFont) {
    KVL_TRACE();
    m_path = path;
    if (readFont)
        ReadFont();
}

CString INIAccess::ReadIni(CString section, CString key, CString defaultValue) {
    KVL_TRACE();
    char value[kValueSize];
    GetPrivateProfileString(section, key, defaultValue, value, kValueSize, m_path);
    // A key missing from the file appears there with its default after the first read.
    WriteIni(section, key, CString(value));
    return value;
}

int INIAccess::ReadIni(CString section, CString key, int defaultValue, int low, int high) {
    KVL_TRACE();
    CString text;
    text.Format("%i", defaultValue);
    // With default 5 and range 1 to 10, a stored "7.9" is returned and rewritten as 7, while "12"
    // is not clamped to 10 but replaced by 5.
    const std::optional<double> value = NumberIn(ReadIni(section, key, text), low, high);
    if (!value) {
        WriteIni(section, key, text);
        return defaultValue;
    }
    // The range check against int bounds has already passed, so the conversion cannot overflow; it
    // cuts toward zero.
    const int whole = static_cast<int>(*value);
    WriteIni(section, key, whole);
    return whole;
}

double INIAccess::ReadIni(CString section, CString key, double defaultValue, double low, double high) {
    KVL_TRACE();
    CString text;
    text.Format("%f", defaultValue);
    // An accepted value is not reformatted in the file, unlike in the whole-number form. A missing
    // key yields the default as "%f" prints it, with six decimals.
    const std::optional<double> value = NumberIn(ReadIni(section, key, text), low, high);
    if (value)
        return *value;
    WriteIni(section, key, text);
    return defaultValue;
}

bool INIAccess::ReadLogical(CString section, CString key, int defaultValue) {
    KVL_TRACE();
    char value[kValueSize];
    GetPrivateProfileString(section, key, defaultValue ? "Y" : "N", value, kValueSize, m_path);
    WriteIni(section, key, CString(value));
    // Only "Y" or "y" is true; "Yes" and "1" read as false. The default matters only when the key
    // is missing.
    return CString(value).CompareNoCase("Y") == 0;
}

void INIAccess::WriteIni(CString section, CString key, CString value) {
    KVL_TRACE();
    // The write stands first in the condition, so each call still attempts it after the message
    // has been shown.
    if (WritePrivateProfileString(section, key, value, m_path) || m_toldUnwritable)
        return;
    // The program runs on without keeping its settings; the user hears of it once.
    m_toldUnwritable = true;
    CString text;
    text.Format("The settings file\n%s\ncannot be written (%s).\nKarvel runs on, but settings changed now "
                "are not kept.",
                m_path.GetString(), RegularFile::Refusal(errno).c_str());
    ShowMessage(text, MB_ICONEXCLAMATION);
}

void INIAccess::WriteIni(CString section, CString key, int value) {
    KVL_TRACE();
    CString text;
    text.Format("%i", value);
    WriteIni(section, key, text);
}

void INIAccess::WriteLogical(CString section, CString key, bool value) {
    KVL_TRACE();
    WriteIni(section, key, CString(value ? "Y" : "N"));
}

LOGFONTA INIAccess::GetSystemLogfont() {
    KVL_TRACE();
    LOGFONTA font{};
    if (FontProvider::Current().SystemFont(font))
        return font;
    ShowMessage(kNoSystemFont, MB_ICONEXCLAMATION);
    // Clears whatever the failed query may have left, so the dialog starts from an empty record.
    font = LOGFONTA{};
    // Asks again until a font is chosen; a desktop that cannot show the dialog at all leaves
    // the empty record (the desktop's default font) instead of asking forever.
    while (FontProvider::Current().ChooseFont(nullptr, font, CF_SCREENFONTS | CF_EFFECTS) == IDCANCEL)
        MessageBeep(MB_ICONEXCLAMATION);
    return font;
}

void INIAccess::SetFont(LOGFONTA* font) {
    KVL_TRACE();
    // The new font takes effect by way of the file, which ReadFont loads again. A null font writes
    // nothing and just reloads the stored one.
    WriteFont(font);
    ReadFont();
}

void INIAccess::ReadFont() {
    KVL_TRACE();
    LOGFONTA font{};
    // A missing file and a damaged one both arrive here, but only a missing one lets the font in
    // the program folder be used; a damaged one is replaced by the system font.
    if (!ReadFontFile(FontPath(), font)) {
        // An earlier install kept the font beside the program: it moves to the user's folder.
        const bool earlier = !std::filesystem::exists(FontPath()) &&
                             ReadFontFile(KnownFolders::ProgramFolder() + kFontFile, font);
        if (!earlier)
            font = GetSystemLogfont();
        // Stores the font found, so that the next start reads it directly.
        WriteFont(&font);
    }
    m_font.Recreate(&font);
    if (!m_font.IsEmpty())
        return;
    ShowMessage(kFontNotLoaded, MB_ICONEXCLAMATION);
    // Arial is not written to the file, so the stored font is tried again at the next start.
    font = ArialFont();
    m_font.Recreate(&font);
    if (!m_font.IsEmpty())
        return;
    ShowMessage(kNoFontAtAll, MB_ICONSTOP);
    // No destructors run on this way out, so the code logger's closing write does not happen
    // either.
    std::abort();
}

std::string INIAccess::FontPath() const {
    // "/home/u/kvl.ini" gives the folder "/home/u/"; a bare "kvl.ini" gives an empty one, leaving
    // just the font file's name.
    return FolderOf(m_path) + kFontFile;
}

void INIAccess::WriteFont(LOGFONTA* font) {
    KVL_TRACE();
    if (!font)
        return;
    FILE* file = WinFile::Open(FontPath().c_str(), "wb");
    if (!file)
        return;
    std::fwrite(font, 1, sizeof *font, file);
    std::fclose(file);
}
