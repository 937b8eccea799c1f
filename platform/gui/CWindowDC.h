#pragma once
// A DC of the whole window, caption area included, for the length of a scope.

#include "platform/gui/CDC.h"

class CWnd;

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* window);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
