/*
 * Starts the project editor in two stages: first the path recorded in the registry, then a loop
 * that asks the user to point at the program. The caller supplies the function that runs it, so
 * this code decides only which path to try and when to give up. A path is recorded after it has
 * run, never before.
 */
#include "karvel/shell/EditorLocator.h"

#include "karvel/runtime/RegistryValues.h"
#include "karvel/shell/KVL.h"
#include "karvel/shell/SCFileDialog.h"

#include "platform/gui/AfxMessageBox.h"

namespace {

constexpr const char* kInstalledQuestion = "Unable to start QSF_Edit application.\nPlease install QSF_Edit "
                                           "if it is not on your system.\n\nIf QSF_Edit "
                                           "is installed on you system,\nplease select the 'QSF_Edit.exe' "
                                           "application file.\n\nIs QSF_Edit installed?";
constexpr const char* kVersionMessage = "Please make sure you have installed QSF_Edit Version 4";
constexpr const char* kLocateTitle = "Please locate and select the 'QSF_Edit.exe' application file";
// Programs on this system carry no extension, so every file is offered.
constexpr const char* kExecutableFilter = "Executable file|*||";

// The editor the user points at; empty when the dialog is cancelled.
std::string Locate() {
    SCFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY, kExecutableFilter, nullptr, nullptr, 0);
    dialog.m_ofn.lpstrTitle = kLocateTitle;
    if (dialog.DoModal() != IDOK)
        return {};
    return dialog.GetPathName().GetString();
}

void Record(const std::string& editor) {
    // The size counts the terminating zero, which a registry string value has to include.
    RegistrySetValue(kEditorRegistryKey, kEditorPathValue, reinterpret_cast<const BYTE*>(editor.c_str()),
                     static_cast<DWORD>(editor.size() + 1));
}

} // namespace

bool CEditorLocator::Run(const std::string& argument, bool checkVersion, const Runner& run) {
    CString recorded;
    const std::string editor =
        RegistryQueryValue(recorded, kEditorRegistryKey, kEditorPathValue, MAX_PATH).GetString();
    if (!editor.empty()) {
        // GetFileMajorVersion gives -1 for a file it cannot read, and -1 is below 4, so such an
        // editor is refused too. Both a refusal and a failed start fall through to the question
        // below.
        if (checkVersion && GetFileMajorVersion(editor.c_str()) < kMinimumMajorVersion)
            AfxMessageBox(kVersionMessage);
        else if (run({editor, argument}))
            return true;
    }
    // The loop asks again after each editor that fails to start; answering No or cancelling the
    // file dialog ends it with false. An editor chosen here is run without a version check.
    while (AfxMessageBox(kInstalledQuestion, MB_YESNO) == IDYES) {
        const std::string located = Locate();
        if (located.empty())
            return false;
        if (run({located, argument})) {
            Record(located);
            return true;
        }
    }
    return false;
}
