/*
 * Passes font requests on: SystemFont copies the stock font's description, or fails and leaves
 * font alone, and ChooseFont asks whichever common-dialog provider is current.
 */
#include "platform/gui/QtFontProvider.h"

#include "platform/gui/CommonDialogProvider.h"
#include "platform/gui/GdiObjectRecord.h"

bool QtFontProvider::SystemFont(LOGFONTA& font) {
    HGDIOBJ stock = gdi::StockObject(SYSTEM_FONT);
    if (!stock)
        return false;
    font = stock->font;
    return true;
}

int QtFontProvider::ChooseFont(HWND owner, LOGFONTA& font, DWORD flags) {
    return CommonDialogs::Current().ChooseFont(owner, font, flags);
}
