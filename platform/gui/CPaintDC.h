#pragma once
// The DC of a window while it paints (WM_PAINT); the window has already been erased if asked.

#include "platform/gui/CDC.h"

class CWnd;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

protected:
    HWND m_hWnd;
};
