#pragma once
// The common dialogs as the toolkit's own: file, colour, font and print dialogs.

#include "platform/gui/CommonDialogProvider.h"

class QtCommonDialogs : public ICommonDialogProvider {
public:
    // The default printer of a desktop without printers: the pages go into a PDF file.
    static constexpr const char* kPdfPrinter = "PDF";

    int ChooseFile(FileDialogRequest& request) override;
    int ChooseColor(HWND owner, COLORREF& colour) override;
    int ChooseFont(HWND owner, LOGFONTA& font, DWORD flags) override;
    int ChoosePrinter(PrintDialogRequest& request) override;
    std::string DefaultPrinter() override;
};
