#pragma once
// The grid-selection dialog (template 164): the grids of a project with their marks, for the
// user to choose the one to load. It owns none of the data it is given.

#include "platform/gui/CDialog.h"
#include "platform/gui/CListBox.h"
#include "platform/gui/DetachedDialogTemplate.h"
#include "platform/win/CArray.h"
#include "platform/win/CStringArray.h"

class CGridSelectionDlg : public CDialog {
    DECLARE_DYNAMIC(CGridSelectionDlg)

public:
    static constexpr UINT IDD = 164;
    static constexpr int IDC_GRID_LIST = 1113;

    explicit CGridSelectionDlg(CWnd* parent = nullptr);

    // Names and flags, one flag word per name; the chosen index (or -1) goes to *result.
    void SetData(CStringArray* names, CArray<int>* flags, int* result);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    static DetachedDialogTemplate Template();
    // Registers the template and makes this dialog the document's way to ask for a grid.
    static void Install();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CStringArray* m_pNames = nullptr;
    CArray<int>* m_pFlags = nullptr;
    int* m_pResult = nullptr;
    CListBox m_gridList;
};
