#include "karvel/shell/DataProcessingDlgTemplate.h"

#include "karvel/shell/DataProcessingDlgIds.h"

#include "karvel/shell/DialogTemplateControl.h"
#include "platform/gui/CWnd.h"
#include "platform/gui/WinControls.h"
#include "platform/win/MessageBoxProvider.h"

namespace {

using Kind = DetachedControl::Kind;
constexpr int IDC_STATIC = -1;

using DialogTemplate::Control;

DetachedControl FirstRadio(int id, int x, int y, int width, const char* text) {
    return {id, Kind::RadioButton, x, y, width, 10, text, true, true, WS_GROUP};
}

DetachedControl Radio(int id, int x, int y, int width, const char* text) {
    return {id, Kind::RadioButton, x, y, width, 10, text, true, true, 0};
}

} // namespace

DetachedDialogTemplate DataProcessingDlgTemplate() {
    DetachedDialogTemplate dialog;
    dialog.caption = "Data Processing";
    dialog.fontFace = "MS Shell Dlg";
    dialog.pointSize = 8;
    dialog.width = 256;
    dialog.height = 305;
    dialog.controls = {
        // Left column: data rectangle, units, background subtraction, velocity, DME steps.
        Control(IDC_DATALIMIT_GROUP, Kind::GroupBox, 7, 4, 110, 84, "Data position limits (m)"),
        FirstRadio(IDC_DATALIMIT_OUTER, 13, 14, 44, "&Outer"),
        Radio(IDC_DATALIMIT_CLIPPED, 60, 14, 50, "&Clipped"),
        Radio(IDC_DATALIMIT_INNER, 13, 25, 44, "I&nner"),
        Radio(IDC_DATALIMIT_USER, 60, 25, 50, "U&ser"),
        Control(IDC_STATIC, Kind::Frame, 50, 53, 20, 14, "", SS_BLACKFRAME),
        Control(IDC_DATALIMIT_LEFT, Kind::Edit, 9, 54, 40, 12, ""),
        Control(IDC_DATALIMIT_UPPER, Kind::Edit, 37, 38, 46, 12, ""),
        Control(IDC_DATALIMIT_LOWER, Kind::Edit, 37, 70, 46, 12, ""),
        Control(IDC_DATALIMIT_RIGHT, Kind::Edit, 71, 54, 40, 12, ""),
        Control(IDC_STATIC, Kind::GroupBox, 7, 91, 110, 24, "Units"),
        FirstRadio(IDC_METRIC, 10, 101, 50, "&Metric (m)"),
        Radio(IDC_IMPERIAL, 60, 101, 54, "&Imperial (ft)"),
        Control(IDC_STATIC, Kind::GroupBox, 7, 121, 110, 46, ""),
        Control(IDC_BACKGROUND_SUBTRACTION, Kind::CheckBox, 12, 119, 96, 10, "&Background Subtraction"),
        FirstRadio(IDC_TOTAL_BACKGROUND, 13, 132, 100, "&Total background"),
        Radio(IDC_LOCAL_BACKGROUND, 13, 143, 100, "Local  background (m)"),
        Control(IDC_EDIT_BGRSUBSIZE, Kind::Edit, 25, 153, 50, 12, ""),
        Control(IDC_STATIC, Kind::GroupBox, 7, 170, 110, 56, ""),
        Control(IDC_HYPERBOLA, Kind::PushButton, 12, 179, 100, 14, "&Hyperbola Velocity Estimate"),
        Control(IDC_VELOCITY_LABEL, Kind::Static, 13, 197, 98, 8, "Signal &velocity (m/ns):"),
        Control(IDC_EDIT_VELOCITY, Kind::Edit, 13, 208, 60, 12, ""),
        Control(IDC_BTN_VELQUESTION, Kind::PushButton, 77, 207, 16, 14, "&?"),
        // Right column: slicing.
        Control(IDC_STATIC, Kind::GroupBox, 123, 4, 126, 246, ""),
        Control(IDC_SLICE_PROCESSING, Kind::CheckBox, 128, 2, 72, 10, "Slice &Processing"),
        Control(IDC_STATIC, Kind::GroupBox, 129, 13, 114, 22, ""),
        FirstRadio(IDC_SLICE_DEPTH, 135, 21, 45, "&Depth"),
        Radio(IDC_SLICE_TIME, 187, 21, 40, "Time"),
        Control(IDC_RESOLUTION_GROUP, Kind::GroupBox, 129, 37, 114, 40, "Slice &Resolution (m)"),
        Control(IDC_RESOLUTION, Kind::ComboBox, 135, 48, 102, 12, "", CBS_DROPDOWN),
        Control(IDC_RESOLUTION_SAMPLES, Kind::Static, 135, 63, 102, 10, "Samples: 1234 x 5678", SS_SUNKEN),
        Control(IDC_STATIC, Kind::GroupBox, 129, 79, 114, 91, "Slice"),
        Control(IDC_THICKNESS_LABEL, Kind::Static, 135, 91, 62, 8, "Thic&kness (m):"),
        Control(IDC_THICKNESS, Kind::Edit, 199, 89, 38, 12, ""),
        Control(IDC_STATIC, Kind::Static, 135, 105, 62, 8, "Over&lap (%):"),
        Control(IDC_OVERLAP, Kind::Edit, 199, 103, 38, 12, ""),
        Control(IDC_MAXDEPTH_LABEL, Kind::Static, 135, 119, 62, 8, "Depth limit (m):"),
        FirstRadio(IDC_MAXDEPTH_AUTO, 135, 131, 34, "Ma&x"),
        Radio(IDC_MAXDEPTH_USER, 171, 131, 34, "User"),
        Control(IDC_MAXDEPTH, Kind::Edit, 199, 117, 38, 12, ""),
        Control(IDC_INTLIMIT_LABEL, Kind::Static, 135, 144, 102, 8, "Interpolation limit (m):"),
        FirstRadio(IDC_INTLIMIT_AUTO, 135, 155, 32, "&Auto"),
        Radio(IDC_INTLIMIT_USER, 167, 155, 33, "User"),
        Control(IDC_INTLIMIT, Kind::Edit, 201, 154, 36, 12, ""),
        Control(IDC_STATIC, Kind::GroupBox, 129, 174, 114, 70, ""),
        Control(IDC_AMPLITUDE_EQUALIZATION, Kind::CheckBox, 132, 172, 109, 10,
                "Amplitude E&qualization Gain"),
        FirstRadio(IDC_AMPLITUDE_EQ_AUTO, 135, 185, 40, "A&uto"),
        Radio(IDC_AMPLITUDE_EQ_USER, 180, 185, 40, "User"),
        Control(IDC_STATIC, Kind::Static, 135, 200, 40, 8, "Attenuation:"),
        Control(IDC_AMPLITUDE_EQ, Kind::Edit, 176, 198, 40, 12, ""),
        Control(IDC_STATIC, Kind::Static, 218, 200, 23, 8, "(dB/m)"),
        Control(IDC_STATIC, Kind::Static, 135, 214, 40, 8, "Start Gain:"),
        Control(IDC_START_GAIN, Kind::Edit, 176, 212, 40, 12, ""),
        Control(IDC_STATIC, Kind::Static, 135, 228, 40, 8, "Max Gain:"),
        Control(IDC_MAX_GAIN, Kind::Edit, 176, 226, 40, 12, ""),
        // Processing steps, below the velocity.
        Control(IDC_STATIC, Kind::GroupBox, 7, 229, 110, 36, "DME Processing"),
        Control(IDC_DEWOW, Kind::CheckBox, 13, 240, 44, 10, "De&wow"),
        Control(IDC_MIGRATION, Kind::CheckBox, 60, 240, 52, 10, "Mi&gration"),
        Control(IDC_ENVELOPE, Kind::CheckBox, 13, 252, 48, 10, "&Envelope"),
        Control(IDC_DEFAULTS, Kind::PushButton, 7, 286, 50, 14, "Defaults"),
        Control(IDC_APPLY, Kind::PushButton, 61, 286, 50, 14, "Preview"),
        Control(IDOK, Kind::DefPushButton, 145, 286, 50, 14, "OK"),
        Control(IDCANCEL, Kind::PushButton, 199, 286, 50, 14, "Cancel"),
        Control(IDC_DIALOG_OPEN_AUTO, Kind::CheckBox, 7, 270, 242, 10,
                "Always open this dialog when loading un-processed data."),
    };
    return dialog;
}
