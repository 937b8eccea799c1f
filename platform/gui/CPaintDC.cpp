/*
 * Holds a window's DC for as long as the object lives, from constructor to destructor.
 */
#include "platform/gui/CPaintDC.h"

#include "platform/gui/CWnd.h"
#include "platform/gui/WinGdi.h"

CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr) {
    Attach(::GetDC(m_hWnd));
}

CPaintDC::~CPaintDC() {
    ::ReleaseDC(m_hWnd, Detach());
}
