#pragma once
// The framework's array of strings.

#include "platform/win/CArray.h"
#include "platform/win/CString.h"

class CStringArray : public CArray<CString, const CString&> {
public:
    using CArray::Add;
    INT Add(const char* text) { return CArray::Add(CString(text)); }
};
