#include "karvel/runtime/BusyIndicator.h"

#include "karvel/runtime/BusyDlg.h"

#include "platform/gui/BusyRepaint.h"

#include "platform/win/WinEvent.h"
#include "platform/win/WinTime.h"

namespace {

constexpr DWORD kPollMs = 100;

} // namespace

CBusyIndicator::CBusyIndicator() = default;

CBusyIndicator::~CBusyIndicator() {
    End(-1);
}

void CBusyIndicator::Begin() {
    // Each step of the work lets the windows show again what the window system asks for.
    RepaintWhileBusy();
    if (++m_nesting > 1)
        return;
    m_hSavedCursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    SetFinished(false);
    // Unnamed: a named event would let another indicator end this one's window.
    m_hExitEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    if (!m_hExitEvent)
        return;
    m_pThread = AfxBeginThread(&CBusyIndicator::ThreadProc, this);
}

void CBusyIndicator::End(int count) {
    if (m_nesting == 0)
        return;
    m_nesting = count < 0 || count >= m_nesting ? 0 : m_nesting - count;
    if (m_nesting > 0)
        return;
    if (m_hExitEvent) {
        SetEvent(m_hExitEvent);
        if (m_pThread) {
            while (!m_finished.load())
                Sleep(kPollMs);
        }
        CloseHandle(m_hExitEvent);
    }
    m_hExitEvent = nullptr;
    m_pThread = nullptr;
    SetCursor(m_hSavedCursor);
}

UINT CBusyIndicator::ThreadProc(LPVOID indicator) {
    auto* self = static_cast<CBusyIndicator*>(indicator);
    auto* dialog = new CBusyDlg;
    dialog->Create();
    while (WaitForSingleObject(self->m_hExitEvent, INFINITE) == WAIT_FAILED)
        Sleep(kPollMs);
    dialog->DestroyWindow();
    delete dialog;
    // The last touch of the record: End may destroy it right after.
    self->SetFinished(true);
    return 0;
}

void CBusyIndicator::SetFinished(bool finished) {
    m_finished.store(finished ? 1 : 0);
}
