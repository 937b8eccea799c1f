#pragma once
// A single-selection list box. The program's changes send no notification.

#include "platform/gui/CWnd.h"

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    int AddString(LPCTSTR text);
    void ResetContent();
    int GetCount() const;
    // LB_ERR when nothing is selected.
    int GetCurSel() const;
    int SetCurSel(int index);
    void GetText(int index, CString& text) const;
};
