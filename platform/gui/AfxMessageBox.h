#pragma once
// The framework's message box, titled with the application's name and shown through the one
// message-box provider.

#include "platform/win/MessageBoxProvider.h"

int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
