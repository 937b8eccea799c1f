#pragma once
// The menu bar of a top-level frame, built from a menu resource, and the command state of its
// items and toolbar buttons. Internal to platform/gui.

#include "platform/win/WinTypes.h"

class CFrameWnd;

// The recent-file list's first command; its entries take the ids that follow.
constexpr UINT ID_FILE_MRU_FILE1 = 57616;

class FrameMenus {
public:
    // Replaces the frame's menu bar with menu menuId (nothing when there is no such menu).
    static void Build(CFrameWnd* frame, UINT menuId);
    // Asks the frame's routing for the state of every item and button.
    static void Update(CFrameWnd* frame);
    // The menu bar's item or toolbar button of a command: whether it exists, is enabled, is checked.
    static bool FindItem(CFrameWnd* frame, UINT id, bool* enabled, bool* checked);
};
