/*
 * Carries out list-box style calls on the QComboBox behind the window handle. Each method looks
 * the widget up afresh and reports CB_ERR, or does nothing, when the window has no combo box.
 * Methods that change the widget hold a QuietControl meanwhile, and AddString and SelectString get
 * theirs through InsertString and SetCurSel.
 */
#include "platform/gui/CComboBox.h"

#include "platform/gui/ControlWidgets.h"
#include "platform/gui/WinControls.h"
#include "platform/gui/WindowRecord.h"

#include <QComboBox>
#include <QLineEdit>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

QComboBox* ComboOf(HWND window) {
    return qobject_cast<QComboBox*>(window_record::WidgetOf(window));
}

} // namespace

int CComboBox::AddString(LPCTSTR text) {
    QComboBox* combo = ComboOf(m_hWnd);
    if (!combo)
        return CB_ERR;
    const QString entry = QString::fromUtf8(text ? text : "");
    int index = combo->count();
    if (m_hWnd->style & CBS_SORT) {
        index = 0;
        // Stops at the first entry that sorts after the new one; with "Apple" and "Pear" listed,
        // "apple" gets index 1.
        while (index < combo->count() &&
               QString::compare(combo->itemText(index), entry, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    return InsertString(index, text);
}

int CComboBox::InsertString(int index, LPCTSTR text) {
    QComboBox* combo = ComboOf(m_hWnd);
    if (!combo || index > combo->count())
        return CB_ERR;
    const int at = index < 0 ? combo->count() : index;
    QuietControl quiet(m_hWnd);
    // Edit text and selection are read before the insert, because Qt may select the first entry
    // put into an empty list and then rewrite the edit text.
    const QString editText = combo->isEditable() ? combo->lineEdit()->text() : QString();
    const int selected = combo->currentIndex();
    combo->insertItem(at, QString::fromUtf8(text ? text : ""));
    // Adding entries selects nothing and leaves the edit text alone.
    combo->setCurrentIndex(selected < 0 ? -1 : (selected >= at ? selected + 1 : selected));
    // Comes after setCurrentIndex, which can overwrite the edit text.
    if (combo->isEditable())
        combo->lineEdit()->setText(editText);
    return at;
}

int CComboBox::DeleteString(UINT index) {
    QComboBox* combo = ComboOf(m_hWnd);
    if (!combo || int(index) >= combo->count())
        return CB_ERR;
    QuietControl quiet(m_hWnd);
    combo->removeItem(int(index));
    return combo->count();
}

void CComboBox::ResetContent() {
    QComboBox* combo = ComboOf(m_hWnd);
    if (!combo)
        return;
    QuietControl quiet(m_hWnd);
    combo->clear();
    if (combo->isEditable())
        combo->lineEdit()->clear();
}

int CComboBox::GetCount() const {
    QComboBox* combo = ComboOf(m_hWnd);
    return combo ? combo->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
    QComboBox* combo = ComboOf(m_hWnd);
    return combo ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    QComboBox* combo = ComboOf(m_hWnd);
    if (!combo)
        return CB_ERR;
    QuietControl quiet(m_hWnd);
    // An index out of range still has an effect: it clears the selection.
    if (index < 0 || index >= combo->count()) {
        combo->setCurrentIndex(-1);
        return CB_ERR;
    }
    combo->setCurrentIndex(index);
    return index;
}

void CComboBox::GetLBText(int index, CString& text) const {
    QComboBox* combo = ComboOf(m_hWnd);
    text = combo && index >= 0 && index < combo->count()
               ? CString(combo->itemText(index).toUtf8().constData())
               : CString();
}

int CComboBox::GetLBTextLen(int index) const {
    CString text;
    GetLBText(index, text);
    return text.GetLength();
}

int CComboBox::FindString(int startAfter, LPCTSTR text) const {
    QComboBox* combo = ComboOf(m_hWnd);
    if (!combo || combo->count() == 0)
        return CB_ERR;
    const QString prefix = QString::fromUtf8(text ? text : "");
    const int count = combo->count();
    // With 5 entries and startAfter 3 the search visits 4, 0, 1, 2, 3, so the starting entry is
    // tried last. Starting after the last entry begins again at 0.
    const int first = startAfter < 0 || startAfter >= count ? 0 : startAfter + 1;
    for (int step = 0; step < count; ++step) {
        const int index = (first + step) % count;
        if (combo->itemText(index).startsWith(prefix, Qt::CaseInsensitive))
            return index;
    }
    return CB_ERR;
}

int CComboBox::SelectString(int startAfter, LPCTSTR text) {
    const int index = FindString(startAfter, text);
    if (index != CB_ERR)
        SetCurSel(index);
    return index;
}
