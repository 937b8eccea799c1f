#pragma once
// Commands on a document without a grid (one of File New): those of the document and its views
// have nothing to work on, Close apart. They show disabled, and sent anyway they do nothing.

#include "platform/gui/CCmdTarget.h"

// Whether `target` itself handles the command and it is one that needs a grid.
bool NeedsGrid(const CCmdTarget& target, UINT id);
// The answer of OnCmdMsg for such a command: its update disables it, the command is taken and
// does nothing; asked only for a handler, there is none.
BOOL AnswerWithoutGrid(int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);
