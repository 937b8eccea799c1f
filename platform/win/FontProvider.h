#pragma once
// What the desktop offers about fonts: its stock system font and the font dialog. The UI layer
// installs its provider; tests install a scripted one. Without one the system font is the
// platform's stock "System" record and no font dialog can be shown.

#include "platform/win/WinTypes.h"

constexpr DWORD CF_SCREENFONTS = 0x1;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x40;
constexpr DWORD CF_EFFECTS = 0x100;

class IFontProvider {
public:
    virtual ~IFontProvider() = default;
    // The stock system font's record; false when the desktop cannot give it.
    virtual bool SystemFont(LOGFONTA& font) = 0;
    // The font dialog with CF_* flags: IDOK with the chosen record in `font`, IDCANCEL, or 0
    // when no dialog can be shown.
    virtual int ChooseFont(HWND owner, LOGFONTA& font, DWORD flags) = 0;
};

class FontProvider {
public:
    // Installs `provider` (not owned; null restores the default) and returns the previous one.
    static IFontProvider* Install(IFontProvider* provider);
    static IFontProvider& Current();
};
