#pragma once
// The program folder, where the colour-map folder lies; folders end with a separator.

#include "platform/win/CString.h"

#include <cstddef>

void GetProgramFolder(CString& out);
void GetColourMapFolder(CString& out);
// A colour-map file of the colour-map folder by its name in the settings, read no further than
// `size` characters even when the name holds no terminator.
CString ColourMapPath(const char* name, std::size_t size);
