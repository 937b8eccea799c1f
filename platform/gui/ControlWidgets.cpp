/*
 * Builds a Qt widget for a line of a dialog template and turns the widget's signals into
 * WM_COMMAND or scroll messages to the control's parent. Make fills the control's record, picks a
 * builder by kind and attaches the widget; builders of controls with a text also leave setText and
 * getText closures on the record. Signals pass through Notify or NotifyScroll, which send nothing
 * while the record's quiet count is above zero. Program changes therefore run under a
 * QuietControl, while the User functions drive the widget itself and do notify. LinkLabels needs
 * the dialog's controls to be made already, because it looks ahead in the list of children.
 */
#include "platform/gui/ControlWidgets.h"

#include "platform/gui/CWnd.h"
#include "platform/gui/DialogGroupBox.h"
#include "platform/gui/DialogLineEdit.h"
#include "platform/gui/DialogUnits.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/WinControls.h"
#include "platform/gui/WindowRecord.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>

#include <algorithm>
#include <cstdlib>

using Kind = DetachedControl::Kind;

namespace {

// Signals can arrive when the control or its parent is gone, so both are checked before the record
// is used. WPARAM holds the id in its low word and the code in its high word: id 5 with code 1
// arrives as 0x00010005.
void Notify(HWND control, WORD code) {
    if (!window_record::IsLive(control) || control->quiet || !window_record::IsLive(control->parent))
        return;
    ::SendMessage(control->parent, WM_COMMAND, WPARAM(MAKELONG(WORD(control->id), code)),
                  reinterpret_cast<LPARAM>(control));
}

// One change of the slider becomes two messages, the position and then the end of the drag, so a
// handler waiting for either one is served. The position fills the high word of WPARAM and is cut
// to 16 bits.
void NotifyScroll(HWND control, int position) {
    if (!window_record::IsLive(control) || control->quiet || !window_record::IsLive(control->parent))
        return;
    const UINT message = (control->style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    const auto lParam = reinterpret_cast<LPARAM>(control);
    ::SendMessage(control->parent, message, WPARAM(MAKELONG(WORD(TB_THUMBPOSITION), WORD(position))), lParam);
    ::SendMessage(control->parent, message, WPARAM(MAKELONG(WORD(TB_ENDTRACK), 0)), lParam);
}

// A static's text as shown: "&" marks a mnemonic, "&&" is one ampersand.
QString Shown(const std::string& text) {
    QString shown;
    const QString source = QString::fromUtf8(text.c_str());
    for (qsizetype i = 0; i < source.size(); ++i) {
        // The character after an ampersand is copied unseen, which is how "A && B" becomes "A & B"
        // and "Sa&ve" becomes "Save". An ampersand at the very end has nothing to mark and stays.
        if (source[i] == '&' && i + 1 < source.size())
            ++i;
        shown += source[i];
    }
    return shown;
}

bool IsRadio(HWND window) {
    return window->controlKind == int(Kind::RadioButton);
}

// The radio buttons of control's group: from the last control with WS_GROUP up to the next one.
std::vector<HWND> GroupOf(HWND control) {
    const std::vector<HWND>& all = control->parent->children;
    const auto at = std::find(all.begin(), all.end(), control);
    // A control its parent does not list counts as a group of its own, so a click on it still
    // checks it.
    if (at == all.end())
        return {control};
    auto first = at;
    // Stops at the control itself if it carries WS_GROUP, and at the first child if no earlier
    // control does.
    while (first != all.begin() && !((*first)->style & WS_GROUP))
        --first;
    // Starts one past the control, or its own WS_GROUP would end the range at once. With children
    // A (WS_GROUP), B, C, D (WS_GROUP), a click on B gives the range A to C.
    auto last = at + 1;
    while (last != all.end() && !((*last)->style & WS_GROUP))
        ++last;
    // Labels and other controls may stand between the radio buttons, and SetCheck must not reach a
    // check box among them.
    std::vector<HWND> group;
    std::copy_if(first, last, std::back_inserter(group), IsRadio);
    return group;
}

QAbstractButton* ButtonOf(HWND control) {
    return qobject_cast<QAbstractButton*>(window_record::WidgetOf(control));
}

// Null for a widget without a text field, including a combo box that is not editable; callers test
// for it.
QLineEdit* LineEditOf(HWND control) {
    QWidget* widget = window_record::WidgetOf(control);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit;
    auto* combo = qobject_cast<QComboBox*>(widget);
    return combo ? combo->lineEdit() : nullptr;
}

QWidget* MakeLabel(HWND control, const DetachedControl& line, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // The low two style bits hold the alignment; a value other than SS_CENTER or SS_RIGHT is shown
    // at the left.
    const DWORD align = line.style & 3;
    label->setAlignment((align == SS_CENTER  ? Qt::AlignHCenter
                         : align == SS_RIGHT ? Qt::AlignRight
                                             : Qt::AlignLeft) |
                        Qt::AlignTop);
    if (line.style & SS_SUNKEN)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Both closures share the raw text, because the shown one may have lost its ampersands.
    // LinkLabels depends on getText still returning them.
    auto text = std::make_shared<std::string>(line.text);
    label->setText(Shown(*text));
    // With a buddy the toolkit draws the mnemonic and moves the focus on Alt+key itself.
    control->setText = [label, text](const std::string& value) {
        *text = value;
        // Qt reads ampersands in a label as mnemonics only when it has a buddy, so without one
        // they are taken out first.
        label->setText(label->buddy() ? QString::fromUtf8(value.c_str()) : Shown(value));
    };
    control->getText = [text] { return *text; };
    return label;
}

QWidget* MakeEdit(HWND control, const DetachedControl& line, QWidget* parent) {
    auto* edit = new DialogLineEdit(parent);
    edit->setFrame(true);
    // The pattern also matches an empty text, so the user can clear the field. The edit is the
    // validator's parent and deletes it.
    if (line.style & ES_NUMBER)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    edit->setReadOnly((line.style & ES_READONLY) != 0);
    edit->setText(QString::fromUtf8(line.text.c_str()));
    // Connected after the first text is set, so making the control sends no EN_CHANGE.
    QObject::connect(edit, &QLineEdit::textChanged, [control] { Notify(control, EN_CHANGE); });
    // The program setting the text reports a change too, even to the same text.
    control->setText = [control, edit](const std::string& value) {
        {
            // Qt emits textChanged only if the text differs. The signal is muted here and one
            // EN_CHANGE sent by hand after the scope ends, so setting "5" over "5" reports once
            // and "6" over "5" does not report twice. An outer QuietControl still silences both.
            QuietControl quiet(control);
            edit->setText(QString::fromUtf8(value.c_str()));
            // Shows a long text from its beginning rather than its end.
            edit->setCursorPosition(0);
        }
        Notify(control, EN_CHANGE);
    };
    control->getText = [edit] { return edit->text().toStdString(); };
    return edit;
}

QWidget* MakeButton(HWND control, const DetachedControl& line, QWidget* parent) {
    const QString text = QString::fromUtf8(line.text.c_str());
    QAbstractButton* button = nullptr;
    if (line.kind == Kind::CheckBox) {
        button = new QCheckBox(text, parent);
    } else if (line.kind == Kind::RadioButton && !(line.style & BS_PUSHLIKE)) {
        button = new QRadioButton(text, parent);
        // Qt's own exclusion spans all radio buttons with the same parent widget. The controls of
        // a dialog share its client widget, so a choice in one WS_GROUP group would clear the
        // others.
        button->setAutoExclusive(false);
    } else {
        auto* push = new QPushButton(text, parent);
        // Otherwise a push button in a Qt dialog could become the default by taking the focus;
        // here that role belongs to the DefPushButton kind.
        push->setAutoDefault(false);
        push->setDefault(line.kind == Kind::DefPushButton);
        // A radio button with BS_PUSHLIKE lands here and needs a checked state, which a plain push
        // button lacks.
        push->setCheckable(line.kind == Kind::RadioButton);
        button = push;
    }
    if (line.kind == Kind::RadioButton) {
        // An automatic radio button checks itself and clears its group; a click on the one
        // already checked still reports.
        QObject::connect(button, &QAbstractButton::clicked, [control] {
            // GroupOf reads the parent's children, so this check cannot be left to Notify.
            if (!window_record::IsLive(control) || !window_record::IsLive(control->parent))
                return;
            // Without Qt's exclusion the click has merely toggled this button, and a click on a
            // checked one has cleared it. Setting the whole group repairs both cases, and does so
            // quietly and before Notify, so the handler sees the final states and one message.
            for (HWND other : GroupOf(control))
                control_widgets::SetCheck(other, other == control ? BST_CHECKED : BST_UNCHECKED);
            Notify(control, BN_CLICKED);
        });
    } else {
        // Qt toggles a check box before it emits clicked, so the handler already reads the new
        // state.
        QObject::connect(button, &QAbstractButton::clicked, [control] { Notify(control, BN_CLICKED); });
    }
    control->setText = [button](const std::string& value) {
        button->setText(QString::fromUtf8(value.c_str()));
    };
    control->getText = [button] { return button->text().toStdString(); };
    return button;
}

QWidget* MakeCombo(HWND control, const DetachedControl& line, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    // The low two style bits hold the type of the combo box; CBS_DROPDOWN alone gets a text field.
    const bool editable = (line.style & 3) == CBS_DROPDOWN;
    combo->setEditable(editable);
    // Replaces Qt's own field with the class that SelectAll looks for; the combo box takes
    // ownership.
    if (editable)
        combo->setLineEdit(new DialogLineEdit(combo));
    // Keeps Enter in the text field from adding the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so a selection made by
    // the program sends nothing.
    QObject::connect(combo, &QComboBox::activated, [control] { Notify(control, CBN_SELCHANGE); });
    if (editable) {
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited,
                         [control] { Notify(control, CBN_EDITCHANGE); });
        combo->lineEdit()->setText(QString::fromUtf8(line.text.c_str()));
    }
    control->setText = [control, combo, editable](const std::string& value) {
        // Without a text field the text is that of the chosen entry, so setting it does nothing.
        if (!editable)
            return;
        QuietControl quiet(control);
        combo->lineEdit()->setText(QString::fromUtf8(value.c_str()));
        combo->lineEdit()->setCursorPosition(0);
    };
    control->getText = [combo] { return combo->currentText().toStdString(); };
    return combo;
}

QWidget* MakeList(HWND control, QWidget* parent) {
    auto* list = new QListWidget(parent);
    // The selection, not the current entry: taking the focus makes an entry current unselected.
    QObject::connect(list, &QListWidget::itemSelectionChanged, [control] { Notify(control, LBN_SELCHANGE); });
    return list;
}

QWidget* MakeSlider(HWND control, const DetachedControl& line, QWidget* parent) {
    auto* slider = new QSlider((line.style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
    slider->setRange(0, 100);
    slider->setTickPosition((line.style & TBS_NOTICKS) ? QSlider::NoTicks : QSlider::TicksBelow);
    // Unlike the combo box's activated, valueChanged also fires when the program moves the slider,
    // so such a change needs a QuietControl to stay silent. The range is set before connecting and
    // is not reported.
    QObject::connect(slider, &QSlider::valueChanged, [control](int value) { NotifyScroll(control, value); });
    return slider;
}

// An icon control shows the icon resource its text names by number.
QWidget* MakeIcon(const DetachedControl& line, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A text that does not begin with a number gives 0, which is then looked up like any other
    // number.
    const IconResource* icon = ResourceTable::FindIcon(UINT(std::atoi(line.text.c_str())));
    QPixmap picture;
    // If the icon is not found or its PNG data does not load, the label stays empty and keeps the
    // size from the template.
    if (icon && picture.loadFromData(icon->image.data, uint(icon->image.size), "PNG"))
        label->setPixmap(picture);
    return label;
}

QWidget* MakeGroup(HWND control, const DetachedControl& line, QWidget* parent) {
    auto* group = new DialogGroupBox(QString::fromUtf8(line.text.c_str()), parent);
    control->setText = [group](const std::string& value) {
        group->setTitle(QString::fromUtf8(value.c_str()));
    };
    control->getText = [group] { return group->title().toStdString(); };
    return group;
}

} // namespace

// A count and not a flag, so scopes can nest: UserClick on a radio button may run a handler that
// sets other controls, and an inner scope's end does not undo an outer one.
QuietControl::QuietControl(HWND control) : m_control(control) {
    if (window_record::IsLive(m_control))
        ++m_control->quiet;
}

// The control may have been destroyed within the scope, so its record is checked again.
QuietControl::~QuietControl() {
    if (window_record::IsLive(m_control))
        --m_control->quiet;
}

namespace control_widgets {

QWidget* Make(HWND dialog, HWND control, const DetachedControl& line, const DialogUnits& units) {
    // The record is filled before the builder runs, as Notify, NotifyScroll and GroupOf read these
    // fields.
    control->id = UINT(line.id);
    control->controlKind = int(line.kind);
    control->style = line.style;
    QWidget* parent = dialog->client;
    QWidget* widget = nullptr;
    switch (line.kind) {
    case Kind::Edit:
        widget = MakeEdit(control, line, parent);
        break;
    case Kind::DefPushButton:
    case Kind::PushButton:
    case Kind::CheckBox:
    case Kind::RadioButton:
        widget = MakeButton(control, line, parent);
        break;
    case Kind::ComboBox:
        widget = MakeCombo(control, line, parent);
        break;
    case Kind::ListBox:
        widget = MakeList(control, parent);
        break;
    case Kind::Slider:
        widget = MakeSlider(control, line, parent);
        break;
    case Kind::GroupBox:
        widget = MakeGroup(control, line, parent);
        break;
    case Kind::Icon:
        widget = MakeIcon(line, parent);
        break;
    default:
        widget = MakeLabel(control, line, parent);
        break;
    }
    window_record::Attach(control, widget);
    widget->setGeometry(units.X(line.x), units.Y(line.y), units.X(line.width), units.Y(line.height));
    // An icon control takes its icon's size, as on the platform.
    if (auto* label = qobject_cast<QLabel*>(widget);
        label && line.kind == Kind::Icon && !label->pixmap().isNull())
        label->resize(label->pixmap().size());
    widget->setEnabled(line.enabled);
    // Set explicitly, since Qt keeps a child hidden when it is added to a parent already on
    // screen.
    widget->setVisible(line.visible);
    // Group boxes lie under the controls they frame; a check box serving as a box's title hides
    // the frame line behind it.
    if (line.kind == Kind::GroupBox)
        widget->lower();
    else if (line.kind == Kind::CheckBox)
        widget->setAutoFillBackground(true);
    return widget;
}

// Sliders, buttons and other kinds count only with WS_TABSTOP; the three kinds named here count
// without it.
bool TakesFocus(HWND control) {
    return control->controlKind == int(Kind::Edit) || control->controlKind == int(Kind::ComboBox) ||
           control->controlKind == int(Kind::ListBox) || (control->style & WS_TABSTOP);
}

void LinkLabels(HWND dialog) {
    const std::vector<HWND>& all = dialog->children;
    for (auto at = all.begin(); at != all.end(); ++at) {
        auto* label = qobject_cast<QLabel*>(window_record::WidgetOf(*at));
        // Icons are QLabels too but have no getText, so the widget's type alone does not decide.
        if (!label || (*at)->controlKind != int(Kind::Static) || !(*at)->getText)
            continue;
        const std::string text = (*at)->getText();
        // "Thic&kness" gives Alt+K, while a text without a mnemonic, or with only "&&", gives an
        // empty sequence and needs no buddy.
        if (QKeySequence::mnemonic(QString::fromUtf8(text.c_str())).isEmpty())
            continue;
        // A label's mnemonic goes to the control that follows it in the tab order.
        const auto next = std::find_if(at + 1, all.end(), TakesFocus);
        if (next == all.end() || !window_record::WidgetOf(*next))
            continue;
        // The buddy must be set before the text: setText passes the ampersand on to Qt only if the
        // label already has one.
        label->setBuddy(window_record::WidgetOf(*next));
        (*at)->setText(text);
    }
}

int GetCheck(HWND control) {
    QAbstractButton* button = ButtonOf(control);
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void SetCheck(HWND control, int check) {
    QAbstractButton* button = ButtonOf(control);
    if (!button)
        return;
    QuietControl quiet(control);
    // A plain push button is not checkable and would ignore setChecked; it stays checkable from
    // here on.
    button->setCheckable(true);
    // BST_UNCHECKED clears the button and any other value checks it; there is no third state.
    button->setChecked(check != BST_UNCHECKED);
}

void SelectAll(HWND control) {
    // The cast also gives null for a null field, so a control without a suitable one is left
    // alone.
    if (auto* edit = dynamic_cast<DialogLineEdit*>(LineEditOf(control)))
        edit->SelectAllFromStart();
}

void UserType(HWND control, const std::string& text) {
    QLineEdit* edit = LineEditOf(control);
    if (!edit)
        return;
    edit->setFocus();
    // With everything selected, the first key replaces the old text as it would for a user.
    edit->selectAll();
    // An empty text has no character to send, so Backspace deletes the selection instead.
    if (text.empty()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(edit, &press);
        return;
    }
    // Each character is a key press of its own, so the edit's validator and its notifications run
    // per character: typing "12" over "5" reports "1" and then "12".
    for (const QChar c : QString::fromUtf8(text.c_str())) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

void UserClick(HWND control) {
    // Qt ignores click() on a disabled button, so no notification follows then.
    if (QAbstractButton* button = ButtonOf(control))
        button->click();
}

void UserChoose(HWND control, int index) {
    QWidget* widget = window_record::WidgetOf(control);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, so it is emitted here to reach the
        // CBN_SELCHANGE handler. A list box needs no such step, as a changed selection reports
        // itself.
        emit combo->activated(index);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        list->setCurrentRow(index);
    }
}

void UserSlide(HWND control, int position) {
    // The slider clamps the position to its range, and nothing is reported if the value stays the
    // same.
    if (auto* slider = qobject_cast<QSlider*>(window_record::WidgetOf(control)))
        slider->setValue(position);
}

} // namespace control_widgets
