/*
 * Supplies the templates and the handlers of a dialog that logs its notifications.
 * RegisterTemplates must run before a dialog with one of these ids is shown. The message map leads
 * each notification to a handler that appends to the log, while DoDataExchange moves values
 * between the controls and the public fields. A nested dialog can be opened from a button to test
 * one modal loop inside another.
 */
#include "TestDialogs.h"

#include "platform/gui/AfxMessageBox.h"
#include "platform/gui/ResourceTable.h"
#include "platform/gui/WinControls.h"

namespace test_dialogs {

void RegisterTemplates() {
    using Kind = DetachedControl::Kind;
    DetachedDialogTemplate controls;
    controls.caption = "Controls";
    controls.fontFace = "MS Shell Dlg";
    controls.pointSize = 8;
    controls.width = 270;
    controls.height = 213;
    // The order of rows is part of the design: it gives the tab order, and WS_GROUP starts a group
    // that lasts until the next WS_GROUP. Outer and Inner thus exclude each other, and the check
    // box ends their group. The thickness label stands right before its edit so that its mnemonic,
    // Alt+K, leads there.
    controls.controls = {
        {kEdit, Kind::Edit, 7, 7, 60, 14, "", true, true, 0},
        {kCombo, Kind::ComboBox, 7, 25, 60, 60, "", true, true, CBS_DROPDOWN},
        {kRadioA, Kind::RadioButton, 7, 45, 50, 10, "&Outer", true, true, WS_GROUP},
        {kRadioB, Kind::RadioButton, 7, 57, 50, 10, "&Inner", true, true, 0},
        {kCheck, Kind::CheckBox, 7, 70, 50, 10, "&Gain", true, true, WS_GROUP},
        {kSlider, Kind::Slider, 7, 85, 100, 15, "", true, true, TBS_NOTICKS},
        {kSortedList, Kind::ComboBox, 120, 7, 80, 60, "", true, true, CBS_DROPDOWNLIST | CBS_SORT},
        {kList, Kind::ListBox, 120, 25, 80, 40, "", true, true, 0},
        {kPushLikeA, Kind::RadioButton, 120, 70, 40, 14, "Slice", true, true, WS_GROUP | BS_PUSHLIKE},
        {kPushLikeB, Kind::RadioButton, 165, 70, 40, 14, "Cross-Section >>", true, true, BS_PUSHLIKE},
        {kVelocity, Kind::Edit, 7, 105, 60, 14, "", true, true, 0},
        {kCount, Kind::Edit, 7, 123, 60, 14, "", true, true, ES_NUMBER},
        {kThicknessLabel, Kind::Static, 70, 143, 40, 8, "Thic&kness:", true, true, 0},
        {kThickness, Kind::Edit, 7, 141, 60, 14, "", true, true, 0},
        {kFrame, Kind::Frame, 80, 105, 40, 20, "", true, true, SS_BLACKFRAME},
        {kNestButton, Kind::PushButton, 80, 141, 50, 14, "Nest", true, true, 0},
        {IDOK, Kind::DefPushButton, 150, 192, 50, 14, "OK", true, true, 0},
        {IDCANCEL, Kind::PushButton, 210, 192, 50, 14, "Cancel", true, true, 0},
    };
    ResourceTable::AddDialog(kControlsDialog, controls);
    DetachedDialogTemplate nested;
    nested.caption = "Nested";
    nested.fontFace = "MS Shell Dlg";
    nested.width = 100;
    nested.height = 40;
    // The standard ids let a plain CDialog close itself without handlers of its own.
    nested.controls = {{IDOK, Kind::DefPushButton, 5, 20, 40, 14, "OK", true, true, 0},
                       {IDCANCEL, Kind::PushButton, 50, 20, 40, 14, "Cancel", true, true, 0}};
    ResourceTable::AddDialog(kNestedDialog, nested);
}

BEGIN_MESSAGE_MAP(LoggingDialog, CDialog)
ON_EN_CHANGE(kEdit, &LoggingDialog::OnEditChange)
ON_CBN_SELCHANGE(kCombo, &LoggingDialog::OnComboSel)
ON_CBN_EDITCHANGE(kCombo, &LoggingDialog::OnComboEdit)
ON_BN_CLICKED(kRadioA, &LoggingDialog::OnRadioA)
ON_BN_CLICKED(kRadioB, &LoggingDialog::OnRadioB)
ON_BN_CLICKED(kCheck, &LoggingDialog::OnCheck)
ON_BN_CLICKED(kPushLikeA, &LoggingDialog::OnPushLikeA)
ON_BN_CLICKED(kNestButton, &LoggingDialog::OnNest)
ON_WM_HSCROLL()
ON_WM_TIMER()
END_MESSAGE_MAP()

BOOL LoggingDialog::OnInitDialog() {
    // The base call runs the data exchange, so by the time onInit is called the fields are in the
    // controls and the combo box and slider members are attached.
    CDialog::OnInitDialog();
    // Calling an empty std::function throws, so a test that sets no callback is let through here.
    if (onInit)
        onInit(*this);
    return TRUE;
}

// Serves both directions: it fills the controls from the fields when the dialog opens and reads
// them back when it is confirmed. Each range check follows the exchange of its own control,
// because a failed check refers to the control handled last.
void LoggingDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kSortedList, sorted);
    DDX_Control(pDX, kSlider, slider);
    DDX_Text(pDX, kVelocity, velocity);
    // The starting value 0.1 lies inside the limits; an entry of 0.5 does not.
    DDV_MinMaxDouble(pDX, velocity, 0.01, 0.3);
    DDX_Text(pDX, kCount, count);
    DDV_MinMaxInt(pDX, count, 0, 100);
    DDX_Text(pDX, kThickness, thickness);
}

void LoggingDialog::OnCheck() {
    log.push_back(std::string("check ") + (IsDlgButtonChecked(kCheck) ? "on" : "off"));
}

void LoggingDialog::OnHScroll(UINT code, UINT pos, CScrollBar* /*bar*/) {
    // Other scroll codes, such as those sent during a drag, are ignored. The position from the
    // message and the slider's own are both logged, so a test can see whether they agree.
    if (code == TB_THUMBPOSITION)
        log.push_back("slider " + std::to_string(pos) + " at " + std::to_string(slider.GetPos()));
}

void LoggingDialog::OnTimer(UINT_PTR id) {
    ++timerTicks;
    log.push_back("timer " + std::to_string(id));
}

void LoggingDialog::OnNest() {
    // The answer changes only the log: the nested dialog opens after yes and no alike.
    log.push_back(AfxMessageBox("Open the nested dialog?", MB_YESNO) == IDYES ? "asked yes" : "asked no");
    CDialog nested(kNestedDialog, this);
    // DoModal blocks until the nested dialog closes and returns the button's id, so OK is logged
    // as "nested 1" and Cancel as "nested 2".
    log.push_back("nested " + std::to_string(nested.DoModal()));
}

} // namespace test_dialogs
