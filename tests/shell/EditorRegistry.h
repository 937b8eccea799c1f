#pragma once

// What the application and document tests share about starting the project editor: its questions
// and the registry values that say where it is.

#include "karvel/runtime/RegistryValues.h"

#include <string>

inline constexpr const char* kInstalledQuestion =
    "Unable to start QSF_Edit application.\nPlease install QSF_Edit "
    "if it is not on your system.\n\nIf QSF_Edit "
    "is installed on you system,\nplease select the 'QSF_Edit.exe' "
    "application file.\n\nIs QSF_Edit installed?";
inline constexpr const char* kQsfAccessError =
    "An error occured while accessing QSF file.\nOperation aborted.\n";

inline void SetRegistry(const char* value, const std::string& text) {
    RegistrySetValue(kEditorRegistryKey, value, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>(text.size() + 1));
}

inline std::string Registry(const char* value) {
    CString text;
    return RegistryQueryValue(text, kEditorRegistryKey, value, MAX_PATH).GetString();
}
