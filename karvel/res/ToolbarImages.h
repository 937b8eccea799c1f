#pragma once
// The toolbar's button pictures, drawn by make_toolbar.py into toolbar/ and compiled in: the
// buttons side by side in toolbar order at 19 x 18 pixels, and at twice that.

#include "platform/gui/ResourceTable.h"

EmbeddedFile ToolbarImage();
EmbeddedFile ToolbarImage2x();
