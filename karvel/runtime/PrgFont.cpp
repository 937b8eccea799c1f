#include "karvel/runtime/PrgFont.h"

#include <cstring>

void CPrgFont::Recreate(const LOGFONTA* font) {
    m_font.reset();
    if (!font || !std::memchr(font->lfFaceName, '\0', sizeof font->lfFaceName))
        return;
    m_font = *font;
}

BOOL CPrgFont::GetLogFont(LOGFONTA* out) const {
    if (!out || !m_font)
        return FALSE;
    *out = *m_font;
    return TRUE;
}
