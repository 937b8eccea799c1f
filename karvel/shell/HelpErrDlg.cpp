/*
 * Shows up to four texts supplied by the caller over the defaults of its template, and opens a web
 * page when the link button is pressed. The template is registered once at start by CKVLApp, and
 * the dialog is then created wherever a document could not be displayed.
 */
#include "karvel/shell/HelpErrDlg.h"

#include "karvel/runtime/CodeLogger.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/ShellExecute.h"
#include "platform/gui/WinControls.h"

namespace {

// Results of 32 and below are failures.
constexpr intptr_t kLastShellError = 32;

} // namespace

IMPLEMENT_DYNAMIC(CHelpErrDlg, CDialog)

BEGIN_MESSAGE_MAP(CHelpErrDlg, CDialog)
ON_BN_CLICKED(IDC_LINK, &CHelpErrDlg::OnBnClickedLink)
END_MESSAGE_MAP()

CHelpErrDlg::CHelpErrDlg(CWnd* parent, const char* heading, const char* detail, const char* explanation,
                         const char* link)
    : CDialog(IDD, parent), m_detail(detail), m_heading(heading), m_explanation(explanation), m_link(link) {}

BOOL CHelpErrDlg::OnInitDialog() {
    KVL_TRACE();
    CDialog::OnInitDialog();
    // Pairs each control with its text so that one loop can fill them all. The link serves twice:
    // here it becomes the caption of the button, and in OnBnClickedLink it is the target.
    const struct {
        int id;
        const char* text;
    } texts[] = {{IDC_DETAIL, m_detail},
                 {IDC_HEADING, m_heading},
                 {IDC_EXPLANATION, m_explanation},
                 {IDC_LINK, m_link}};
    for (const auto& item : texts) {
        // A null text is skipped, which leaves the template's wording in place.
        // CKVLApp::ShowHelpError relies on this: it passes no explanation and so keeps the
        // paragraph about the PDF reader.
        if (item.text)
            SetDlgItemText(item.id, item.text);
    }
    return TRUE;
}

void CHelpErrDlg::OnBnClickedLink() {
    KVL_TRACE();
    if (!m_link)
        return;
    const HINSTANCE result = ShellExecute(m_hWnd, "open", m_link, nullptr, nullptr, SW_SHOWMAXIMIZED);
    // ShellExecute returns a status dressed up as a handle, so it is compared as a number: 2, for
    // a file that was not found, brings up the message, while 33 or more counts as started.
    if (reinterpret_cast<intptr_t>(result) <= kLastShellError)
        AfxMessageBox("Unable to load web site", MB_ICONERROR);
}

DetachedDialogTemplate CHelpErrDlg::Template() {
    using Kind = DetachedControl::Kind;
    DetachedDialogTemplate dialog;
    dialog.caption = "Loading Error";
    dialog.fontFace = "MS Shell Dlg";
    dialog.pointSize = 8;
    dialog.width = 274;
    dialog.height = 135;
    // The texts here are the defaults for a null argument. IDC_DETAIL has an empty one, so without
    // a detail that area stays blank.
    dialog.controls = {
        {IDC_EXPLANATION, Kind::Static, 7, 67, 260, 45,
         "The system reported the error shown above.\nA PDF reader is needed to display the help file. The "
         "button below opens the download page of a free PDF reader.",
         true, true, 0},
        {IDOK, Kind::DefPushButton, 217, 7, 50, 14, "OK", true, true, 0},
        {IDC_LINK, Kind::PushButton, 7, 114, 260, 14, "pdfreaders.org", true, true, 0},
        {IDC_DETAIL, Kind::Static, 7, 25, 260, 36, "", true, true, 0},
        {IDC_HEADING, Kind::Static, 7, 7, 167, 12, "Unable to display help file.", true, true, 0},
    };
    return dialog;
}
