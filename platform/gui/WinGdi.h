#pragma once
// The handle-level drawing functions of the system interface.

#include "platform/gui/GdiTypes.h"

// A DC on the window's backing store; null window: the screen (nothing is drawn on it).
HDC GetDC(HWND window);
// A DC on the window's caption area (frames that have one), else on its client store.
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// A memory DC holding a 1 x 1 bitmap until another is selected.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop);
int GetDeviceCaps(HDC dc, int index);
HGDIOBJ GetStockObject(int index);
