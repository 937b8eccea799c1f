#pragma once
// A modeless dialog shown by the helper program "karvel-dialog-host" from the program folder.
// The helper paints and animates the dialog on its own, so it stays alive while this process
// is busy. The template goes down a pipe that stays open while the dialog is shown; the helper
// ends when the pipe closes, which also happens when this process dies, so no window is ever
// left behind.

#include "platform/gui/DetachedDialogTemplate.h"

class DetachedDialog {
public:
    static constexpr const char* kHostProgram = "karvel-dialog-host";

    DetachedDialog() = default;
    DetachedDialog(const DetachedDialog&) = delete;
    DetachedDialog& operator=(const DetachedDialog&) = delete;
    ~DetachedDialog();

    // Starts the helper with the template; false when it cannot be started (nothing is shown).
    bool Show(const DetachedDialogTemplate& dialog);
    // Closes the dialog and waits until the helper has ended.
    void Close();
    bool IsShown() const { return m_process > 0; }
    // Process id of the helper, 0 when none runs.
    int ProcessId() const { return m_process; }

private:
    int m_process = 0;
    int m_pipe = -1;
};
