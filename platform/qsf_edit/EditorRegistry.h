#pragma once
// What the editor tells the program that started it, through the registry values under the
// maker's key: the project it saved last and the project it created.

#include <string>

namespace QsfEdit {

class EditorRegistry {
public:
    static constexpr const char* kKey = "SOFTWARE\\Korvane, Inc.";
    static constexpr const char* kEditorPath = "QSFVIEW_PATH";
    static constexpr const char* kLastSave = "LAST_SAVE";
    static constexpr const char* kNewFile = "NEW FILE";

    // LAST_SAVE becomes the project's full path.
    static bool ReportSaved(const std::string& project);
    // NEW FILE and LAST_SAVE become the project's full path.
    static bool ReportCreated(const std::string& project);
    // The current user's value; empty when missing.
    static std::string Read(const char* value);
};

} // namespace QsfEdit
