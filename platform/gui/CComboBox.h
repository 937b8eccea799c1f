#pragma once
// A combo box: a drop-down list, or an edit with a list. What the program does to it sends no
// notification; selection and edit changes are reported only when the user makes them.

#include "platform/gui/CWnd.h"

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    // The index given to the entry: at the end, or in a sorted list where it sorts without
    // regard to case (after equal entries).
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    // -1 clears the selection; CB_ERR for an index out of range.
    int SetCurSel(int index);
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const;
    // The first entry after `startAfter` (-1: from the top) that begins with `text`, without
    // regard to case, wrapping round; CB_ERR when none. SelectString also selects it.
    int FindString(int startAfter, LPCTSTR text) const;
    int SelectString(int startAfter, LPCTSTR text);
};
