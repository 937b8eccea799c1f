#pragma once
// The clipboard, with movable global memory for its texts: CF_TEXT and CF_BITMAP (a window's
// picture). Opened by one window at a time.

#include "platform/gui/GdiTypes.h"

using HGLOBAL = void*;
constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GHND = 0x0042;

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);
std::size_t GlobalSize(HGLOBAL memory);

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// The clipboard takes the memory (CF_TEXT) and copies the bitmap (CF_BITMAP); null on failure.
HANDLE SetClipboardData(UINT format, HANDLE data);
// CF_TEXT: memory that the clipboard keeps; CF_BITMAP: a new bitmap the caller deletes.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
