#pragma once

#include "platform/gui/CGdiObject.h"

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTA* logFont);
    int GetLogFont(LOGFONTA* logFont) const;

    static CFont* FromHandle(HFONT handle);
    // The installed family drawn for a face name: Windows' user-interface and Arial faces map to
    // the metric-compatible Liberation families.
    static const char* InstalledFamily(const char* faceName);
};
