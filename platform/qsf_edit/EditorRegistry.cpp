/*
 * Stores project paths as string values under one key of the current user and reads them back.
 * ReportSaved and ReportCreated both go through Write, which opens or creates the key, sets one
 * value and closes the key again.
 */
#include "platform/qsf_edit/EditorRegistry.h"

#include "platform/win/Registry.h"

#include <filesystem>
#include <vector>

namespace QsfEdit {

namespace {

bool Write(const char* value, const std::string& project) {
    // A relative path would depend on this process's working directory. Normalizing works on the
    // text alone: /data/./a/../b becomes /data/b.
    const std::string path = std::filesystem::absolute(project).lexically_normal().string();
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, EditorRegistry::kKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    // The terminating zero is part of a string value.
    const bool ok = RegSetValueEx(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                                  static_cast<DWORD>(path.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

} // namespace

bool EditorRegistry::ReportSaved(const std::string& project) {
    return Write(kLastSave, project);
}

bool EditorRegistry::ReportCreated(const std::string& project) {
    // LAST_SAVE is written only after NEW FILE succeeded, so true means that both are set.
    return Write(kNewFile, project) && Write(kLastSave, project);
}

std::string EditorRegistry::Read(const char* value) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    DWORD size = 0;
    std::string text;
    // The first query passes no buffer and gets just the size; the second fetches the data.
    if (RegQueryValueEx(key, value, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS && size > 0) {
        // The extra zero byte ends the text even when the value was stored without a terminator.
        std::vector<BYTE> data(size + 1, 0);
        if (RegQueryValueEx(key, value, nullptr, nullptr, data.data(), &size) == ERROR_SUCCESS)
            text = reinterpret_cast<const char*>(data.data());
    }
    RegCloseKey(key);
    return text;
}

} // namespace QsfEdit
