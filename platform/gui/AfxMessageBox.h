#pragma once
// The framework's message box, shown through the current provider.

#include "platform/gui/MessageBoxProvider.h"

int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
