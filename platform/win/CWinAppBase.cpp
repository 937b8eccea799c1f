/*
 * Registers the application object in a process-wide atomic pointer and reads and writes its
 * settings as registry values under HKEY_CURRENT_USER. A profile call builds its key path from the
 * current names, opens or creates that key, and lets a KeyHolder close it on whichever return is
 * taken. Reads fall back to the caller's default when the key, the entry or the expected type is
 * not there; writes report failure as FALSE.
 */
#include "platform/win/CWinAppBase.h"

#include "platform/win/KnownFolders.h"
#include "platform/win/Registry.h"

#include <atomic>
#include <filesystem>

namespace {

std::atomic<CWinAppBase*> g_current{nullptr};

// Closes an opened key when it goes out of scope.
class KeyHolder {
public:
    KeyHolder() = default;
    // Not copyable, since two holders of one handle would close it twice.
    KeyHolder(const KeyHolder&) = delete;
    KeyHolder& operator=(const KeyHolder&) = delete;
    ~KeyHolder() {
        if (m_key)
            RegCloseKey(m_key);
    }
    // Meant for one open call per holder: a second one would overwrite the first handle without
    // closing it.
    HKEY* Out() { return &m_key; }
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

} // namespace

CWinAppBase::CWinAppBase(const char* appName) {
    // Without a name, a program at /opt/app/tool.bin is called "tool".
    m_appName = appName ? CString(appName)
                        : CString(std::filesystem::path(KnownFolders::ProgramPath()).stem().string());
    m_profileName = m_appName;
    g_current = this;
}

CWinAppBase::~CWinAppBase() {
    // On a mismatch compare_exchange_strong stores the pointer it found in its first argument, so
    // it needs a variable and not `this`. The exchange clears g_current only if it still points
    // here, so a newer object stays registered.
    CWinAppBase* self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

CWinAppBase* CWinAppBase::Current() {
    return g_current.load();
}

void CWinAppBase::SetRegistryKey(const char* key) {
    m_registryKey = key;
}

// Built afresh for each call, so values written before SetRegistryKey stay under the old path and
// later reads do not find them.
CString CWinAppBase::SectionKey(const char* section) const {
    CString key("Software\\");
    if (!m_registryKey.IsEmpty())
        key += m_registryKey + "\\";
    return key + m_profileName + "\\" + section;
}

UINT CWinAppBase::GetProfileInt(const char* section, const char* entry, int defaultValue) const {
    KeyHolder key;
    if (!section ||
        RegOpenKeyEx(HKEY_CURRENT_USER, SectionKey(section), 0, KEY_READ, key.Out()) != ERROR_SUCCESS)
        return static_cast<UINT>(defaultValue);
    DWORD value = 0, type = 0, size = sizeof value;
    // The size must match as well as the type, so shorter data is not taken for a number.
    if (RegQueryValueEx(key.Get(), entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return static_cast<UINT>(defaultValue);
    // A negative number survives the round trip: -1 is stored as 0xFFFFFFFF, comes back as that
    // UINT, and is -1 again when cast to int.
    return value;
}

BOOL CWinAppBase::WriteProfileInt(const char* section, const char* entry, int value) {
    KeyHolder key;
    if (!section || !entry ||
        RegCreateKeyEx(HKEY_CURRENT_USER, SectionKey(section), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                       nullptr, key.Out(), nullptr) != ERROR_SUCCESS)
        return FALSE;
    const auto stored = static_cast<DWORD>(value);
    return RegSetValueEx(key.Get(), entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stored),
                         sizeof stored) == ERROR_SUCCESS;
}

CString CWinAppBase::GetProfileString(const char* section, const char* entry,
                                      const char* defaultValue) const {
    KeyHolder key;
    if (!section ||
        RegOpenKeyEx(HKEY_CURRENT_USER, SectionKey(section), 0, KEY_READ, key.Out()) != ERROR_SUCCESS)
        return CString(defaultValue);
    DWORD type = 0, size = 0;
    // With no buffer this call asks just for the type and the size in bytes, which the buffer
    // below is made from.
    if (RegQueryValueEx(key.Get(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return CString(defaultValue);
    CString value;
    char* buffer = value.GetBufferSetLength(static_cast<int>(size));
    if (RegQueryValueEx(key.Get(), entry, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
        ERROR_SUCCESS)
        return CString(defaultValue);
    // The byte count includes a stored terminator, so "abc" gives 4; the second call then takes
    // the length up to the NUL, 3.
    value.ReleaseBuffer(static_cast<int>(size));
    value.ReleaseBuffer();
    return value;
}

BOOL CWinAppBase::WriteProfileString(const char* section, const char* entry, const char* value) {
    KeyHolder key;
    if (!section || !entry ||
        RegCreateKeyEx(HKEY_CURRENT_USER, SectionKey(section), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                       nullptr, key.Out(), nullptr) != ERROR_SUCCESS)
        return FALSE;
    // The section key has been opened or created by now, so even a deletion can leave a new, empty
    // section.
    if (!value)
        return RegDeleteValue(key.Get(), entry) == ERROR_SUCCESS;
    const CString text(value);
    // The terminating NUL is stored too, so an empty text takes one byte.
    return RegSetValueEx(key.Get(), entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                         static_cast<DWORD>(text.GetLength() + 1)) == ERROR_SUCCESS;
}
