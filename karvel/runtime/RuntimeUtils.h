#pragma once
// Small helpers of the program: key states, colour texts, paths, rounding at decimals.

#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

bool IsCtrlKeyDown();
bool IsShiftKeyDown();
// "r,g,b" with atoi per component; missing ones count 0, extra ones are ignored.
COLORREF ColourFromString(CString text);
// The folder up to and with the last separator ('\' or '/'; empty for a bare name) and the
// last component. Either output may be null.
void SplitPath(CString path, CString* folder, CString* fileName);
double FloorToDecimals(const double& value, int decimals);
double CeilToDecimals(const double& value, int decimals);
