/*
 * Gets the window's DC on construction and releases it on destruction; a null window asks for the
 * DC of a null handle.
 */
#include "platform/gui/CClientDC.h"

#include "platform/gui/CWnd.h"
#include "platform/gui/WinGdi.h"

CClientDC::CClientDC(CWnd* window) : m_hWnd(window ? window->GetSafeHwnd() : nullptr) {
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC() {
    ::ReleaseDC(m_hWnd, Detach());
}
