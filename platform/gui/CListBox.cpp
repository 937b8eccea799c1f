/*
 * Runs a list box on the QListWidget behind the window handle, which is looked up again on each
 * call. Without such a widget the methods that return an index or count give LB_ERR, GetText gives
 * empty text and ResetContent does nothing. Changes to the list are made while a QuietControl is
 * in scope.
 */
#include "platform/gui/CListBox.h"

#include "platform/gui/ControlWidgets.h"
#include "platform/gui/WinControls.h"
#include "platform/gui/WindowRecord.h"

#include <QListWidget>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {

QListWidget* ListOf(HWND window) {
    return qobject_cast<QListWidget*>(window_record::WidgetOf(window));
}

} // namespace

int CListBox::AddString(LPCTSTR text) {
    QListWidget* list = ListOf(m_hWnd);
    if (!list)
        return LB_ERR;
    const QString entry = QString::fromUtf8(text ? text : "");
    int index = list->count();
    // A sorted entry goes after those that compare equal, ignoring case: adding "b" to "A", "B",
    // "c" gives index 2.
    if (m_hWnd->style & LBS_SORT) {
        index = 0;
        while (index < list->count() &&
               QString::compare(list->item(index)->text(), entry, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    QuietControl quiet(m_hWnd);
    list->insertItem(index, entry);
    return index;
}

void CListBox::ResetContent() {
    if (QListWidget* list = ListOf(m_hWnd)) {
        QuietControl quiet(m_hWnd);
        list->clear();
    }
}

int CListBox::GetCount() const {
    QListWidget* list = ListOf(m_hWnd);
    return list ? list->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
    QListWidget* list = ListOf(m_hWnd);
    if (!list)
        return LB_ERR;
    // The toolkit makes the first entry current, unselected, when the list takes the focus.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? LB_ERR : list->row(selected.front());
}

int CListBox::SetCurSel(int index) {
    QListWidget* list = ListOf(m_hWnd);
    if (!list)
        return LB_ERR;
    QuietControl quiet(m_hWnd);
    const bool inRange = index >= 0 && index < list->count();
    // Row -1 clears the selection, so an index out of range deselects and returns LB_ERR.
    list->setCurrentRow(inRange ? index : -1);
    return inRange ? index : LB_ERR;
}

void CListBox::GetText(int index, CString& text) const {
    QListWidget* list = ListOf(m_hWnd);
    text = list && index >= 0 && index < list->count()
               ? CString(list->item(index)->text().toUtf8().constData())
               : CString();
}
