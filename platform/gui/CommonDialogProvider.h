#pragma once
// Whatever shows the common dialogs (file, colour, font, print) and knows the default printer:
// the toolkit's dialogs, or a test's script. Each dialog answers IDOK or IDCANCEL.

#include "platform/win/MessageBoxProvider.h"
#include "platform/gui/WinPrint.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <utility>
#include <vector>

struct FileDialogRequest {
    bool open = true;
    std::string title; // empty: the dialog's own
    // Description and patterns (";"-separated), in order.
    std::vector<std::pair<std::string, std::string>> filters;
    int filterIndex = 1; // 1-based; the chosen one comes back
    std::string fileName;
    std::string initialFolder;
    DWORD flags = 0;
    HWND owner = nullptr;
    // The answer: the path as the user gave it.
    std::string path;
};

struct PrintDialogRequest {
    enum class Choice { All, Selection, Pages, CurrentPage };
    DWORD flags = 0;
    UINT minPage = 1;
    UINT maxPage = 1;
    UINT maxRanges = 0;
    bool landscape = false;
    HWND owner = nullptr;
    // The answer.
    Choice choice = Choice::All;
    std::vector<PRINTPAGERANGE> ranges;
    std::string printerName;
    // Non-empty: print into this PDF file.
    std::string outputFile;
};

class ICommonDialogProvider {
public:
    virtual ~ICommonDialogProvider() = default;
    virtual int ChooseFile(FileDialogRequest& request) = 0;
    virtual int ChooseColor(HWND owner, COLORREF& colour) = 0;
    // CF_* flags of platform/win/FontProvider.h; CF_EFFECTS offers colour and lines too.
    virtual int ChooseFont(HWND owner, LOGFONTA& font, DWORD flags) = 0;
    virtual int ChoosePrinter(PrintDialogRequest& request) = 0;
    // Empty when no default printer is configured.
    virtual std::string DefaultPrinter() = 0;
};

class CommonDialogs {
public:
    // Installs `provider` (not owned; null brings back the toolkit's); returns the one replaced.
    static ICommonDialogProvider* Install(ICommonDialogProvider* provider);
    static ICommonDialogProvider& Current();
};
