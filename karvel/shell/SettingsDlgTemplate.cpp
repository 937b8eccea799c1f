/*
 * Builds the settings dialog in memory: a caption, a font, a size and one list of controls with
 * positions in dialog units. Two small helpers make the radio buttons, and what they add to the
 * style decides which buttons exclude each other. The order of the list therefore matters as much
 * as the coordinates, because a radio group is formed by neighbouring entries.
 */
#include "karvel/shell/SettingsDlgTemplate.h"

#include "karvel/shell/SettingsDlgIds.h"

#include "karvel/shell/DialogTemplateControl.h"
#include "platform/gui/CSliderCtrl.h"
#include "platform/gui/CWnd.h"
#include "platform/gui/WinControls.h"
#include "platform/win/MessageBoxProvider.h"

namespace {

using Kind = DetachedControl::Kind;
// Shared by the captions and group boxes that stay as they are. Several controls carry it, so none
// of them can be found by id; a caption that must be hidden or changed needs an id of its own, as
// the depth unit has.
constexpr int IDC_STATIC = -1;

using DialogTemplate::Control;

// WS_GROUP opens a new radio group, which runs until the next control with that style. It is
// combined with the caller's style, so a push-like button still starts its group.
DetachedControl FirstRadio(int id, int x, int y, int width, int height, const char* text,
                           std::uint32_t style = 0) {
    return {id, Kind::RadioButton, x, y, width, height, text, true, true, WS_GROUP | style};
}

// Has no WS_GROUP and so joins the group opened by the nearest FirstRadio before it. Moved ahead
// of that entry, it would exclude the buttons of the wrong group.
DetachedControl Radio(int id, int x, int y, int width, int height, const char* text,
                      std::uint32_t style = 0) {
    return {id, Kind::RadioButton, x, y, width, height, text, true, true, style};
}

} // namespace

DetachedDialogTemplate SettingsDlgTemplate() {
    DetachedDialogTemplate dialog;
    dialog.caption = "Settings";
    dialog.fontFace = "MS Shell Dlg";
    dialog.pointSize = 8;
    // Wide enough for both columns: the right one ends at 150 + 127 = 277, which leaves a margin
    // of 7. The left one ends at 7 + 136 = 143, so the slice page's width of 147 cuts between the
    // two.
    dialog.width = 284;
    dialog.height = 213;
    // The line direction buttons and the level label and list overlap near y = 29, so only one of
    // the two sets can be shown at a time. The palette list is sorted, so an entry's index need
    // not match the order of adding; the level list is unsorted and keeps that order. ES_NUMBER
    // limits typing in the percent fields to digits, while depth and gain fields go without it to
    // take a decimal point.
    dialog.controls = {
        // Left column: page buttons, line directions or level, palette, colours, commands.
        FirstRadio(IDC_RDO_SLICE, 7, 6, 64, 14, "Slice", BS_PUSHLIKE),
        Radio(IDC_RDO_XSEC, 75, 6, 68, 14, "Cross-Section >>", BS_PUSHLIKE),
        FirstRadio(IDC_MIXED_RADIO, 10, 29, 40, 10, "Mixed"),
        Radio(IDC_X_RADIO, 56, 29, 30, 10, "X"),
        Radio(IDC_Y_RADIO, 92, 29, 30, 10, "Y"),
        Control(IDC_GPR_LABEL, Kind::Static, 7, 23, 136, 8, "GPR PROCESSING"),
        Control(IDC_GPR_COMBO, Kind::ComboBox, 7, 32, 136, 12, "", CBS_DROPDOWNLIST),
        Control(IDC_STATIC, Kind::GroupBox, 7, 48, 136, 96, "Color Palette"),
        Control(IDC_CMB_COLOURLIST, Kind::ComboBox, 13, 59, 124, 12, "", CBS_DROPDOWNLIST | CBS_SORT),
        Control(IDC_COLOUR_BAR, Kind::Frame, 13, 75, 124, 12, "", SS_BLACKFRAME),
        Control(IDC_SENSITIVITY_LABEL, Kind::Static, 13, 92, 90, 8, "Sensitivity (%)"),
        Control(IDC_SLIDER_SENSITIVITY, Kind::Slider, 10, 101, 98, 14, "", TBS_NOTICKS),
        Control(IDC_EDIT_SENSITIVITY, Kind::Edit, 111, 102, 26, 12, "", ES_NUMBER),
        Control(IDC_CONTRAST_LABEL, Kind::Static, 13, 118, 90, 8, "Contrast (%)"),
        Control(IDC_SLIDER_CONTRAST, Kind::Slider, 10, 127, 98, 14, "", TBS_NOTICKS),
        Control(IDC_EDIT_CONTRAST, Kind::Edit, 111, 128, 26, 12, "", ES_NUMBER),
        Control(IDC_CURSOR_COLOUR, Kind::PushButton, 7, 148, 28, 14, "Cursor"),
        Control(IDC_CURSOR_SWATCH, Kind::Frame, 37, 148, 10, 14, "", SS_BLACKFRAME),
        Control(IDC_LINES_COLOUR, Kind::PushButton, 97, 148, 28, 14, "Lines"),
        Control(IDC_LINES_SWATCH, Kind::Frame, 127, 148, 10, 14, "", SS_BLACKFRAME),
        Control(IDC_SCALE_COLOUR, Kind::PushButton, 52, 148, 28, 14, "Scale"),
        Control(IDC_SCALE_SWATCH, Kind::Frame, 82, 148, 10, 14, "", SS_BLACKFRAME),
        // Right column, shown on the cross-section page: depth limit and gain. Its fields hold the
        // widest values the checks take ("32767.000") and gains typed with six decimals.
        Control(IDC_STATIC, Kind::GroupBox, 150, 6, 127, 62, "Depth Limit"),
        FirstRadio(IDC_ALL_RADIO, 156, 17, 40, 10, "Max"),
        Radio(IDC_USER_RADIO, 156, 30, 36, 10, "User"),
        Radio(IDC_MAX_SLICE_RADIO, 156, 44, 52, 18, "Slice Depth \nLimit", BS_MULTILINE),
        Control(IDC_EDIT_DEPTH, Kind::Edit, 210, 29, 46, 12, ""),
        Control(IDC_DEPTH_UNIT, Kind::Static, 259, 31, 14, 8, "m"),
        Control(IDC_EDIT_DEPTH_FACTOR, Kind::Edit, 210, 47, 46, 12, ""),
        Control(IDC_STATIC, Kind::Static, 259, 49, 10, 8, "x"),
        Control(IDC_STATIC, Kind::GroupBox, 150, 74, 127, 92, ""),
        Control(IDC_GAIN_CHK, Kind::CheckBox, 155, 72, 32, 10, "Gain"),
        FirstRadio(IDC_SEC_AUTO, 156, 86, 36, 10, "Auto"),
        Radio(IDC_SEC_USER, 198, 86, 36, 10, "User"),
        Control(IDC_ATTENUATION_LABEL, Kind::Static, 156, 101, 100, 8, "Attenuation: (dB/m)"),
        Control(IDC_ATTENUATION, Kind::ComboBox, 156, 111, 60, 12, "", CBS_DROPDOWN),
        Control(IDC_STATIC, Kind::Static, 156, 131, 50, 8, "Start Gain:"),
        Control(IDC_EDIT_START_GAIN, Kind::Edit, 210, 129, 46, 12, ""),
        Control(IDC_STATIC, Kind::Static, 156, 147, 52, 8, "Maximum Gain:"),
        Control(IDC_EDIT_MAX_GAIN, Kind::Edit, 210, 145, 46, 12, ""),
        // Commands, below the left column.
        Control(IDC_SETTINGS_DEFAULT, Kind::PushButton, 7, 167, 44, 14, "Defaults"),
        Control(IDC_SETTINGS_PREVIEW, Kind::PushButton, 55, 167, 44, 14, "Preview"),
        Control(IDOK, Kind::DefPushButton, 7, 185, 44, 14, "OK"),
        Control(IDCANCEL, Kind::PushButton, 55, 185, 44, 14, "Cancel"),
        Control(IDC_AUTO_PREVIEW, Kind::CheckBox, 7, 201, 80, 10, "Auto Preview"),
    };
    return dialog;
}
