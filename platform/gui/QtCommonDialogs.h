#pragma once
// The common dialogs as the toolkit's own: file, colour, font and print dialogs.

#include "platform/gui/CommonDialogProvider.h"

class QtCommonDialogs : public ICommonDialogProvider {
public:
    int ChooseFile(FileDialogRequest& request) override;
    int ChooseColor(HWND owner, COLORREF& colour) override;
    int ChooseFont(HWND owner, LOGFONTA& font, DWORD flags) override;
    int ChoosePrinter(PrintDialogRequest& request) override;
    std::string DefaultPrinter() override;
};
