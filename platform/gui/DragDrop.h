#pragma once
// The list of files dropped on a window (WM_DROPFILES).

#include "platform/gui/CWnd.h"

// index 0xFFFFFFFF: the number of files. Otherwise copies the file's path (with its zero) into
// buffer when given and returns its length without the zero.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
void DragFinish(HDROP drop);
