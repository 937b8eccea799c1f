#pragma once
// Message boxes as the toolkit's modal dialogs; the application installs them as the default
// of the message-box provider when it starts.

#include "platform/win/MessageBoxProvider.h"

class QtMessageBoxProvider {
public:
    // Untitled boxes carry the application's title (its string table's), else its name.
    static int Show(HWND owner, const char* text, const char* caption, UINT type);
};
