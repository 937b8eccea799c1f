#pragma once
// Printing in the Win32 manner: the print dialog (PrintDlgEx), the default printer, printer DCs
// and the document and page brackets. A printer DC draws each page into a raster at the
// printer's resolution and hands it to the printer at EndPage; its text stays text. When the
// printer named is not installed, or an output file is given, the pages go into a PDF file.

#include "platform/gui/GdiTypes.h"
#include "platform/win/WinTypes.h"

using HRESULT = LONG;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_INVALIDARG = LONG(0x80070057);

constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_COLLATE = 0x00008000;
constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;

struct DEVMODEA {
    char dmDeviceName[32];
    DWORD dmFields;
    short dmOrientation;
    short dmCopies;
};

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_USEDEVMODECOPIESANDCOLLATE = 0x00040000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;
constexpr DWORD PD_CURRENTPAGE = 0x00400000;
constexpr DWORD PD_NOCURRENTPAGE = 0x00800000;
constexpr DWORD PD_EXCLUSIONFLAGS = 0x01000000;
constexpr DWORD PD_EXCL_COPIESANDCOLLATE = DM_COPIES | DM_COLLATE;
constexpr DWORD START_PAGE_GENERAL = 0xFFFFFFFF;
constexpr DWORD PD_RESULT_CANCEL = 0;
constexpr DWORD PD_RESULT_PRINT = 1;

struct PRINTPAGERANGE {
    DWORD nFromPage;
    DWORD nToPage;
};

struct PRINTDLGEX {
    DWORD lStructSize;
    HWND hwndOwner;
    // The starting device mode (may be null); the chosen one comes back here.
    DEVMODEA* hDevMode;
    HDC hDC;
    DWORD Flags;
    DWORD ExclusionFlags;
    DWORD nPageRanges;
    DWORD nMaxPageRanges;
    PRINTPAGERANGE* lpPageRanges;
    DWORD nMinPage;
    DWORD nMaxPage;
    DWORD nCopies;
    DWORD nStartPage;
    DWORD dwResultAction;
};
using LPPRINTDLGEX = PRINTDLGEX*;

struct DOCINFOA {
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput;
};
using DOCINFO = DOCINFOA;

constexpr int SP_ERROR = -1;

HRESULT PrintDlgEx(LPPRINTDLGEX pd);
// FALSE (and *size 0) when no default printer is configured.
BOOL GetDefaultPrinter(char* buffer, DWORD* size);
// device: the printer's name; output: a PDF file to write instead (null for the printer).
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* mode);
int StartDoc(HDC dc, const DOCINFOA* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
