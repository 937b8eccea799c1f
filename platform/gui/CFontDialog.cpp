/*
 * Lets the provider edit a LOGFONTA and keeps the result when the user confirms.
 */
#include "platform/gui/CFontDialog.h"

#include "platform/gui/CommonDialogProvider.h"
#include "platform/win/MessageBoxProvider.h"

IMPLEMENT_DYNAMIC(CFontDialog, CCmdTarget)

CFontDialog::CFontDialog(const LOGFONTA* initial, DWORD flags, CDC* /*printer*/, CWnd* parent)
    : m_parent(parent) {
    m_cf.Flags = flags;
    // Points into this same object, so m_cf.lpLogFont sees the chosen font after DoModal.
    m_cf.lpLogFont = &m_lf;
    if (initial) {
        m_lf = *initial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
}

INT_PTR CFontDialog::DoModal() {
    // The provider works on a copy, so cancelling leaves m_lf unchanged.
    LOGFONTA font = m_lf;
    if (CommonDialogs::Current().ChooseFont(m_parent ? m_parent->m_hWnd : nullptr, font, m_cf.Flags) != IDOK)
        return IDCANCEL;
    m_lf = font;
    return IDOK;
}

void CFontDialog::GetCurrentFont(LOGFONTA* font) const {
    if (font)
        *font = m_lf;
}
