#pragma once
// The program's working font for drawn texts (legend, scales): the font record that the
// drawing layer turns into a real font. Empty until a valid record is given.

#include "platform/win/WinTypes.h"

#include <optional>

class CPrgFont {
public:
    CPrgFont() = default;
    virtual ~CPrgFont() = default;

    // Drops the current font and takes `font`; with a null record, one whose face name is not
    // terminated within its 32 characters or one taller than 1000 units the font stays empty.
    void Recreate(const LOGFONTA* font);
    bool IsEmpty() const { return !m_font.has_value(); }
    // Copies the record; FALSE when the font is empty.
    BOOL GetLogFont(LOGFONTA* out) const;

private:
    std::optional<LOGFONTA> m_font;
};
