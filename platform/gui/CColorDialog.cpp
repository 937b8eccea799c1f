/*
 * Runs the colour choice through the current common-dialog provider.
 */
#include "platform/gui/CColorDialog.h"

#include "platform/gui/CommonDialogProvider.h"
#include "platform/win/MessageBoxProvider.h"

IMPLEMENT_DYNAMIC(CColorDialog, CCmdTarget)

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : m_parent(parent) {
    m_cc.Flags = flags;
    m_cc.rgbResult = initial & 0x00FFFFFF;
}

INT_PTR CColorDialog::DoModal() {
    // The provider works on a copy, so cancelling leaves m_cc.rgbResult as it was.
    COLORREF colour = m_cc.rgbResult;
    if (CommonDialogs::Current().ChooseColor(m_parent ? m_parent->m_hWnd : nullptr, colour) != IDOK)
        return IDCANCEL;
    m_cc.rgbResult = colour & 0x00FFFFFF;
    return IDOK;
}
