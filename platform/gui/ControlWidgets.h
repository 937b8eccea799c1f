#pragma once
// The toolkit widgets behind dialog controls: making them from a template line, what the
// program does to them (quietly, as the platform's notification timing asks) and what a user
// does to them (which notifies the dialog). Internal to platform/gui.

#include "platform/gui/DetachedDialogTemplate.h"
#include "platform/gui/WinMessages.h"

#include <string>

class DialogUnits;
class QWidget;

namespace control_widgets {
// The widget of a control of `dialog` (whose record is `control`), placed in dialog units.
QWidget* Make(HWND dialog, HWND control, const DetachedControl& line, const DialogUnits& units);
// Edits, combo and list boxes and tab stops take the focus in a dialog.
bool TakesFocus(HWND control);
// Gives each label with a mnemonic ("Thic&kness") the control after it, once all are made.
void LinkLabels(HWND dialog);

int GetCheck(HWND control);
void SetCheck(HWND control, int check);
// Selects all of an edit's (or an editable combo box's) text.
void SelectAll(HWND control);

// A user's actions.
void UserType(HWND control, const std::string& text);
void UserClick(HWND control);
void UserChoose(HWND control, int index);
void UserSlide(HWND control, int position);
} // namespace control_widgets

// Runs the program's changes to a control without toolkit notifications.
class QuietControl {
public:
    explicit QuietControl(HWND control);
    ~QuietControl();
    QuietControl(const QuietControl&) = delete;
    QuietControl& operator=(const QuietControl&) = delete;

private:
    HWND m_control;
};
