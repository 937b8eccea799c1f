/*
 * A small settings struct and the dialog class around it; GetColor gives the initial colour until
 * DoModal has returned IDOK.
 */
#pragma once
// The framework's colour dialog over the common-dialog provider.

#include "platform/gui/CWnd.h"

struct CHOOSECOLOR {
    DWORD Flags;
    COLORREF rgbResult;
};

class CColorDialog : public CCmdTarget {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }

    CHOOSECOLOR m_cc{};

private:
    CWnd* m_parent;
};
