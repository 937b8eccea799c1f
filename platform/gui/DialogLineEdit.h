#pragma once
// A dialog's edit field that shows its text from the start whenever the user is not working in
// it: a number wider than the field shows its first digits, never only its last ones, after the
// program sets it, after the whole text is selected and after the focus leaves. Internal to
// platform/gui.

#include <QLineEdit>

class DialogLineEdit : public QLineEdit {
public:
    explicit DialogLineEdit(QWidget* parent);

    // Selects the whole text with the cursor at its start.
    void SelectAllFromStart();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
