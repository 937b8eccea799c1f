/*
 * Stores a font description in a GDI object record, reads it back, and maps Windows face names to
 * installed families.
 */
#include "platform/gui/CFont.h"

#include "platform/gui/GdiObjectRecord.h"

#include <strings.h>

BOOL CFont::CreateFontIndirect(const LOGFONTA* logFont) {
    if (!logFont)
        return FALSE;
    auto* record = new GdiObject__(GdiObject__::Kind::Font);
    record->font = *logFont;
    // A face name may fill the whole array without a terminator; ending it here lets later code
    // read it as a C string.
    record->font.lfFaceName[LF_FACESIZE - 1] = '\0';
    return Attach(record);
}

int CFont::GetLogFont(LOGFONTA* logFont) const {
    // Zero also when the handle holds another kind of object, whose font field would mean nothing.
    if (!m_hObject || m_hObject->kind != GdiObject__::Kind::Font || !logFont)
        return 0;
    *logFont = m_hObject->font;
    return sizeof(LOGFONTA);
}

CFont* CFont::FromHandle(HFONT handle) {
    return gdi::WrapperOf<CFont>(handle, GdiObject__::Kind::Font);
}

const char* CFont::InstalledFamily(const char* faceName) {
    struct Mapping {
        const char* face;
        const char* family;
    };
    static constexpr Mapping mappings[] = {
        {"MS Shell Dlg", "Liberation Sans"},
        {"MS Shell Dlg 2", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},
        {"System", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    if (!faceName || !*faceName)
        return "Liberation Sans";
    // Case is ignored. An unlisted name comes back as the caller's own pointer, valid only as long
    // as the argument.
    for (const Mapping& m : mappings) {
        if (strcasecmp(faceName, m.face) == 0)
            return m.family;
    }
    return faceName;
}
