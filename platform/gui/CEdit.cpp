/*
 * Carries the selection and length-limit calls of an edit control over to the QLineEdit behind its
 * window handle.
 */
#include "platform/gui/CEdit.h"

#include "platform/gui/WindowRecord.h"

#include <QLineEdit>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {

// Null when the window has no widget or a widget of another type; callers then do nothing.
QLineEdit* EditOf(HWND window) {
    return qobject_cast<QLineEdit*>(window_record::WidgetOf(window));
}

} // namespace

void CEdit::SetSel(int start, int end, BOOL /*noScroll*/) {
    QLineEdit* edit = EditOf(m_hWnd);
    if (!edit)
        return;
    const int length = int(edit->text().size());
    const int from = std::clamp(start, 0, length);
    // In a text of 5 characters, start 2 and end -1 give from 2 and to 5, a selection of 3.
    const int to = end < 0 ? length : std::clamp(end, 0, length);
    edit->setSelection(from, to - from);
}

void CEdit::GetSel(int& start, int& end) const {
    QLineEdit* edit = EditOf(m_hWnd);
    start = end = 0;
    if (!edit)
        return;
    // Without a selection both ends report the caret.
    if (!edit->hasSelectedText()) {
        start = end = edit->cursorPosition();
        return;
    }
    start = int(edit->selectionStart());
    end = int(edit->selectionEnd());
}

void CEdit::SetLimitText(UINT maximum) {
    // Zero lifts the limit to 32767, Qt's own default.
    if (QLineEdit* edit = EditOf(m_hWnd))
        edit->setMaxLength(maximum ? int(maximum) : 32767);
}
