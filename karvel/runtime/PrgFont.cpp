#include "karvel/runtime/PrgFont.h"

#include <cstdlib>
#include <cstring>

namespace {

// Taller than any screen or page holds: a record beyond it is damaged, not a font.
constexpr LONG kMaxHeight = 1000;

} // namespace

void CPrgFont::Recreate(const LOGFONTA* font) {
    m_font.reset();
    if (!font || !std::memchr(font->lfFaceName, '\0', sizeof font->lfFaceName))
        return;
    if (font->lfHeight < -kMaxHeight || font->lfHeight > kMaxHeight)
        return;
    m_font = *font;
}

BOOL CPrgFont::GetLogFont(LOGFONTA* out) const {
    if (!out || !m_font)
        return FALSE;
    *out = *m_font;
    return TRUE;
}
