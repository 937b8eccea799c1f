#pragma once
// Dialogs and message boxes offer only moving and closing: a window manager otherwise gives them
// minimise and maximise buttons as well.

#include <Qt>

inline constexpr Qt::WindowFlags kDialogWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
