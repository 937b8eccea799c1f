#pragma once
// The About box (template 100): program name, version line, part number, comments and
// copyright, read from the program's own version block.

#include "platform/gui/CDialog.h"
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class CAboutDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 100;
    enum EControl : int {
        kProgramName = 1065, // group box whose caption is the product name
        kVersion = 1066,
        kSoftwareDip = 1067,
        kComments = 1068,
        kCopyright = 1069,
    };

    CAboutDlg();

    BOOL OnInitDialog() override;
    void OnBnClickedOk();

    // "Version major.minor.build", as the project numbers its versions, then after a blank the
    // build class of a nonzero revision.
    static CString FormatVersionLine(const WORD version[4]);
    // The product name's text before "PN", followed by "(64 bit)".
    static CString FormatProgramName(const CString& productName);
    // Every "&" doubled, so that the static control shows it.
    static CString DoubleAmpersands(const CString& text);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
