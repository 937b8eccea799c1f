#pragma once
// The program's settings store: typed reads of the INI file that take a default and write the
// value they return back into the file, so the first reader of a missing key fixes its value
// for every later reader (a file that already holds the value is not written again). Logical
// values are "Y" and "N". It also loads and saves the program
// font, ProgramFont.bin beside the INI file (an installed program's folder is not the user's to
// write; a font file an earlier install kept in the program folder is read and copied
// there): one 60-byte font record. No caching: every read
// and write goes to the file; a file that cannot be written is told once, and the program runs
// on with what it read. Every number is read with the range the program can use: a text that is
// no number, or a number outside the range, reads as the default and the default is written
// back. User-interface thread only.

#include "karvel/runtime/PrgFont.h"

#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

#include <string>

class INIAccess {
public:
    static constexpr const char* kFontFile = "ProgramFont.bin";

    // The path "kvl.ini" until Initialize, and the system font.
    INIAccess();
    INIAccess(const INIAccess&) = delete;
    INIAccess& operator=(const INIAccess&) = delete;
    virtual ~INIAccess() = default;

    void Initialize(CString path, bool readFont);

    // Values up to 511 characters.
    CString ReadIni(CString section, CString key, CString defaultValue);
    // The text's leading number, when it lies in low..high: its integer part.
    int ReadIni(CString section, CString key, int defaultValue, int low, int high);
    // The text's leading number, when it is finite and lies in low..high.
    double ReadIni(CString section, CString key, double defaultValue, double low, double high);
    // True for "Y" or "y"; the text read is written back as it was.
    bool ReadLogical(CString section, CString key, int defaultValue);
    void WriteIni(CString section, CString key, CString value);
    void WriteIni(CString section, CString key, int value);
    void WriteLogical(CString section, CString key, bool value);

    // The desktop's system font; when it has none, the user is asked until a font is chosen.
    LOGFONTA GetSystemLogfont();
    // Saves the record as the program font and loads it again.
    void SetFont(LOGFONTA* font);
    CPrgFont* GetFont() { return &m_font; }

private:
    void ReadFont();
    void WriteFont(LOGFONTA* font);
    std::string FontPath() const;

    CString m_path;
    CPrgFont m_font;
    bool m_toldUnwritable = false;
};
