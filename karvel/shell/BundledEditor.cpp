/*
 * Records the bundled editor's path in the registry, provided none is recorded and the file can be
 * run.
 */
#include "karvel/shell/BundledEditor.h"

#include "karvel/runtime/RegistryValues.h"

#include <filesystem>
#include <string>
#include <unistd.h>

bool RegisterBundledEditor(const CString& programFolder) {
    CString recorded;
    // An empty value counts as no editor recorded.
    if (!RegistryQueryValue(recorded, kEditorRegistryKey, kEditorPathValue, MAX_PATH).IsEmpty())
        return false;
    // Normalising works on the text alone, so a relative program folder gives a relative path.
    const std::string editor =
        (std::filesystem::path(programFolder.GetString()) / kBundledEditorName).lexically_normal().string();
    if (!std::filesystem::is_regular_file(editor) || access(editor.c_str(), X_OK) != 0)
        return false;
    // The terminating zero belongs to a string value.
    return RegistrySetValue(kEditorRegistryKey, kEditorPathValue,
                            reinterpret_cast<const BYTE*>(editor.c_str()),
                            static_cast<DWORD>(editor.size() + 1));
}
