#pragma once
// What the framework's application object offers without a toolkit: the one running instance,
// the program's name, its main window and its per-user profile in the registry, under
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>. The UI framework's
// application class derives from it.

#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class CWinAppBase {
public:
    // `appName` null: the program file's name without extension.
    explicit CWinAppBase(const char* appName = nullptr);
    CWinAppBase(const CWinAppBase&) = delete;
    CWinAppBase& operator=(const CWinAppBase&) = delete;
    virtual ~CWinAppBase();

    // The running application object, or null before it is made and after it is destroyed.
    static CWinAppBase* Current();

    const CString& GetAppName() const { return m_appName; }
    const CString& GetProfileName() const { return m_profileName; }
    // The profile moves to Software\<key>\<profile name>; without a key it is Software\<profile name>.
    void SetRegistryKey(const char* key);
    const CString& GetRegistryKey() const { return m_registryKey; }

    virtual HWND GetMainWindowHandle() const { return m_mainWindow; }
    void SetMainWindowHandle(HWND window) { m_mainWindow = window; }

    UINT GetProfileInt(const char* section, const char* entry, int defaultValue) const;
    BOOL WriteProfileInt(const char* section, const char* entry, int value);
    CString GetProfileString(const char* section, const char* entry,
                             const char* defaultValue = nullptr) const;
    // A null value deletes the entry.
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);

private:
    CString SectionKey(const char* section) const;

    CString m_appName;
    CString m_profileName;
    CString m_registryKey;
    HWND m_mainWindow = nullptr;
};
