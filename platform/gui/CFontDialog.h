#pragma once
// The framework's font dialog over the common-dialog provider; the font comes back as a
// LOGFONTA.

#include "platform/gui/CWnd.h"
#include "platform/win/FontProvider.h"

class CDC;

struct CHOOSEFONT {
    DWORD Flags;
    LOGFONTA* lpLogFont;
};

class CFontDialog : public CCmdTarget {
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(const LOGFONTA* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* printer = nullptr, CWnd* parent = nullptr);
    virtual INT_PTR DoModal();
    void GetCurrentFont(LOGFONTA* font) const;

    CHOOSEFONT m_cf{};
    LOGFONTA m_lf{};

private:
    CWnd* m_parent;
};
