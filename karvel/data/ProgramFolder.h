#pragma once
// The program folder, where the colour-map folder lies; ends with a separator.

#include "platform/win/CString.h"

void GetProgramFolder(CString& out);
