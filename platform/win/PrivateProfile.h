#pragma once
// The private-profile (INI file) functions with the rules the settings store relies on:
// section and key names match without regard to case, values are trimmed of blanks, a value
// longer than the buffer is cut to size - 1 characters, a missing file or key gives the
// default, and a write creates the file (not its folder) and ends every line with "\r\n".
// Only the single-value forms exist: a null section, key or value is refused.

#include "platform/win/WinTypes.h"

// Copies the value (or the default; null counts as "") into `buffer` and returns the number
// of characters copied, without the terminating zero.
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                              LPCSTR fileName);
// The value's leading decimal number (0 when it has none); the default when the key is
// missing or empty.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// FALSE (with the last error set) when the file cannot be read or written. A file that holds
// the key's line as it would be written is left as it is.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
