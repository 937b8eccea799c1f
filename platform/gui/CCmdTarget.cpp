/*
 * Finds and calls the handler for a command or message. FindMessageEntry walks the object's own
 * map and then its base classes' maps; OnCmdMsg uses the entry it finds to run a command or update
 * handler, or only to report that one exists.
 */
#include "platform/gui/CCmdTarget.h"

#include "platform/gui/CCmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    // No base getter: this ends the walk in FindMessageEntry.
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, int code, UINT id) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->handler; ++entry) {
            if (entry->message != message)
                continue;
            // Other messages match by number alone; only WM_COMMAND entries compare the code and
            // the id range.
            if (message != WM_COMMAND)
                return entry;
            if (entry->code == code && id >= entry->firstId && id <= entry->lastId)
                return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, code, id);
    if (!entry)
        return FALSE;
    if (handlerInfo) {
        handlerInfo->target = this;
        return TRUE;
    }
    AFX_MSGARGS args{WM_COMMAND, WPARAM(id), 0, id, extra};
    if (code == CN_UPDATE_COMMAND_UI) {
        auto* ui = static_cast<CCmdUI*>(extra);
        // Cleared first, so a handler that leaves it alone counts as having handled the update;
        // one that sets it makes this return FALSE.
        ui->m_bContinueRouting = FALSE;
        entry->handler(this, args);
        return !ui->m_bContinueRouting;
    }
    entry->handler(this, args);
    return TRUE;
}
