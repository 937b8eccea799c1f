/*
 * Shows the grids of a project in a list and returns the position of the chosen one through a
 * pointer that the caller owns. Install makes the dialog reachable: it registers the template and
 * gives the document a function that creates the dialog, calls SetData and runs it. SetData has to
 * come before DoModal, because the list is filled while the dialog opens.
 */
#include "karvel/shell/GridSelectionDlg.h"

#include "karvel/doc/GridFlags.h"
#include "karvel/doc/GridSelectionPrompt.h"
#include "karvel/runtime/CodeLogger.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/CDataExchange.h"
#include "platform/gui/CWinApp.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/WinControls.h"

namespace {

constexpr int IDC_STATIC = -1;
constexpr const char* kUnusableMark = "   [!]";
constexpr const char* kPartlyUsableMark = "   [-]";

// The list entry of a grid: unusable unless it has X or Y lines and is neither rotated nor
// mixed in hardware; partly usable when some of its lines have no direction.
CString MarkedName(const CString& name, int flags) {
    using namespace GridFlags;
    // A grid with the flags kAxisLine and kSkewLine passes this test and gets "[-]" below; one
    // with kAxisLine and kRotated fails it and gets "[!]", whatever its other flags are.
    const bool usable = (flags & kAxisLine) && !(flags & (kRotated | kHardware));
    if (!usable)
        return name + kUnusableMark;
    if (flags & kSkewLine)
        return name + kPartlyUsableMark;
    return name;
}

} // namespace

IMPLEMENT_DYNAMIC(CGridSelectionDlg, CDialog)

CGridSelectionDlg::CGridSelectionDlg(CWnd* parent) : CDialog(IDD, parent) {}

// Only the pointers are kept, so the arrays and the result must live until the dialog has closed.
void CGridSelectionDlg::SetData(CStringArray* names, CArray<int>* flags, int* result) {
    m_pNames = names;
    m_pFlags = flags;
    m_pResult = result;
}

BOOL CGridSelectionDlg::OnInitDialog() {
    KVL_TRACE();
    // The base class runs the data exchange that attaches m_gridList to its control, so it must
    // come before the first AddString.
    CDialog::OnInitDialog();
    // Missing or unequal arrays leave the list empty; nothing can then be selected, and Cancel is
    // the way out.
    if (!m_pNames || !m_pFlags || !m_pResult || m_pNames->GetSize() != m_pFlags->GetSize())
        return TRUE;
    // The list position is later returned as the grid index, so entries must keep the order of the
    // arrays and the list must not be sorted.
    for (int i = 0; i < m_pNames->GetSize(); ++i)
        m_gridList.AddString(MarkedName((*m_pNames)[i], (*m_pFlags)[i]));
    return TRUE;
}

void CGridSelectionDlg::OnOK() {
    KVL_TRACE();
    const int selection = m_gridList.GetCurSel();
    // The result is written before the check. LB_ERR is -1, so without a selection the caller's
    // value already means "none" while the dialog stays open.
    if (m_pResult)
        *m_pResult = selection;
    if (selection == LB_ERR) {
        AfxMessageBox("Please select a Grid with usable data.\n([!] Grids have no usable data.)",
                      MB_ICONWARNING);
        return;
    }
    CDialog::OnOK();
}

void CGridSelectionDlg::OnCancel() {
    KVL_TRACE();
    if (m_pResult)
        *m_pResult = -1;
    CDialog::OnCancel();
}

void CGridSelectionDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRID_LIST, m_gridList);
}

DetachedDialogTemplate CGridSelectionDlg::Template() {
    using Kind = DetachedControl::Kind;
    DetachedDialogTemplate dialog;
    dialog.caption = "Grid Selection";
    dialog.fontFace = "MS Shell Dlg";
    dialog.pointSize = 8;
    dialog.width = 165;
    dialog.height = 170;
    dialog.controls = {
        {IDOK, Kind::DefPushButton, 26, 149, 50, 14, "OK", true, true, 0},
        {IDCANCEL, Kind::PushButton, 90, 149, 50, 14, "Cancel", true, true, 0},
        {IDC_STATIC, Kind::Static, 7, 8, 151, 77,
         "The QSF file has several GPR data Grids.\nPlease select the Grid to be loaded.\n\nGrids marked "
         "with:\n[!] do not contain usable GPR Lines of data.\n[-] contain some unusable GPR Lines of "
         "data,\nwhich will be ignored.",
         true, true, 0},
        {IDC_GRID_LIST, Kind::ListBox, 7, 68, 151, 72, "", true, true, 0},
    };
    return dialog;
}

void CGridSelectionDlg::Install() {
    ResourceTable::AddDialog(IDD, Template());
    // The hook lets the document ask for a grid without knowing this class. It returns the
    // dialog's end code, while the chosen index travels through result.
    GridSelectionPrompt::Install([](CStringArray* names, CArray<int>* flags, int* result) {
        CGridSelectionDlg dialog(AfxGetMainWnd());
        dialog.SetData(names, flags, result);
        return static_cast<int>(dialog.DoModal());
    });
}
