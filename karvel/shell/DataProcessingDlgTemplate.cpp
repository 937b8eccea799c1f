/*
 * Describes the Data Processing dialog as plain data: a caption, a font, a size and an ordered
 * list of controls, built anew on each call and returned by value. No window is created here. The
 * two local helpers make the radio buttons and settle where each radio group begins, while the
 * other controls go through the shared Control function. The ids tie the list to the enabling,
 * exchange and label code, which address controls by the same ids, so a control dropped here
 * leaves that code asking for an id the dialog lacks.
 */
#include "karvel/shell/DataProcessingDlgTemplate.h"

#include "karvel/shell/DataProcessingDlgIds.h"

#include "karvel/shell/DialogTemplateControl.h"
#include "platform/gui/CWnd.h"
#include "platform/gui/WinControls.h"
#include "platform/win/MessageBoxProvider.h"

namespace {

using Kind = DetachedControl::Kind;
// Shared by frames, group boxes and captions that no code has to find. An id held by many controls
// cannot pick out one of them, so a text that changes at run time needs its own id, as the unit
// labels have.
constexpr int IDC_STATIC = -1;

using DialogTemplate::Control;

// WS_GROUP makes this button the start of a new radio group, which runs in list order up to the
// next control with that style. Without it the button would join the group before it, and choosing
// Metric could then clear the choice of data limits.
DetachedControl FirstRadio(int id, int x, int y, int width, const char* text) {
    return {id, Kind::RadioButton, x, y, width, 10, text, true, true, WS_GROUP};
}

// Carries no WS_GROUP, so it continues the group opened by the nearest FirstRadio above it in the
// list and has to stay behind that button.
DetachedControl Radio(int id, int x, int y, int width, const char* text) {
    return {id, Kind::RadioButton, x, y, width, 10, text, true, true, 0};
}

} // namespace

// Labels that carry a unit start out in metres. The unit rewriting searches them for "(m", "(ft"
// or "(ns", so an edited label must keep its opening bracket directly before the unit or it will
// no longer follow the display unit.
DetachedDialogTemplate DataProcessingDlgTemplate() {
    DetachedDialogTemplate dialog;
    dialog.caption = "Data Processing";
    dialog.fontFace = "MS Shell Dlg";
    dialog.pointSize = 8;
    // Every field holds eleven characters ("-100.000000", "1000.000000"): the dialog writes its
    // numbers with six decimals.
    dialog.width = 308;
    // The button row starts at y 286 and is 14 high, so it ends at 300 and leaves 5 units below
    // it. A further row needs this height raised as well.
    dialog.height = 305;
    // List order is tab order in a Windows dialog, and the mnemonic of a static text moves the
    // focus to the next control that can take it, so "Signal &velocity" has to stay ahead of
    // IDC_EDIT_VELOCITY. The mnemonics all differ; of the letters only F, J, Y and Z are still
    // free. A check box that heads a group lies over the top edge of an untitled group box, like
    // IDC_BACKGROUND_SUBTRACTION at y 119 on the box at y 121. The four data limit buttons follow
    // the DataLimitType values 0 to 3.
    dialog.controls = {
        // Left column: data rectangle, units, background subtraction, velocity, DME steps.
        Control(IDC_DATALIMIT_GROUP, Kind::GroupBox, 7, 4, 142, 84, "Data position limits (m)"),
        FirstRadio(IDC_DATALIMIT_OUTER, 13, 14, 60, "&Outer"),
        Radio(IDC_DATALIMIT_CLIPPED, 81, 14, 60, "&Clipped"),
        Radio(IDC_DATALIMIT_INNER, 13, 25, 60, "I&nner"),
        Radio(IDC_DATALIMIT_USER, 81, 25, 60, "U&ser"),
        Control(IDC_STATIC, Kind::Frame, 68, 53, 20, 14, "", SS_BLACKFRAME),
        Control(IDC_DATALIMIT_LEFT, Kind::Edit, 13, 54, 52, 12, ""),
        Control(IDC_DATALIMIT_UPPER, Kind::Edit, 52, 38, 52, 12, ""),
        Control(IDC_DATALIMIT_LOWER, Kind::Edit, 52, 70, 52, 12, ""),
        Control(IDC_DATALIMIT_RIGHT, Kind::Edit, 91, 54, 52, 12, ""),
        Control(IDC_STATIC, Kind::GroupBox, 7, 91, 142, 24, "Units"),
        FirstRadio(IDC_METRIC, 13, 101, 60, "&Metric (m)"),
        Radio(IDC_IMPERIAL, 81, 101, 60, "&Imperial (ft)"),
        Control(IDC_STATIC, Kind::GroupBox, 7, 121, 142, 46, ""),
        Control(IDC_BACKGROUND_SUBTRACTION, Kind::CheckBox, 12, 119, 100, 10, "&Background Subtraction"),
        FirstRadio(IDC_TOTAL_BACKGROUND, 13, 132, 100, "&Total background"),
        Radio(IDC_LOCAL_BACKGROUND, 13, 143, 100, "Local  background (m)"),
        Control(IDC_EDIT_BGRSUBSIZE, Kind::Edit, 25, 153, 52, 12, ""),
        Control(IDC_STATIC, Kind::GroupBox, 7, 170, 142, 56, ""),
        Control(IDC_HYPERBOLA, Kind::PushButton, 13, 179, 130, 14, "&Hyperbola Velocity Estimate"),
        Control(IDC_VELOCITY_LABEL, Kind::Static, 13, 197, 130, 8, "Signal &velocity (m/ns):"),
        Control(IDC_EDIT_VELOCITY, Kind::Edit, 13, 208, 52, 12, ""),
        Control(IDC_BTN_VELQUESTION, Kind::PushButton, 69, 207, 16, 14, "&?"),
        // Right column: slicing, its fields in one column.
        Control(IDC_STATIC, Kind::GroupBox, 155, 4, 146, 246, ""),
        Control(IDC_SLICE_PROCESSING, Kind::CheckBox, 160, 2, 76, 10, "Slice &Processing"),
        Control(IDC_STATIC, Kind::GroupBox, 161, 13, 134, 22, ""),
        FirstRadio(IDC_SLICE_DEPTH, 167, 21, 45, "&Depth"),
        Radio(IDC_SLICE_TIME, 215, 21, 45, "Time"),
        Control(IDC_RESOLUTION_GROUP, Kind::GroupBox, 161, 37, 134, 42, "Slice &Resolution (m)"),
        Control(IDC_RESOLUTION, Kind::ComboBox, 167, 48, 122, 12, "", CBS_DROPDOWN),
        // Tall enough for the text inside its sunken frame and the indent that the frame brings.
        Control(IDC_RESOLUTION_SAMPLES, Kind::Static, 167, 61, 122, 14, "Samples: 1234 x 5678", SS_SUNKEN),
        Control(IDC_STATIC, Kind::GroupBox, 161, 81, 134, 91, "Slice"),
        Control(IDC_THICKNESS_LABEL, Kind::Static, 167, 93, 66, 8, "Thic&kness (m):"),
        Control(IDC_THICKNESS, Kind::Edit, 237, 91, 52, 12, ""),
        Control(IDC_STATIC, Kind::Static, 167, 107, 66, 8, "Over&lap (%):"),
        Control(IDC_OVERLAP, Kind::Edit, 237, 105, 52, 12, ""),
        Control(IDC_MAXDEPTH_LABEL, Kind::Static, 167, 121, 122, 8, "Depth limit (m):"),
        FirstRadio(IDC_MAXDEPTH_AUTO, 167, 133, 34, "Ma&x"),
        Radio(IDC_MAXDEPTH_USER, 203, 133, 34, "User"),
        Control(IDC_MAXDEPTH, Kind::Edit, 237, 132, 52, 12, ""),
        Control(IDC_INTLIMIT_LABEL, Kind::Static, 167, 147, 122, 8, "Interpolation limit (m):"),
        FirstRadio(IDC_INTLIMIT_AUTO, 167, 158, 34, "&Auto"),
        Radio(IDC_INTLIMIT_USER, 203, 158, 34, "User"),
        Control(IDC_INTLIMIT, Kind::Edit, 237, 157, 52, 12, ""),
        Control(IDC_STATIC, Kind::GroupBox, 161, 176, 134, 70, ""),
        Control(IDC_AMPLITUDE_EQUALIZATION, Kind::CheckBox, 164, 174, 112, 10,
                "Amplitude E&qualization Gain"),
        FirstRadio(IDC_AMPLITUDE_EQ_AUTO, 167, 187, 34, "A&uto"),
        Radio(IDC_AMPLITUDE_EQ_USER, 203, 187, 34, "User"),
        Control(IDC_STATIC, Kind::Static, 167, 202, 42, 8, "Attenuation:"),
        Control(IDC_AMPLITUDE_EQ, Kind::Edit, 237, 200, 52, 12, ""),
        Control(IDC_STATIC, Kind::Static, 209, 202, 26, 8, "(dB/m)"),
        Control(IDC_STATIC, Kind::Static, 167, 216, 66, 8, "Start Gain:"),
        Control(IDC_START_GAIN, Kind::Edit, 237, 214, 52, 12, ""),
        Control(IDC_STATIC, Kind::Static, 167, 230, 66, 8, "Max Gain:"),
        Control(IDC_MAX_GAIN, Kind::Edit, 237, 228, 52, 12, ""),
        // Processing steps, below the velocity.
        Control(IDC_STATIC, Kind::GroupBox, 7, 229, 142, 36, "DME Processing"),
        Control(IDC_DEWOW, Kind::CheckBox, 13, 240, 60, 10, "De&wow"),
        Control(IDC_MIGRATION, Kind::CheckBox, 81, 240, 60, 10, "Mi&gration"),
        Control(IDC_ENVELOPE, Kind::CheckBox, 13, 252, 60, 10, "&Envelope"),
        Control(IDC_DEFAULTS, Kind::PushButton, 7, 286, 50, 14, "Defaults"),
        Control(IDC_APPLY, Kind::PushButton, 61, 286, 50, 14, "Preview"),
        Control(IDOK, Kind::DefPushButton, 197, 286, 50, 14, "OK"),
        Control(IDCANCEL, Kind::PushButton, 251, 286, 50, 14, "Cancel"),
        Control(IDC_DIALOG_OPEN_AUTO, Kind::CheckBox, 7, 270, 294, 10,
                "Always open this dialog when loading un-processed data."),
    };
    return dialog;
}
