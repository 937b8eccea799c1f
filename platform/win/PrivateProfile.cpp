/*
 * Reads and writes single INI values, loading the file into a fresh IniDocument for each call, so
 * nothing is cached in between. Both getters go through ReadValue, while the writer loads, changes
 * and saves the document itself. Each call leaves its outcome in the thread's last error, success
 * included.
 */
#include "platform/win/PrivateProfile.h"

#include "platform/win/IniDocument.h"
#include "platform/win/LastError.h"
#include "platform/win/WinPath.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

bool ReadValue(LPCSTR section, LPCSTR key, LPCSTR fileName, std::string& value) {
    if (!section || !key || !fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    IniDocument document;
    if (!document.Load(WinPath::Resolve(fileName))) {
        SetLastError(ERROR_CANTREAD);
        return false;
    }
    if (!document.Find(section, key, value)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    SetLastError(ERROR_SUCCESS);
    return true;
}

} // namespace

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                              LPCSTR fileName) {
    std::string value;
    // ReadValue sets the last error, so a caller can tell a default from a stored value that
    // happens to equal it.
    if (!ReadValue(section, key, fileName, value))
        value = defaultValue ? defaultValue : "";
    if (!buffer || size == 0)
        return 0;
    // Size 0 has returned above, since size - 1 would wrap round. With size 4, "hello" gives count
    // 3, and the buffer holds "hel" and the zero.
    const std::size_t count = std::min<std::size_t>(value.size(), size - 1);
    std::memcpy(buffer, value.data(), count);
    buffer[count] = '\0';
    return static_cast<DWORD>(count);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
    std::string value;
    if (!ReadValue(section, key, fileName, value) || value.empty())
        return static_cast<UINT>(defaultValue);
    std::size_t i = 0;
    const bool negative = value[0] == '-';
    if (negative || value[0] == '+')
        ++i;
    // Wraps like the platform's 32-bit arithmetic instead of overflowing.
    UINT number = 0;
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i)
        number = number * 10u + static_cast<UINT>(value[i] - '0');
    // "-12 km" gives 12 and then 0u - 12 = 4294967284, which is -12 once converted to a 32-bit
    // INT.
    return negative ? 0u - number : number;
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    if (!section || !key || !value || !fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string path = WinPath::Resolve(fileName);
    IniDocument document;
    // A file that cannot be read is left alone rather than replaced by one entry.
    if (!document.Load(path)) {
        SetLastError(ERROR_CANTREAD);
        return FALSE;
    }
    // The settings store writes back every value it reads: a file that already holds the line
    // is not written again.
    if (document.Set(section, key, value) && !document.Save(path)) {
        // The errno is read right after Save, before another library call can change it.
        SetLastError(errno == EACCES || errno == EROFS ? ERROR_ACCESS_DENIED : ERROR_CANTWRITE);
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
