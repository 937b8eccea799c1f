#pragma once
// The bitmap and imaging interface in one include.

#include "platform/gui/GdiplusBitmap.h"
#include "platform/gui/GdiplusGraphics.h"
#include "platform/gui/GdiplusImageAttributes.h"
#include "platform/gui/GdiplusTypes.h"
