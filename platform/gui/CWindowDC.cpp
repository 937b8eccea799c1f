/*
 * Pairs GetWindowDC with ReleaseDC, detaching the handle before the base destructor runs.
 */
#include "platform/gui/CWindowDC.h"

#include "platform/gui/CWnd.h"
#include "platform/gui/WinGdi.h"

CWindowDC::CWindowDC(CWnd* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr) {
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC() {
    ::ReleaseDC(m_hWnd, Detach());
}
