/*
 * Ids shared by the settings dialog's template and the code that handles its controls. Each value
 * stands for one control, so a lookup by id is unambiguous; captions that need no lookup carry -1
 * in the template instead.
 */
#pragma once
// Template and control ids of the settings dialog.

constexpr unsigned IDD_SETTINGS = 134;

constexpr int IDC_CMB_COLOURLIST = 1017;
constexpr int IDC_SLIDER_SENSITIVITY = 1018;
constexpr int IDC_EDIT_SENSITIVITY = 1019;
constexpr int IDC_SLIDER_CONTRAST = 1020;
constexpr int IDC_EDIT_CONTRAST = 1021;
constexpr int IDC_SETTINGS_DEFAULT = 1024;
constexpr int IDC_SEC_AUTO = 1049;
constexpr int IDC_SEC_USER = 1050;
// Within each radio group the ids are consecutive and follow the template's order, here 1051 and
// 1052. Calls that take a first and a last id, such as CheckRadioButton, depend on that, so
// renumber a group only as a whole.
constexpr int IDC_RDO_SLICE = 1051;
constexpr int IDC_RDO_XSEC = 1052;
constexpr int IDC_COLOUR_BAR = 1054;
constexpr int IDC_CURSOR_COLOUR = 1057;
constexpr int IDC_SCALE_COLOUR = 1058;
constexpr int IDC_LINES_COLOUR = 1059;
constexpr int IDC_EDIT_DEPTH = 1060;
constexpr int IDC_EDIT_DEPTH_FACTOR = 1061;
constexpr int IDC_GAIN_CHK = 1062;
constexpr int IDC_ATTENUATION = 1063;
constexpr int IDC_EDIT_START_GAIN = 1065;
constexpr int IDC_EDIT_MAX_GAIN = 1066;
constexpr int IDC_CURSOR_SWATCH = 1067;
constexpr int IDC_SCALE_SWATCH = 1068;
constexpr int IDC_LINES_SWATCH = 1069;
constexpr int IDC_MIXED_RADIO = 1070;
constexpr int IDC_X_RADIO = 1071;
constexpr int IDC_Y_RADIO = 1072;
constexpr int IDC_GPR_LABEL = 1073;
constexpr int IDC_GPR_COMBO = 1074;
constexpr int IDC_ALL_RADIO = 1075;
constexpr int IDC_USER_RADIO = 1076;
constexpr int IDC_MAX_SLICE_RADIO = 1077;
constexpr int IDC_SETTINGS_PREVIEW = 1078;
constexpr int IDC_AUTO_PREVIEW = 1079;
constexpr int IDC_DEPTH_UNIT = 1121;
constexpr int IDC_SENSITIVITY_LABEL = 1124;
constexpr int IDC_CONTRAST_LABEL = 1125;
constexpr int IDC_ATTENUATION_LABEL = 1126;
