#pragma once
// Where the keyboard goes when a window of ours that held it goes away (a message box, a menu
// left with Escape): to the active view of the main window, which becomes the active window.
// Nothing while the main window is hidden or has no active view.

void FocusActiveView();
