/*
 * Hands out the installed font provider, or a built-in one that describes a fixed system font and
 * cannot show a dialog. Install swaps the pointer atomically and gives back the earlier one, which
 * the caller can reinstall later.
 */
#include "platform/win/FontProvider.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

class DefaultFontProvider : public IFontProvider {
public:
    bool SystemFont(LOGFONTA& font) override {
        // Clears the whole record, so fields not set below are zero whatever the caller passed.
        font = LOGFONTA{};
        font.lfHeight = 16;
        font.lfWidth = 7;
        font.lfWeight = 700;
        font.lfPitchAndFamily = 0x22;
        std::strcpy(font.lfFaceName, "System");
        return true;
    }
    int ChooseFont(HWND, LOGFONTA&, DWORD) override {
        std::fputs("font dialog: no desktop to show it\n", stderr);
        return 0;
    }
};

DefaultFontProvider g_default;
std::atomic<IFontProvider*> g_provider{nullptr};

} // namespace

IFontProvider* FontProvider::Install(IFontProvider* provider) {
    return g_provider.exchange(provider);
}

IFontProvider& FontProvider::Current() {
    IFontProvider* provider = g_provider.load();
    return provider ? *provider : g_default;
}
