#pragma once
// A short fingerprint of what made a cached processing level: every value that decided its
// data, each written as text and hashed. Settings go in with the precision in which the
// project's settings block keeps them, so that values read back from the project give the key
// of the values that the level was made with.

#include "ktq_utils/SMeasure.h"
#include "platform/win/CString.h"

#include <cstdint>

class CLevelKey {
public:
    explicit CLevelKey(const char* what);

    CLevelKey& Flag(const char* name, bool value);
    CLevelKey& Integer(const char* name, long long value);
    // Every digit: values that the program only reads (the acquisition, the positions).
    CLevelKey& Exact(const char* name, double value);
    // As the settings block writes plain numbers.
    CLevelKey& Number(const char* name, double value);
    // As the settings block writes measures: the value in its own unit, and the unit.
    CLevelKey& Measure(const char* name, const KTQ::SMeasure& value);
    CLevelKey& Text(const char* name, const char* text);

    // Sixteen hexadecimal digits.
    CString Digest() const;

private:
    void Add(const char* name, const char* text);

    uint64_t m_hash;
};
