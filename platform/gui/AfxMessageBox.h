#pragma once
// The framework's message box, titled with the application's name and shown through the one
// message-box provider.

#include "platform/win/MessageBoxProvider.h"

int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// The text is the string table's string of promptId (the framework's own text for its strings
// that the program's table does not override).
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = UINT(-1));
