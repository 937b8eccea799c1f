#pragma once
// A dialog of the program seen from outside: its window, and where its template puts a control.
// Dialog units become pixels by the scale of the window's height to the template's, so a click
// lands on the control whatever font the desktop gives the dialog.

#include "harness/XSession.h"

#include <string>

// A control's rectangle in the dialog template's units.
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class DialogWindow {
public:
    DialogWindow(const XSession& session, std::string window, int templateHeight);

    const std::string& Window() const { return m_window; }
    // Clicks the middle of the control.
    void Click(const DialogRect& control) const;
    // Moves the dialog to the screen's right edge, off the main window's left part, as a user drags
    // a dialog aside to watch what it changes.
    void MoveAside() const;

private:
    const XSession& m_session;
    std::string m_window;
    int m_templateHeight;
};
