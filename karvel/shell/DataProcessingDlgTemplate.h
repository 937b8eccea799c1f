#pragma once
// Template 130: the "Data Processing" dialog's controls, in template order.

#include "platform/gui/DetachedDialogTemplate.h"

DetachedDialogTemplate DataProcessingDlgTemplate();
