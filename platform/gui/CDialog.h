#pragma once
// The framework's dialog, made from one of the program's dialog templates: controls placed in
// dialog units of the template's font, modal (DoModal) or modeless (Create). Enter presses the
// default button (OK), Escape and the close box cancel.

#include "platform/gui/CWnd.h"

#include <memory>
#include <vector>

class CDataExchange;
struct DetachedDialogTemplate;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // The code given to EndDialog; -1 when the template is missing.
    virtual INT_PTR DoModal();
    // Modeless; shown when the template says visible.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);
    UINT GetTemplateId() const { return m_nIDHelp; }
    // Whether EndDialog has been called since the dialog was made.
    BOOL HasEnded() const { return m_bEnded; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl();
    // Dialog units to pixels with the dialog font's base units.
    void MapDialogRect(LPRECT rect) const;

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;
    DECLARE_MESSAGE_MAP()

private:
    // A window's general creation is the framework's: it stays hidden behind this class's own.
    using CWnd::Create;
    BOOL MakeWindow(UINT templateId, CWnd* parent, bool modal);
    void MakeControls(const DetachedDialogTemplate& dialog);
    // The id of the default push button, IDOK when there is none.
    int DefaultButton() const;

    std::vector<std::unique_ptr<CWnd>> m_controls;
    int m_baseX = 0;
    int m_baseY = 0;
    int m_nModalResult = -1;
    BOOL m_bEnded = FALSE;
    bool m_modal = false;
    void* m_loop = nullptr;
};
