#include "platform/gui/QtMessageBoxProvider.h"

#include "platform/gui/ActiveViewFocus.h"
#include "platform/gui/CWinApp.h"
#include "platform/gui/CWnd.h"
#include "platform/gui/DialogWindowFlags.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/WindowRecord.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>

namespace {

QMessageBox::Icon IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

// The application's title from its string table, as its main window shows it; else the
// program's name.
QString ApplicationTitle() {
    const CString title = ResourceTable::LoadString(AFX_IDS_APP_TITLE);
    return title.IsEmpty() ? QApplication::applicationDisplayName() : QString::fromUtf8(title.GetString());
}

// The desktop's way to keep a message: Ctrl+C puts caption, text and buttons on the clipboard.
QString CopyText(const QMessageBox& box) {
    const QString rule = "---------------------------\n";
    QString buttons;
    for (const QAbstractButton* button : box.buttons())
        buttons += button->text().remove('&') + "   ";
    return rule + box.windowTitle() + "\n" + rule + box.text() + "\n" + rule + buttons + "\n" + rule;
}

QWidget* MainWindow() {
    CWnd* main = AfxGetMainWnd();
    return main ? window_record::WidgetOf(main->GetSafeHwnd()) : nullptr;
}

// The keyboard goes back to the dialog the box came over, with the control that had it; else
// (the main window, or none of ours active) to the active view.
void ReturnFocus(const QPointer<QWidget>& window, const QPointer<QWidget>& focus) {
    const bool dialog = window && window->isVisible() && window != MainWindow();
    if (!dialog) {
        FocusActiveView();
        return;
    }
    window->activateWindow();
    if (focus && focus->window() == window)
        focus->setFocus();
}

} // namespace

int QtMessageBoxProvider::Show(HWND /*owner*/, const char* text, const char* caption, UINT type) {
    const QString title = *caption ? QString::fromUtf8(caption) : ApplicationTitle();
    const QPointer<QWidget> window = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    QMessageBox box(IconOf(type), title, QString::fromUtf8(text), ButtonsOf(type), window,
                    kDialogWindowFlags);
    QObject::connect(new QShortcut(QKeySequence::Copy, &box), &QShortcut::activated,
                     [&box] { QApplication::clipboard()->setText(CopyText(box)); });
    const int answer = box.exec();
    ReturnFocus(window, focus);
    switch (answer) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        // Closing the box counts as Cancel, or as OK where OK is the only button.
        return (type & MB_TYPEMASK) == MB_OK ? IDOK : (type & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
    }
}
