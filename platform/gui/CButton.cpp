/*
 * Reads and sets the check state through control_widgets by window handle, keeping no copy in the
 * button.
 */
#include "platform/gui/CButton.h"

#include "platform/gui/ControlWidgets.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

int CButton::GetCheck() const {
    return control_widgets::GetCheck(m_hWnd);
}

void CButton::SetCheck(int check) {
    control_widgets::SetCheck(m_hWnd, check);
}
