#pragma once
// The program's menus and drop-down lists, driven by keys as a user does: they are windows of
// their own that the window manager does not frame, and a key typed before one is up is lost.

#include "harness/XSession.h"

#include <string>
#include <vector>

// Whether a menu or a drop-down list of the program is up.
bool PopupShown(const XSession& session);
// How many are up (a submenu counts beside its menu).
int PopupCount(const XSession& session);
// True once a menu or list is up (shown) or none is (not shown).
bool WaitForPopup(const XSession& session, bool shown, std::chrono::milliseconds timeout = 30s);
// Opens the menu by its key ("alt+t") and, once it is up, chooses the item by its key ("p").
bool ChooseMenuItem(const XSession& session, const std::string& menuKey, const std::string& itemKey);
// Opens the menu and its submenus key by key ({"alt+f", "e", "c"}), each key once the menu before
// it is up, the last choosing the item; false when a menu did not come up.
bool ChooseMenuPath(const XSession& session, const std::vector<std::string>& keys);
