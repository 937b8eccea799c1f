#pragma once
// String values under HKEY_CURRENT_USER\SOFTWARE\<subkey>, and the text of the last error.

#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

// Where the project editor and the program exchange paths.
constexpr const char* kEditorRegistryKey = "Korvane, Inc.";
constexpr const char* kEditorPathValue = "QSFVIEW_PATH";
constexpr const char* kEditorNewFileValue = "NEW FILE";
constexpr const char* kEditorLastSaveValue = "LAST_SAVE";

// Stores exactly `size` bytes as a string value; a missing key is created and kept.
bool RegistrySetValue(const char* subkey, const char* valueName, const BYTE* data, DWORD size);
// True when the value existed and was deleted.
bool RegistryDeleteValue(const char* subkey, const char* valueName);
// The value (current user first, then machine), or the empty text when it is missing, empty
// or longer than `size` bytes.
CString& RegistryQueryValue(CString& out, const char* subkey, const char* valueName, int size);
// The system's text for the thread's last error, shown in a "Registry Error" box on request.
CString& GetSystemErrorText(CString& out, bool show);
