/*
 * Holds zero-filled text storage one character larger than asked for, leaving room for the
 * terminator.
 */
#pragma once

#include "Tarnex3/tarnex3_export.h"

#include <cstddef>
#include <vector>

// A growable character array with room for a terminator.
class TARNEX3_EXPORT CCharBuffer {
public:
    explicit CCharBuffer(unsigned int n) { Resize(n); }
    virtual ~CCharBuffer() = default;

    void Resize(unsigned int n) { m_chars.assign(static_cast<std::size_t>(n) + 1, '\0'); }
    char* GetBuffer() { return m_chars.data(); }
    // Counts the terminator too: after Resize(10) this gives 11 and GetLength() gives 10.
    unsigned int GetSize() const { return static_cast<unsigned int>(m_chars.size()); }
    unsigned int GetLength() const { return GetSize() - 1; }

private:
    std::vector<char> m_chars;
};
