#pragma once
// Reads a module's version block: its strings, translations and fixed information.

#include "platform/win/CString.h"
#include "platform/win/VersionBlock.h"
#include "platform/win/WinTypes.h"

#include <vector>

class CVersionInfo {
public:
    CVersionInfo() = default;

    // Reads the block of `file`, or of the running program when null. -2 when the program's
    // own path is unknown, -1 when there is no readable block with fixed information;
    // otherwise warning bits: 1 translation not found, 2 "Software DIP" missing,
    // 4 "FileVersion" and 8 "ProductVersion" missing or unlike the fixed version.
    short Load(const char* file = nullptr);

    // 1 and the value of the key at `index` of the key table; 0 otherwise (out unchanged).
    int GetString(int index, CString& out) const;
    int GetString(const char* key, CString& out) const;
    int GetTranslation(int index, CString& key, WORD* language, WORD* codePage) const;
    const VS_FIXEDFILEINFO* GetFixedFileInfo() const;
    CString& GetModuleName(CString& out, bool withoutFolder, bool withoutExtension) const;
    // Major, minor, third and fourth part of the fixed product version.
    const WORD* GetProductVersion() const { return m_productVersion; }

private:
    short CheckStrings();

    CString m_languageKey;
    CString m_fileName;
    std::vector<BYTE> m_block;
    WORD m_productVersion[4] = {0, 0, 0, 0};
};
