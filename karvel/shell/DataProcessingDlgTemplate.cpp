#include "karvel/shell/DataProcessingDlgTemplate.h"

#include "karvel/shell/DataProcessingDlgIds.h"

#include "platform/gui/CWnd.h"
#include "platform/gui/WinControls.h"
#include "platform/win/MessageBoxProvider.h"

namespace {

using Kind = DetachedControl::Kind;
constexpr int IDC_STATIC = -1;

// Every control but the radio buttons after the first of their group starts a group, so that
// a radio group ends where its buttons end.
DetachedControl Control(int id, Kind kind, int x, int y, int width, int height, const char* text,
                        std::uint32_t style = 0) {
    if (kind != Kind::RadioButton)
        style |= WS_GROUP;
    return {id, kind, x, y, width, height, text, true, true, style};
}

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
        Control(IDC_DATALIMIT_GROUP, Kind::GroupBox, 7, 4, 118, 84, "Data position limits (m)"),
        FirstRadio(IDC_DATALIMIT_OUTER, 13, 14, 46, "&Outer"),
        Radio(IDC_DATALIMIT_CLIPPED, 66, 14, 52, "&Clipped"),
        Radio(IDC_DATALIMIT_INNER, 13, 25, 46, "I&nner"),
        Radio(IDC_DATALIMIT_USER, 66, 25, 52, "U&ser"),
        Control(IDC_STATIC, Kind::Frame, 53, 53, 26, 14, "", SS_BLACKFRAME),
        Control(IDC_DATALIMIT_LEFT, Kind::Edit, 11, 54, 40, 12, ""),
        Control(IDC_DATALIMIT_UPPER, Kind::Edit, 41, 38, 50, 12, ""),
        Control(IDC_DATALIMIT_LOWER, Kind::Edit, 41, 70, 50, 12, ""),
        Control(IDC_DATALIMIT_RIGHT, Kind::Edit, 81, 54, 40, 12, ""),
        Control(IDC_STATIC, Kind::GroupBox, 7, 91, 118, 24, "Units"),
        FirstRadio(IDC_METRIC, 13, 101, 50, "&Metric (m)"),
        Radio(IDC_IMPERIAL, 66, 101, 56, "&Imperial (ft)"),
        Control(IDC_STATIC, Kind::GroupBox, 7, 121, 118, 46, ""),
        Control(IDC_BACKGROUND_SUBTRACTION, Kind::CheckBox, 12, 119, 96, 10, "&Background Subtraction"),
        FirstRadio(IDC_TOTAL_BACKGROUND, 13, 132, 100, "&Total background"),
        Radio(IDC_LOCAL_BACKGROUND, 13, 143, 100, "Local  background (m)"),
        Control(IDC_EDIT_BGRSUBSIZE, Kind::Edit, 25, 153, 50, 12, ""),
        Control(IDC_STATIC, Kind::GroupBox, 7, 170, 118, 56, ""),
        Control(IDC_HYPERBOLA, Kind::PushButton, 13, 179, 106, 14, "&Hyperbola Velocity Estimate"),
        Control(IDC_VELOCITY_LABEL, Kind::Static, 13, 197, 106, 8, "Signal &velocity (m/ns):"),
        Control(IDC_EDIT_VELOCITY, Kind::Edit, 13, 208, 70, 12, ""),
        Control(IDC_BTN_VELQUESTION, Kind::PushButton, 87, 207, 16, 14, "&?"),
        // Right column: slicing.
        Control(IDC_STATIC, Kind::GroupBox, 131, 4, 118, 246, ""),
        Control(IDC_SLICE_PROCESSING, Kind::CheckBox, 136, 2, 72, 10, "Slice &Processing"),
        Control(IDC_STATIC, Kind::GroupBox, 137, 13, 106, 22, ""),
        FirstRadio(IDC_SLICE_DEPTH, 143, 21, 45, "&Depth"),
        Radio(IDC_SLICE_TIME, 195, 21, 40, "Time"),
        Control(IDC_RESOLUTION_GROUP, Kind::GroupBox, 137, 37, 106, 40, "Slice &Resolution (m)"),
        Control(IDC_RESOLUTION, Kind::ComboBox, 143, 48, 94, 60, "", CBS_DROPDOWN),
        Control(IDC_RESOLUTION_SAMPLES, Kind::Static, 143, 63, 94, 10, "Samples: 1234 x 5678", SS_SUNKEN),
        Control(IDC_STATIC, Kind::GroupBox, 137, 79, 106, 90, "Slice"),
        Control(IDC_THICKNESS_LABEL, Kind::Static, 143, 91, 56, 8, "Thic&kness (m):"),
        Control(IDC_THICKNESS, Kind::Edit, 201, 89, 36, 12, ""),
        Control(IDC_STATIC, Kind::Static, 143, 105, 56, 8, "Over&lap (%):"),
        Control(IDC_OVERLAP, Kind::Edit, 201, 103, 36, 12, ""),
        Control(IDC_MAXDEPTH_LABEL, Kind::Static, 143, 119, 94, 8, "Depth limit (m):"),
        FirstRadio(IDC_MAXDEPTH_AUTO, 143, 130, 28, "Ma&x"),
        Radio(IDC_MAXDEPTH_USER, 172, 130, 28, "User"),
        Control(IDC_MAXDEPTH, Kind::Edit, 201, 129, 36, 12, ""),
        Control(IDC_INTLIMIT_LABEL, Kind::Static, 143, 144, 94, 8, "Interpolation limit (m):"),
        FirstRadio(IDC_INTLIMIT_AUTO, 143, 155, 28, "&Auto"),
        Radio(IDC_INTLIMIT_USER, 172, 155, 28, "User"),
        Control(IDC_INTLIMIT, Kind::Edit, 201, 154, 36, 12, ""),
        Control(IDC_STATIC, Kind::GroupBox, 137, 174, 106, 70, ""),
        Control(IDC_AMPLITUDE_EQUALIZATION, Kind::CheckBox, 142, 172, 100, 10,
                "Amplitude E&qualization Gain"),
        FirstRadio(IDC_AMPLITUDE_EQ_AUTO, 143, 185, 40, "A&uto"),
        Radio(IDC_AMPLITUDE_EQ_USER, 190, 185, 40, "User"),
        Control(IDC_STATIC, Kind::Static, 143, 200, 44, 8, "Attenuation:"),
        Control(IDC_AMPLITUDE_EQ, Kind::Edit, 188, 198, 28, 12, ""),
        Control(IDC_STATIC, Kind::Static, 218, 200, 24, 8, "(dB/m)"),
        Control(IDC_STATIC, Kind::Static, 143, 214, 44, 8, "Start Gain:"),
        Control(IDC_START_GAIN, Kind::Edit, 188, 212, 28, 12, ""),
        Control(IDC_STATIC, Kind::Static, 143, 228, 44, 8, "Max Gain:"),
        Control(IDC_MAX_GAIN, Kind::Edit, 188, 226, 28, 12, ""),
        // Processing steps, below the velocity.
        Control(IDC_STATIC, Kind::GroupBox, 7, 229, 118, 36, "DME Processing"),
        Control(IDC_DEWOW, Kind::CheckBox, 13, 240, 48, 10, "De&wow"),
        Control(IDC_MIGRATION, Kind::CheckBox, 66, 240, 54, 10, "Mi&gration"),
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
