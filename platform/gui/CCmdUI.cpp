/*
 * Stores what update handlers set, and asks a target's routing for that state or for whether any
 * handler exists.
 */
#include "platform/gui/CCmdUI.h"

#include "platform/gui/CCmdTarget.h"

void CCmdUI::Enable(BOOL on) {
    m_bEnabled = on;
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check) {
    m_nCheck = check;
}

void CCmdUI::SetText(LPCTSTR text) {
    m_strText = text;
    m_bTextChanged = TRUE;
}

void CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    // Cleared first, so that after routing it tells whether this pass called Enable.
    m_bEnableChanged = FALSE;
    if (!target)
        return;
    if (target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr))
        return;
    if (!disableIfNoHandler || m_bEnableChanged)
        return;
    AFX_CMDHANDLERINFO info{nullptr};
    Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
}
