#pragma once
// Standard mouse cursors. Setting one shows it over every window of the program.

#include "platform/win/WinTypes.h"

struct HCURSOR__;
using HCURSOR = HCURSOR__*;

// Standard cursor names, as resource numbers in pointer form.
inline const LPCTSTR IDC_ARROW = reinterpret_cast<LPCTSTR>(32512);
inline const LPCTSTR IDC_WAIT = reinterpret_cast<LPCTSTR>(32514);
inline const LPCTSTR IDC_SIZEALL = reinterpret_cast<LPCTSTR>(32646);
inline const LPCTSTR IDC_HAND = reinterpret_cast<LPCTSTR>(32649);

// instance must be null (standard cursors only); an unknown name gives null.
HCURSOR LoadCursor(HANDLE instance, LPCTSTR name);
// Returns the cursor shown before; null hides none and shows the arrow.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
