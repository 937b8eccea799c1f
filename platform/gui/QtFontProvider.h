#pragma once
// The desktop's fonts for the INI store: the stock system font and the font dialog of the
// common-dialog provider. The toolkit application installs it while it runs.

#include "platform/win/FontProvider.h"

class QtFontProvider : public IFontProvider {
public:
    bool SystemFont(LOGFONTA& font) override;
    int ChooseFont(HWND owner, LOGFONTA& font, DWORD flags) override;
};
