#pragma once
// Selects the program font into a DC for as long as the object lives, then puts the DC's
// previous font back. An empty program font leaves the DC's font as it is.

#include "karvel/runtime/PrgFont.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CFont.h"

class CPrgFontSelection {
public:
    CPrgFontSelection(CDC* dc, const CPrgFont* font);
    CPrgFontSelection(const CPrgFontSelection&) = delete;
    CPrgFontSelection& operator=(const CPrgFontSelection&) = delete;
    ~CPrgFontSelection();

private:
    CDC* m_pDC;
    CFont m_font;
    CFont* m_pOldFont = nullptr;
};
