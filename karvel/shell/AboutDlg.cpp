/*
 * Builds the About box in code and fills it from the program's version block. The constructor puts
 * the template and its icons into the resource table, and OnInitDialog then reads the block and
 * replaces the placeholder texts of the controls. The static formatters work on their arguments
 * alone, so they can be used without a dialog.
 */
#include "karvel/shell/AboutDlg.h"

#include "karvel/res/ProgramIcons.h"
#include "karvel/runtime/VersionInfo.h"

#include "platform/gui/ResourceTable.h"
#include "platform/gui/WinControls.h"
#include "platform/win/MessageBoxProvider.h"

#include <cstdio>
#include <string>

namespace {

// Indices of the version block's string table.
constexpr int kCommentsString = 0;
// These positions must follow the order of the key table behind CVersionInfo::GetString; a shifted
// index would put another string into the control.
constexpr int kCopyrightString = 5;
constexpr int kProductNameString = 9;
constexpr int kSoftwareDipString = 11;

// Runs for each dialog constructed, but the lookup makes it register the template and icons once.
void RegisterTemplate() {
    if (ResourceTable::FindDialog(CAboutDlg::kTemplate))
        return;
    using Kind = DetachedControl::Kind;
    DetachedDialogTemplate dialog;
    dialog.caption = "About Karvel";
    dialog.fontFace = "MS Shell Dlg";
    dialog.pointSize = 8;
    dialog.width = 204;
    dialog.height = 161;
    dialog.controls = {
        {0, Kind::Icon, 12, 24, 20, 20, std::to_string(IDR_PROGRAM_ICON), true, true, 0},
        {IDOK, Kind::DefPushButton, 76, 138, 50, 16, "OK", true, true, WS_GROUP},
        {CAboutDlg::kVersion, Kind::Static, 42, 15, 126, 27, "Version", true, true, 0},
        {CAboutDlg::kComments, Kind::Static, 12, 72, 180, 32, "Comment", true, true, 0},
        {CAboutDlg::kProgramName, Kind::GroupBox, 6, 6, 192, 53, "Program Name", true, true, 0},
        {CAboutDlg::kSoftwareDip, Kind::Static, 42, 48, 123, 9, "Dip", true, true, 0},
        {0, Kind::GroupBox, 6, 63, 192, 45, "", true, true, 0},
        {0, Kind::Icon, 174, 24, 20, 20, std::to_string(IDI_SLICE_ICON), true, true, 0},
        {0, Kind::GroupBox, 6, 111, 192, 20, "", true, true, 0},
        {CAboutDlg::kCopyright, Kind::Static, 12, 118, 180, 11, "Comment", true, true, 0},
    };
    ResourceTable::AddDialog(CAboutDlg::kTemplate, dialog);
    ResourceTable::AddIcon({IDR_PROGRAM_ICON, ProgramIcon()});
    ResourceTable::AddIcon({IDI_SLICE_ICON, SliceIcon()});
}

// `format` must hold exactly one int conversion. The longest text used here, the release candidate
// one, fits the 64 bytes with its number; snprintf would cut a longer one.
CString Format(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The class of a build from its revision number.
CString BuildClass(int revision) {
    // The ranges are tested in ascending order, each relying on the ones before it. Revision 899
    // gives "Special Build 899", 950 gives "Pre-Alpha Prototype 50" and 1205 gives "Alpha 205".
    if (revision < 900)
        return Format("Special Build %i", revision);
    if (revision < 1000)
        return Format("Pre-Alpha Prototype %i", revision - 900);
    if (revision < 2000)
        return Format("Alpha %i", revision - 1000);
    if (revision < 3000)
        return Format("Beta %i", revision - 2000);
    return Format("Release Candidate (Gamma) %i", revision - 3000);
}

} // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
ON_BN_CLICKED(IDOK, &CAboutDlg::OnBnClickedOk)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(kTemplate) {
    // Done here so that the template is in the table before the dialog is initialised.
    RegisterTemplate();
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}

void CAboutDlg::OnBnClickedOk() {
    CDialog::OnOK();
}

// The parts 3, 1, 4, 1205 give "Version 3.1.4 Alpha 205"; with a fourth part of 0 the line ends
// after "3.1.4".
CString CAboutDlg::FormatVersionLine(const WORD version[4]) {
    char text[64];
    std::snprintf(text, sizeof text, "Version %i.%i.%i", version[0], version[1], version[2]);
    CString line = text;
    if (version[3] != 0)
        line += " " + BuildClass(version[3]);
    return line;
}

// The blank before "PN" is kept and separates the suffix: "Karvel PN12" gives "Karvel (64 bit)".
// The search is case-sensitive and takes the first match; without one, only "(64 bit)" is left.
CString CAboutDlg::FormatProgramName(const CString& productName) {
    const std::string name = productName.GetString();
    const size_t at = name.find("PN");
    return CString((at == std::string::npos ? std::string() : name.substr(0, at)).c_str()) + "(64 bit)";
}

CString CAboutDlg::DoubleAmpersands(const CString& text) {
    std::string doubled;
    for (const char c : std::string(text.GetString())) {
        doubled += c;
        if (c == '&')
            doubled += '&';
    }
    return doubled.c_str();
}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CVersionInfo info;
    // Only negative results mean there is nothing to show, and the controls then keep their
    // template texts. Positive results are warning bits, and the strings that do exist are still
    // shown.
    if (info.Load() < 0)
        return TRUE;
    CString text;
    if (info.GetString(kProductNameString, text))
        SetDlgItemText(kProgramName, FormatProgramName(text));
    if (info.GetString(kSoftwareDipString, text))
        SetDlgItemText(kSoftwareDip, text);
    if (info.GetString(kCopyrightString, text))
        SetDlgItemText(kCopyright, DoubleAmpersands(text));
    if (info.GetString(kCommentsString, text))
        SetDlgItemText(kComments, text);
    SetDlgItemText(kVersion, FormatVersionLine(info.GetProductVersion()));
    return TRUE;
}
