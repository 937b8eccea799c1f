#pragma once
// The application's busy indicator. Long work on the user-interface thread is bracketed by
// Begin and End; the outermost bracket shows the wait cursor and, from a thread of its own,
// the "Processing" window, and its End waits until that window is gone. Inner brackets only
// count. Every Begin, a step of the work, lets the program's windows repaint what the window
// system asks for (RepaintWhileBusy). The exit event is private to this indicator, so no other
// indicator or program ends its window.

#include "platform/gui/Cursor.h"
#include "platform/win/CWinThread.h"
#include "platform/win/WinTypes.h"

#include <atomic>

class CBusyIndicator {
public:
    CBusyIndicator();
    CBusyIndicator(const CBusyIndicator&) = delete;
    CBusyIndicator& operator=(const CBusyIndicator&) = delete;
    // Ends every open bracket.
    ~CBusyIndicator();

    void Begin();
    // Leaves `count` brackets (not below none); a negative count leaves all of them.
    void End(int count);
    // Brackets open; 0 when idle.
    LONG Nesting() const { return m_nesting; }

    // The indicator thread: shows the window until the exit event is set.
    static UINT ThreadProc(LPVOID indicator);
    void SetFinished(bool finished);

private:
    HANDLE m_hExitEvent = nullptr;
    // Set by the thread as its last act; the user-interface thread polls it.
    std::atomic<LONG> m_finished{0};
    LONG m_nesting = 0;
    // Not owned: the thread object deletes itself when the thread ends.
    CWinThread* m_pThread = nullptr;
    HCURSOR m_hSavedCursor = nullptr;
};
