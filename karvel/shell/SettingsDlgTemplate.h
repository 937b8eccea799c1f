#pragma once
// Template 134: the "Settings" dialog's controls, in template order. The slice page shows the
// left column only; the cross-section page widens the window over the right column.

#include "platform/gui/DetachedDialogTemplate.h"

DetachedDialogTemplate SettingsDlgTemplate();

// Width in dialog units of the part of the window that the slice page shows.
constexpr int kSettingsSlicePageWidth = 147;
