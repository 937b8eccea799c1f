/*
 * Reads a module's version resource into m_block and answers queries from that copy. Load must
 * succeed first: it fetches the block, takes the product version from the fixed record and lets
 * CheckStrings choose the language key that GetString needs to find a text. After a failed Load
 * the block is empty and the queries return 0 or null, though GetModuleName still works from the
 * file name.
 */
#include "karvel/runtime/VersionInfo.h"

#include "platform/win/KnownFolders.h"

namespace {

// Callers use the position as an index, so the order is fixed; the empty entry keeps the later
// numbers in place.
constexpr const char* kKeys[] = {"Comments",        "CompanyName",      "",
                                 "FileVersion",     "InternalName",     "LegalCopyright",
                                 "LegalTradeMarks", "OriginalFilename", "PrivateBuild",
                                 "ProductName",     "ProductVersion",   "Software DIP",
                                 "SpecialBuild"};
constexpr int kKeyCount = static_cast<int>(sizeof kKeys / sizeof kKeys[0]);

// Each DWORD holds two parts, the high word first: 0x00020005 and 0x00000011 give "2, 5, 0, 17".
CString VersionText(DWORD ms, DWORD ls) {
    CString text;
    text.Format("%i, %i, %i, %i", HIWORD(ms), LOWORD(ms), HIWORD(ls), LOWORD(ls));
    return text;
}

int LastSeparator(const CString& path) {
    const int back = path.ReverseFind('\\');
    const int slash = path.ReverseFind('/');
    return back > slash ? back : slash;
}

} // namespace

// Returns -2 when the program's own path cannot be had, -1 without a usable version resource, and
// otherwise the warning bits of CheckStrings, 0 meaning none.
short CVersionInfo::Load(const char* file) {
    m_block.clear();
    if (file) {
        m_fileName = file;
    } else {
        char path[MAX_PATH];
        if (GetModuleFileName(nullptr, path, MAX_PATH) == 0)
            return -2;
        m_fileName = path;
    }
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSize(m_fileName, &handle);
    if (size == 0)
        return -1;
    m_block.assign(size, 0);
    if (!GetFileVersionInfo(m_fileName, handle, size, m_block.data())) {
        m_block.clear();
        return -1;
    }
    const VS_FIXEDFILEINFO* fixed = GetFixedFileInfo();
    if (!fixed) {
        m_block.clear();
        return -1;
    }
    m_productVersion[0] = HIWORD(fixed->dwProductVersionMS);
    m_productVersion[1] = LOWORD(fixed->dwProductVersionMS);
    m_productVersion[2] = HIWORD(fixed->dwProductVersionLS);
    m_productVersion[3] = LOWORD(fixed->dwProductVersionLS);
    return CheckStrings();
}

short CVersionInfo::CheckStrings() {
    short warnings = 1;
    CString key;
    for (int i = 0; GetTranslation(i, key, nullptr, nullptr); ++i) {
        // With no key chosen yet the first translation is taken; a key that is already set is kept
        // and searched for.
        if (m_languageKey.IsEmpty())
            m_languageKey = key;
        if (key == m_languageKey) {
            warnings = 0;
            break;
        }
    }
    const VS_FIXEDFILEINFO* fixed = GetFixedFileInfo();
    CString value;
    if (!GetString("Software DIP", value))
        warnings |= 2;
    if (!GetString("FileVersion", value) ||
        value != VersionText(fixed->dwFileVersionMS, fixed->dwFileVersionLS))
        warnings |= 4;
    if (!GetString("ProductVersion", value) ||
        value != VersionText(fixed->dwProductVersionMS, fixed->dwProductVersionLS))
        warnings |= 8;
    return warnings;
}

int CVersionInfo::GetString(int index, CString& out) const {
    if (index < 0 || index >= kKeyCount)
        return 0;
    return GetString(kKeys[index], out);
}

// Returns 1 when the text was found; otherwise 0, and `out` keeps its old content.
int CVersionInfo::GetString(const char* key, CString& out) const {
    if (m_block.empty() || !key)
        return 0;
    const CString path = CString("\\StringFileInfo\\") + m_languageKey + "\\" + key;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValue(m_block.data(), path, &value, &length) || length == 0)
        return 0;
    out = static_cast<const char*>(value);
    return 1;
}

int CVersionInfo::GetTranslation(int index, CString& key, WORD* language, WORD* codePage) const {
    void* value = nullptr;
    UINT length = 0;
    if (index < 0 || m_block.empty() ||
        !VerQueryValue(m_block.data(), "\\VarFileInfo\\Translation", &value, &length))
        return 0;
    // The value is an array of DWORDs: 4 bytes hold one entry, so index 1 is refused. This is also
    // what ends the loop in CheckStrings.
    if (length / sizeof(DWORD) < static_cast<UINT>(index) + 1)
        return 0;
    const DWORD entry = static_cast<const DWORD*>(value)[index];
    if (language)
        *language = LOWORD(entry);
    if (codePage)
        *codePage = HIWORD(entry);
    // The language comes first, then the code page, as in the names of the string tables:
    // 0x04E40409 becomes "040904e4".
    key.Format("%04x%04x", LOWORD(entry), HIWORD(entry));
    return 1;
}

// The record lies inside m_block, so the pointer is valid only until the next Load.
const VS_FIXEDFILEINFO* CVersionInfo::GetFixedFileInfo() const {
    void* value = nullptr;
    UINT length = 0;
    if (m_block.empty() || !VerQueryValue(m_block.data(), "\\", &value, &length) ||
        length != sizeof(VS_FIXEDFILEINFO))
        return nullptr;
    return static_cast<const VS_FIXEDFILEINFO*>(value);
}

CString& CVersionInfo::GetModuleName(CString& out, bool withoutFolder, bool withoutExtension) const {
    out = m_fileName;
    const int separator = LastSeparator(out);
    // The extension goes first because `separator` counts from the start of the full path. A dot
    // before the separator belongs to a folder: "C:\app.d\tool" has no extension to cut.
    if (withoutExtension) {
        const int dot = out.ReverseFind('.');
        if (dot > separator)
            out = out.Left(dot);
    }
    if (withoutFolder)
        out = out.Mid(separator + 1);
    return out;
}
