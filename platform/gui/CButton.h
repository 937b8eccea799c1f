#pragma once
// A push button, check box or radio button.

#include "platform/gui/CWnd.h"

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    int GetCheck() const;
    // Setting the check from the program sends no notification.
    void SetCheck(int check);
};
