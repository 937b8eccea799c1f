#pragma once
// The "Processing" window of the busy indicator (dialog template 144): an animation and a
// line asking to wait. It is shown by a helper process, so it stays painted and animated
// while the user-interface thread works; it takes no input, Escape and Enter change nothing.

#include "platform/gui/DetachedDialog.h"
#include "platform/win/WinTypes.h"

class CBusyDlg {
public:
    static constexpr int IDD = 144;
    static constexpr int IDC_ANIMATE = 1005;

    CBusyDlg() = default;
    CBusyDlg(const CBusyDlg&) = delete;
    CBusyDlg& operator=(const CBusyDlg&) = delete;

    // Shows the dialog modelessly; FALSE when it cannot be shown.
    BOOL Create();
    // Closes the dialog and returns once it is gone.
    BOOL DestroyWindow();

    // Template 144 with the animation control playing resource 145.
    static DetachedDialogTemplate Template();

private:
    DetachedDialog m_window;
};
