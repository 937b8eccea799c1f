#pragma once
// Standard mouse cursors. Setting one shows it over every window of the program.

#include "platform/win/WinTypes.h"

#include <cstdint>

struct HCURSOR__;
using HCURSOR = HCURSOR__*;

inline LPCTSTR MAKEINTRESOURCE(UINT id) {
    return reinterpret_cast<LPCTSTR>(std::uintptr_t(id));
}

// Standard cursor names, as resource numbers in pointer form.
inline const LPCTSTR IDC_ARROW = reinterpret_cast<LPCTSTR>(32512);
inline const LPCTSTR IDC_WAIT = reinterpret_cast<LPCTSTR>(32514);
inline const LPCTSTR IDC_CROSS = reinterpret_cast<LPCTSTR>(32515);
inline const LPCTSTR IDC_SIZEALL = reinterpret_cast<LPCTSTR>(32646);
inline const LPCTSTR IDC_HAND = reinterpret_cast<LPCTSTR>(32649);

// A null instance loads a standard cursor; any other the program's cursor resource of that
// number. An unknown name gives null.
HCURSOR LoadCursor(HANDLE instance, LPCTSTR name);
// Frees a program cursor; standard cursors stay.
BOOL DestroyCursor(HCURSOR cursor);
// Returns the cursor shown before; null hides none and shows the arrow.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
