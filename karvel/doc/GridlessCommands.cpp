/*
 * Decides which commands are withheld from a document without a grid and answers for them in place
 * of their handlers.
 */
#include "karvel/doc/GridlessCommands.h"

#include "platform/gui/CCmdUI.h"
#include "platform/gui/CWinApp.h"

bool NeedsGrid(const CCmdTarget& target, UINT id) {
    return id != ID_FILE_CLOSE && target.FindMessageEntry(WM_COMMAND, CN_COMMAND, id) != nullptr;
}

BOOL AnswerWithoutGrid(int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    if (handlerInfo)
        return FALSE;
    // Only for this code is extra read as a CCmdUI.
    if (code == CN_UPDATE_COMMAND_UI)
        static_cast<CCmdUI*>(extra)->Enable(FALSE);
    return TRUE;
}
