#pragma once
// The value types and containers in one include.

#include "platform/win/CArray.h"
#include "platform/win/CPoint.h"
#include "platform/win/CRect.h"
#include "platform/win/CSize.h"
#include "platform/win/CString.h"
#include "platform/win/CStringArray.h"
#include "platform/win/WinTypes.h"
