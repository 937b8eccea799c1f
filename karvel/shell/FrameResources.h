#pragma once
// The frames' resources: menu 128 (no document open) and 129 (a document open), accelerator
// table 128, toolbar 128 with its button images, and the string table's status-bar prompts and
// tool tips of the commands.

#include "platform/win/WinTypes.h"

// Status-bar panes of the main frame, after the message pane.
constexpr UINT ID_INDICATOR_GENERAL = 32857;
constexpr UINT ID_INDICATOR_GPS = 32860;

// Registers every table with the resource table (once per start is enough; again is harmless).
void RegisterFrameResources();
