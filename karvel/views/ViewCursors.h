#pragma once
// The mouse-tool cursors of the views (pan armed, panning, measure, zoom band), registered as
// the program's cursor resources the first time a view is made.

#include "platform/win/WinTypes.h"

void RegisterViewCursors();
// The instance handle that loads the program's own cursor resources.
HANDLE ViewCursorInstance();
