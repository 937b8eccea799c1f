#pragma once
// The system clock in milliseconds and the calling thread's pauses.

#include "platform/win/WinTypes.h"

// Milliseconds of a monotonic clock; the 32-bit count wraps after about 49.7 days.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
void Sleep(DWORD milliseconds);
// Gives the processor to another ready thread.
BOOL SwitchToThread();
