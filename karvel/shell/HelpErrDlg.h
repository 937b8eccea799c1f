#pragma once
// The "Loading Error" dialog (template 160): a document the desktop could not show (the help
// manual, an exported KMZ file), what went wrong, and a button that opens a download page.

#include "platform/gui/CDialog.h"
#include "platform/gui/DetachedDialogTemplate.h"

class CHelpErrDlg : public CDialog {
    DECLARE_DYNAMIC(CHelpErrDlg)

public:
    static constexpr UINT IDD = 160;
    static constexpr int IDC_LINK = 1039;
    static constexpr int IDC_DETAIL = 1123;
    static constexpr int IDC_HEADING = 1129;
    static constexpr int IDC_EXPLANATION = 1130;

    // The texts are not copied and must outlive the dialog; a null text keeps the template's.
    CHelpErrDlg(CWnd* parent, const char* heading, const char* detail, const char* explanation,
                const char* link);

    BOOL OnInitDialog() override;

    static DetachedDialogTemplate Template();

protected:
    // Opens the link with the desktop; nothing without one.
    void OnBnClickedLink();
    DECLARE_MESSAGE_MAP()

private:
    const char* m_detail;
    const char* m_heading;
    const char* m_explanation;
    const char* m_link;
};
