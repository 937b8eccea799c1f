#pragma once
// Menu commands the view base handles, and the messages a view posts to its own window.

#include "platform/gui/WinMessages.h"

constexpr UINT ID_NAVIGATION_SLICEUP = 32850;
constexpr UINT ID_NAVIGATION_SLICEDOWN = 32797;
constexpr UINT ID_NAVIGATION_LINEUP = 32843;
constexpr UINT ID_NAVIGATION_LINEDOWN = 32844;
constexpr UINT ID_NAVIGATION_LINERIGHT = 32846;
constexpr UINT ID_NAVIGATION_LINELEFT = 32845;
constexpr UINT ID_ZOOM_GRID = 32773;
constexpr UINT ID_ZOOM_SELECT = 32776;
constexpr UINT ID_ZOOM_ZOOMIN = 32775;
constexpr UINT ID_ZOOM_ZOOMOUT = 32774;
constexpr UINT ID_VIEW_PAN = 32777;
constexpr UINT ID_VIEW_SHOWSCALE = 32789;
constexpr UINT ID_VIEW_SHOWSCALEGRID = 32790;
constexpr UINT ID_VIEW_SHOWLEGEND = 32856;
constexpr UINT ID_MEASURE = 32863;
// Export Image: copy, save, save all slices, print.
constexpr UINT ID_VIEW_EXPORT_COPYIMAGETOCLIPBOARD = 32837;
constexpr UINT ID_VIEW_EXPORT_PRINTIMAGE = 32840;
constexpr UINT ID_VIEW_EXPORT_SAVEASFILE = 32849;
constexpr UINT ID_SAVE_ALL_SLICES = 32888;
// Commands of both views' View menus.
constexpr UINT ID_VIEW_SETTINGS = 32771;
constexpr UINT ID_SENSITIVITY_INCREASE = 32781;
constexpr UINT ID_SENSITIVITY_DECREASE = 32782;
constexpr UINT ID_APPLY_DEFAULT = 32783;
constexpr UINT ID_CONTRAST_INCREASE = 32784;
constexpr UINT ID_CONTRAST_DECREASE = 32785;
constexpr UINT ID_VIEW_SHOWLINES = 32788;
constexpr UINT ID_VIEW_SHOWSLICE = 32865;
constexpr UINT ID_VIEW_SHOWFIDUCIALS = 32892;
constexpr UINT ID_VIEW_SHOWFIDUCIALTEXT = 32896;

// Posted by a view to itself when a zoom band or a pan drag ends. They are messages of their
// own, not commands, so that they never meet the document's command numbers on the way.
constexpr UINT WM_KVL_ZOOMBAND = WM_USER + 1281;
constexpr UINT WM_KVL_PAN = WM_USER + 1282;

// Cursor resources of the mouse tools.
constexpr UINT IDC_PAN_ARMED = 148;
constexpr UINT IDC_PANNING = 149;
constexpr UINT IDC_MEASURE = 158;
constexpr UINT IDC_ZOOM_BAND = 159;

// Update hints the document sends to its views.
constexpr LPARAM kHintCalibration = 0;
constexpr LPARAM kHintViewSettings = 100;
constexpr LPARAM kHintProcessParams = 101;
constexpr LPARAM kHintSlice = 102;
constexpr LPARAM kHintLine = 103;
constexpr LPARAM kHintCalibrationFromDialog = 104;
constexpr LPARAM kHintMeasureStarted = 105;
constexpr LPARAM kHintCalibrationRelease = 106;
constexpr LPARAM kHintDataRectMoved = 107;
