#include "platform/gui/DialogLineEdit.h"

#include <QFocusEvent>

DialogLineEdit::DialogLineEdit(QWidget* parent) : QLineEdit(parent) {}

void DialogLineEdit::SelectAllFromStart() {
    const int length = int(text().size());
    setSelection(length, -length);
}

void DialogLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The toolkit selects the whole text on Tab with the cursor at its end.
    if (hasSelectedText() && selectedText() == text())
        SelectAllFromStart();
}

void DialogLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        setCursorPosition(0);
}
