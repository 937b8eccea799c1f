/*
 * Builds a dialog's window and controls from a template and runs it until EndDialog is called.
 * DoModal and Create share MakeWindow, and then OnInitDialog fills the controls through
 * UpdateData(FALSE), which needs them to exist already. Enter, Escape and the close box all become
 * WM_COMMAND messages, which the message map routes to OnOK or OnCancel and from there to
 * EndDialog. EndDialog only stores the result and stops the loop or hides a modeless window;
 * DoModal destroys its window afterwards, while a modeless one lives on until it is destroyed
 * separately.
 */
#include "platform/gui/CDialog.h"

#include "platform/gui/CAnimateCtrl.h"
#include "platform/gui/CButton.h"
#include "platform/gui/CComboBox.h"
#include "platform/gui/CDataExchange.h"
#include "platform/gui/CEdit.h"
#include "platform/gui/CListBox.h"
#include "platform/gui/CSliderCtrl.h"
#include "platform/gui/CStatic.h"
#include "platform/gui/ControlWidgets.h"
#include "platform/gui/DialogUnits.h"
#include "platform/gui/DialogWindowFlags.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/MessagePump.h"
#include "platform/gui/ModalDialogDriver.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/WinControls.h"
#include "platform/gui/WindowRecord.h"
#include "platform/win/MessageBoxProvider.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

using Kind = DetachedControl::Kind;

// The dialog's window: keys its controls leave go through the dialog's key handling, and the
// close box asks the dialog instead of closing.
class DialogWidget : public QWidget {
public:
    explicit DialogWidget(HWND window) : QWidget(nullptr, kDialogWindowFlags), m_window(window) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!message_pump::DeliverInput(m_window, this, event))
            QWidget::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // The ignored event keeps Qt from closing the widget. WM_CLOSE reaches DefWindowProc,
        // which turns it into IDCANCEL, so an OnCancel override can keep the dialog open.
        event->ignore();
        ::SendMessage(m_window, WM_CLOSE, 0, 0);
    }

private:
    HWND m_window;
};

// The wrapper class decides what GetDlgItem callers can cast to. Kinds not listed, frames among
// them, become CStatic.
std::unique_ptr<CWnd> WrapperFor(Kind kind) {
    switch (kind) {
    case Kind::Edit:
        return std::make_unique<CEdit>();
    case Kind::DefPushButton:
    case Kind::PushButton:
    case Kind::CheckBox:
    case Kind::RadioButton:
        return std::make_unique<CButton>();
    case Kind::ComboBox:
        return std::make_unique<CComboBox>();
    case Kind::ListBox:
        return std::make_unique<CListBox>();
    case Kind::Slider:
        return std::make_unique<CSliderCtrl>();
    case Kind::Animation:
        return std::make_unique<CAnimateCtrl>();
    default:
        return std::make_unique<CStatic>();
    }
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // QWidget::move places the outer frame, so the frame's rectangle is centred and not the client
    // area.
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent) {}

// The body runs before m_controls is destroyed; by the time the base class destructor runs, the
// wrappers would already be gone.
CDialog::~CDialog() {
    // The controls' wrappers must outlive their windows.
    DestroyWindow();
}

BOOL CDialog::MakeWindow(UINT templateId, CWnd* parent, bool modal) {
    const DetachedDialogTemplate* dialog = ResourceTable::FindDialog(templateId);
    // A dialog that already has a window is refused, as is an unknown template, and no member has
    // changed by then.
    if (m_hWnd || !dialog)
        return FALSE;
    m_nIDHelp = templateId;
    m_pParentWnd = parent;
    m_modal = modal;
    // The end state is reset here so that the same object can be run again after an earlier
    // DoModal.
    m_bEnded = FALSE;
    m_nModalResult = -1;
    HWND window = MakeHandle(parent);
    auto* widget = new DialogWidget(window);
    window_record::Attach(window, widget);
    // The font comes first because the base units are measured from it, and every size below
    // depends on them.
    const QFont font = DialogUnits::Font(dialog->fontFace, dialog->pointSize);
    widget->setFont(font);
    const DialogUnits units(font);
    // Kept for MapDialogRect, which is called after this local has gone.
    m_baseX = units.BaseX();
    m_baseY = units.BaseY();
    widget->setWindowTitle(QString::fromUtf8(dialog->caption.c_str()));
    widget->resize(units.X(dialog->width), units.Y(dialog->height));
    if (modal)
        widget->setWindowModality(Qt::ApplicationModal);
    MakeControls(*dialog);
    CentreOnScreen(*widget);
    return TRUE;
}

void CDialog::MakeControls(const DetachedDialogTemplate& dialog) {
    const QFont font = DialogUnits::Font(dialog.fontFace, dialog.pointSize);
    const DialogUnits units(font);
    for (const DetachedControl& line : dialog.controls) {
        std::unique_ptr<CWnd> wrapper = WrapperFor(line.kind);
        // The far edges are converted as x + width and y + height, not as separately rounded
        // sizes, so frames that meet in dialog units also meet in pixels.
        if (line.kind == Kind::Frame) {
            // A frame the program paints: a window with its own backing store.
            const RECT area{units.X(line.x), units.Y(line.y), units.X(line.x + line.width),
                            units.Y(line.y + line.height)};
            if (!wrapper->Create(nullptr, nullptr, WS_CHILD | (line.visible ? WS_VISIBLE : 0), area, this,
                                 UINT(line.id)))
                continue;
            // The handle exists only once Create has succeeded, so these fields cannot be set
            // earlier. A frame that fails is dropped and the other controls are still made.
            wrapper->m_hWnd->controlKind = int(line.kind);
            wrapper->m_hWnd->style = line.style;
            wrapper->EnableWindow(line.enabled);
        } else {
            HWND control = window_record::Make(wrapper.get(), m_hWnd);
            wrapper->m_hWnd = control;
            control_widgets::Make(m_hWnd, control, line, units);
        }
        // The dialog owns these wrappers. After DDX_Control has given a window to a member, the
        // wrapper stays here without a handle.
        m_controls.push_back(std::move(wrapper));
    }
    // Runs after the loop, when all the controls are in place.
    control_widgets::LinkLabels(m_hWnd);
}

INT_PTR CDialog::DoModal() {
    if (!MakeWindow(m_nIDHelp, m_pParentWnd, true))
        return -1;
    QWidget* widget = m_hWnd->widget;
    // Active again once the dialog has gone, as the owner of a modal dialog is.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    widget->show();
    widget->activateWindow();
    // TRUE from OnInitDialog asks for the focus to be placed here; FALSE means the override has
    // placed it. An override may also call EndDialog, and then neither the focus step nor the loop
    // runs.
    if (OnInitDialog() && !m_bEnded)
        NextDlgCtrl();
    Invalidate();
    if (!m_bEnded) {
        // A driver takes the place of the event loop. If it returns without EndDialog having been
        // called, the result is still -1.
        if (IModalDialogDriver* driver = ModalDialogDriver::Current()) {
            driver->Drive(*this);
        } else if (!GuiApplication::ShowsWindows()) {
            // Nobody could answer it, and a quiet Cancel would hide a dialog nobody expected:
            // stop with its caption, as a script stops on a dialog it has no answer for.
            std::fprintf(stderr, "%s: no screen to show the dialog on and nobody drives it\n",
                         GetWindowTextString().GetString());
            std::abort();
        } else {
            QEventLoop loop;
            // EndDialog quits the loop through this pointer. It is cleared before the local loop
            // goes out of scope, so a later call cannot reach a dead object.
            m_loop = &loop;
            loop.exec();
            m_loop = nullptr;
        }
    }
    const int result = m_nModalResult;
    DestroyWindow();
    // The QPointer has become null if that window was deleted while the dialog ran.
    if (previous)
        previous->activateWindow();
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    if (!MakeWindow(templateId, parent, false))
        return FALSE;
    // The controls are filled before the window appears, and the focus request in the return value
    // is not used.
    OnInitDialog();
    m_hWnd->widget->show();
    Invalidate();
    return TRUE;
}

void CDialog::EndDialog(int result) {
    m_nModalResult = result;
    m_bEnded = TRUE;
    // quit only asks the loop to return, so the handler that called EndDialog still runs to its
    // end with the window in place.
    if (m_loop)
        static_cast<QEventLoop*>(m_loop)->quit();
    if (!m_modal)
        ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A failed check leaves the dialog open, with the focus already on the field in question.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// Overrides list their DDX and DDV calls here; the same list serves both directions.
void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    try {
        // Only the exception from Fail is turned into FALSE; others pass through to the caller.
        DoDataExchange(&exchange);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (!control || !control->m_hWnd)
        return;
    control->SetFocus();
    control_widgets::SelectAll(control->m_hWnd);
}

void CDialog::NextDlgCtrl() {
    if (!m_hWnd)
        return;
    for (HWND child : m_hWnd->children) {
        QWidget* widget = child->widget;
        // isHidden tells whether the control itself was hidden, whatever the state of its parent.
        if (widget && control_widgets::TakesFocus(child) && widget->isEnabled() && !widget->isHidden() &&
            !widget->hasFocus()) {
            GotoDlgCtrl(child->wnd);
            return;
        }
    }
}

void CDialog::MapDialogRect(LPRECT rect) const {
    if (!rect)
        return;
    // Adding half the divisor rounds positive values to the nearest pixel: with a base of 7, 50
    // units give (350 + 2) / 4 = 88. Before a window has been made the bases are 0 and everything
    // maps to 0.
    const auto x = [this](LONG v) { return LONG((v * m_baseX + 2) / 4); };
    const auto y = [this](LONG v) { return LONG((v * m_baseY + 4) / 8); };
    *rect = RECT{x(rect->left), y(rect->top), x(rect->right), y(rect->bottom)};
}

int CDialog::DefaultButton() const {
    if (m_hWnd) {
        for (HWND child : m_hWnd->children) {
            if (child->controlKind == int(Kind::DefPushButton))
                return int(child->id);
        }
    }
    return IDOK;
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message != WM_KEYDOWN)
        return CWnd::PreTranslateMessage(msg);
    switch (msg->wParam) {
    case VK_RETURN: {
        // Enter presses the focused push button, else the default one when it can be pressed.
        CWnd* focus = GetFocus();
        // Only push buttons directly in this dialog count. With the focus on a check box or an
        // edit field, Enter goes to the default button.
        const bool onButton = focus && focus->m_hWnd && focus->m_hWnd->parent == m_hWnd &&
                              (focus->m_hWnd->controlKind == int(Kind::PushButton) ||
                               focus->m_hWnd->controlKind == int(Kind::DefPushButton));
        const int id = onButton ? int(focus->GetDlgCtrlID()) : DefaultButton();
        CWnd* button = GetDlgItem(id);
        // A disabled button swallows the key. A missing one does not: the command is still sent,
        // so a dialog without an OK button can be confirmed with Enter.
        if (button && !button->IsWindowEnabled())
            return TRUE;
        // The id in the low word and BN_CLICKED in the high word make this look like a real click
        // to the message map.
        SendMessage(WM_COMMAND, WPARAM(MAKELONG(WORD(id), BN_CLICKED)),
                    button ? reinterpret_cast<LPARAM>(button->m_hWnd) : 0);
        return TRUE;
    }
    case VK_ESCAPE: {
        CWnd* button = GetDlgItem(IDCANCEL);
        if (button && !button->IsWindowEnabled())
            return TRUE;
        SendMessage(WM_COMMAND, WPARAM(MAKELONG(WORD(IDCANCEL), BN_CLICKED)),
                    button ? reinterpret_cast<LPARAM>(button->m_hWnd) : 0);
        return TRUE;
    }
    default:
        return CWnd::PreTranslateMessage(msg);
    }
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        SendMessage(WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
