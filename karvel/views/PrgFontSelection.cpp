/*
 * Selects a temporary GDI font made from the program font, and restores the old one only if that
 * selection succeeded.
 */
#include "karvel/views/PrgFontSelection.h"

CPrgFontSelection::CPrgFontSelection(CDC* dc, const CPrgFont* font) : m_pDC(dc) {
    LOGFONTA record{};
    if (!dc || !font || !font->GetLogFont(&record) || !m_font.CreateFontIndirect(&record))
        return;
    m_pOldFont = dc->SelectObject(&m_font);
}

CPrgFontSelection::~CPrgFontSelection() {
    if (m_pOldFont)
        m_pDC->SelectObject(m_pOldFont);
}
