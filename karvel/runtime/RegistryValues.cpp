/*
 * Stores, deletes and looks up text values under a SOFTWARE subkey. Writing and deleting share
 * OpenForWriting and touch only the current user's 64-bit view, which is also the first place a
 * query searches, so a stored value is found before one in the other three places. Each function
 * closes the key it opened before it returns.
 */
#include "karvel/runtime/RegistryValues.h"

#include "platform/win/LastError.h"
#include "platform/win/MessageBoxProvider.h"
#include "platform/win/Registry.h"

#include <vector>

namespace {

CString SoftwareKey(const char* subkey) {
    return CString("SOFTWARE\\") + subkey;
}

// Opens (creating when missing) the key for writing; null on failure.
HKEY OpenForWriting(const char* subkey) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, SoftwareKey(subkey), 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

} // namespace

bool RegistrySetValue(const char* subkey, const char* valueName, const BYTE* data, DWORD size) {
    HKEY key = OpenForWriting(subkey);
    if (!key)
        return false;
    const bool ok = RegSetValueEx(key, valueName, 0, REG_SZ, data, size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

bool RegistryDeleteValue(const char* subkey, const char* valueName) {
    // Opening creates a missing key, so a delete can leave an empty key behind while it returns
    // false.
    HKEY key = OpenForWriting(subkey);
    if (!key)
        return false;
    const bool ok = RegDeleteValue(key, valueName) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

CString& RegistryQueryValue(CString& out, const char* subkey, const char* valueName, int size) {
    out.Empty();
    if (size < 0)
        return out;
    // The extra byte stays zero and ends the text even when the stored value fills all `size`
    // bytes without a terminator.
    std::vector<BYTE> buffer(static_cast<size_t>(size) + 1, 0);
    const struct {
        HKEY root;
        REGSAM view;
    } places[] = {{HKEY_CURRENT_USER, KEY_WOW64_64KEY},
                  {HKEY_CURRENT_USER, KEY_WOW64_32KEY},
                  {HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY},
                  {HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY}};
    const CString path = SoftwareKey(subkey);
    HKEY key = nullptr;
    for (const auto& place : places) {
        if (RegOpenKeyEx(place.root, path, 0, KEY_READ | place.view, &key) != ERROR_SUCCESS)
            continue;
        DWORD length = static_cast<DWORD>(size);
        // The last place keeps its key without a probe, as the query after the loop decides.
        // Elsewhere a value that is missing or longer than `size` fails the probe and the search
        // goes on.
        if (&place == &places[3] ||
            RegQueryValueEx(key, valueName, nullptr, nullptr, buffer.data(), &length) == ERROR_SUCCESS)
            break;
        RegCloseKey(key);
        key = nullptr;
    }
    if (!key)
        return out;
    // Probes may have left bytes in the buffer and changed the length, so both start afresh.
    std::fill(buffer.begin(), buffer.end(), 0);
    DWORD length = static_cast<DWORD>(size);
    if (RegQueryValueEx(key, valueName, nullptr, nullptr, buffer.data(), &length) == ERROR_SUCCESS &&
        length <= static_cast<DWORD>(size) && buffer[0] != 0)
        out = reinterpret_cast<const char*>(buffer.data());
    RegCloseKey(key);
    return out;
}

CString& GetSystemErrorText(CString& out, bool show) {
    out = SystemMessageText(GetLastError()).c_str();
    if (show)
        MessageBox(nullptr, out, "Registry Error", MB_ICONINFORMATION);
    return out;
}
